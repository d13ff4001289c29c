// touch_input.js — fingers on the page's touch controls through the DevTools protocol
// (Input.dispatchTouchEvent), as a phone's touch screen delivers them: each event lists every
// finger on the screen, so two fingers can hold two controls at once.
'use strict';

class Fingers {
  constructor(page) {
    this.page = page;
    this.session = null;
    this.down = new Map();   // finger id -> { x, y }
  }

  async send(type) {
    if (!this.session) this.session = await this.page.createCDPSession();
    const touchPoints = [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // The centre of the element the selector names, in CSS pixels of the viewport.
  async centre(selector, dx = 0, dy = 0) {
    const box = await this.page.$eval(selector, (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
    });
    return { x: box.x + dx * box.w, y: box.y + dy * box.h };
  }

  // A new finger: a touchStart listing every finger on the screen (the protocol compares the
  // list with the last one and reports the finger that changed).
  async press(id, point) {
    this.down.set(id, point);
    await this.send('touchStart');
  }

  async move(id, point) {
    this.down.set(id, point);
    await this.send('touchMove');
  }

  async lift(id) {
    this.down.delete(id);
    await this.send('touchEnd');
  }

  async liftAll() {
    this.down.clear();
    await this.send('touchEnd');
  }
}

// Records, in the page, which keys the window has seen go down and not up: what the game's
// input receives from the controls.
async function watchKeys(page) {
  await page.evaluate(() => {
    window.keysSeenDown = new Set();
    window.keysHeldTogether = 0;
    window.addEventListener('keydown', (event) => {
      window.keysSeenDown.add(event.code);
      window.keysHeldTogether = Math.max(window.keysHeldTogether, window.keysSeenDown.size);
    });
    window.addEventListener('keyup', (event) => window.keysSeenDown.delete(event.code));
  });
}

module.exports = { Fingers, watchKeys };
