// gamepad.js — a gamepad in the page: navigator.getGamepads gives a stand-in pad with the
// browser's standard layout, which the test presses. J chooses it, its bottom face button
// confirms START, its direction pad moves the ship and its top face button fires, until the
// run scores.
'use strict';

const web = require('../lib/browser');

const MODE_TITLE = 0;
const MODE_PLAY = 2;
// The browser's standard gamepad layout.
const BUTTON = { south: 0, north: 3, up: 12, down: 13 };

// Installed before the page's own scripts: one pad, in the first place, that window.setPadButton
// and window.setPadAxis change (each change a new timestamp, as a real pad's report has).
function installStandInPad() {
  const pad = {
    id: 'Stand-in pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: performance.now(),
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
  window.setPadButton = (index, pressed) => {
    pad.buttons[index] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
    pad.timestamp = performance.now();
  };
  window.setPadAxis = (index, value) => {
    pad.axes[index] = value;
    pad.timestamp = performance.now();
  };
}

async function padButton(page, index, pressed) {
  await page.evaluate((i, p) => window.setPadButton(i, p), index, pressed);
}

// A press the game sees: down for a few frames, then up for a few.
async function pressPad(page, index) {
  await padButton(page, index, true);
  await web.waitFrames(page, 3);
  await padButton(page, index, false);
  await web.waitFrames(page, 3);
}

async function gamepadRun(browser, options, errors, t) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  await page.evaluateOnNewDocument(installStandInPad);
  await page.goto(`${options.url}index.html`);
  await web.waitForMode(page, MODE_TITLE, 60000);
  await web.waitShown(page, 'progress', false);
  await web.waitFrames(page, 10);

  await web.press(page, 'j');   // the pad from now on (and the key starts the sound)
  // The stick at rest off its centre must not disturb the menu: only its buttons are read.
  await page.evaluate(() => window.setPadAxis(0, 0.3));
  await pressPad(page, BUTTON.south);
  await web.waitForMode(page, MODE_PLAY, 30000);
  await web.waitFrames(page, 30);

  // Escaped enemies take points off again: the best score seen counts, read after every burst.
  const until = Date.now() + 150000;
  let s = await web.state(page);
  let best = s.score;
  const lastFrame = s.frame + 1800;
  let direction = BUTTON.up;
  while (Date.now() < until && s.frame < lastFrame && s.mode === MODE_PLAY && best === 0) {
    await padButton(page, direction, true);
    for (let burst = 0; burst < 4 && best === 0; burst++) {
      await padButton(page, BUTTON.north, true);
      await web.sleep(400);
      await padButton(page, BUTTON.north, false);
      await web.waitFrames(page, 2);
      s = await web.state(page);
      best = Math.max(best, s.score);
    }
    await padButton(page, direction, false);
    direction = direction === BUTTON.up ? BUTTON.down : BUTTON.up;
  }
  t.check(s.mode === MODE_PLAY, `the run ended by itself while the pad played (mode ${s.mode})`);
  t.check(best > 0, `flying up and down firing with the pad scored nothing (frame ${s.frame})`);
  await t.screenshot(page, 'gamepad_scored');
  t.note(`the pad's run reached a score of ${best} by frame ${s.frame}`);
  await page.close();
}

module.exports = { gamepadRun };
