// phone.js — the page on a phone (390 x 844 CSS pixels at device scale 3, touch, then turned on
// its side, and loaded on its side): the picture inside the screen, the touch controls shown and
// named, and a run started, played with two fingers at once and ended by touch.
'use strict';

const web = require('../lib/browser');
const { Fingers, watchKeys } = require('./touch_input');

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const LANDSCAPE = { ...PORTRAIT, width: 844, height: 390, isLandscape: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0 Mobile Safari/537.36';
// A phone's page composes three device pixels a side on SwiftShader: on a busy machine a
// frame can take a second or two, so waits for frames are long. Screenshots are few for the
// same reason (one takes seconds).
const PHONE_WAIT = 120000;
const MODE_TITLE = 0;
const MODE_PLAY = 2;
const MODE_SUMMARY = 3;
// Every control and the key its name must give.
const CONTROLS = [
  ['.pad .up', /\(Up arrow\)$/], ['.pad .down', /\(Down arrow\)$/], ['.pad .left', /\(Left arrow\)$/],
  ['.pad .right', /\(Right arrow\)$/], ['.fire', /^Fire \(Z\)$/], ['.flip', /^Flip \(X\)$/],
  ['.end', /^End run \(Escape\)$/],
];

async function phonePage(browser, options, errors, viewport) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  await page.setUserAgent(PHONE_AGENT);
  await page.setViewport(viewport);
  await page.goto(`${options.url}index.html`);
  await web.waitForMode(page, MODE_TITLE, 60000);
  await web.waitShown(page, 'progress', false);
  await web.waitFrames(page, 5, PHONE_WAIT);
  return page;
}

// The picture whole inside the screen, the controls inside it too, each a named button, none
// of them over the picture.
async function checkLayout(page, t, where) {
  const layout = await page.evaluate((selectors) => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return {
      view: { width: window.innerWidth, height: window.innerHeight },
      canvas: box(document.getElementById('screen')),
      touchShown: !document.getElementById('touch').hidden,
      controls: selectors.map((selector) => {
        const element = document.querySelector(`#touch ${selector}`);
        return element && { selector, box: box(element), tag: element.tagName, label: element.getAttribute('aria-label') };
      }),
    };
  }, CONTROLS.map(([selector]) => selector));
  const { view, canvas } = layout;
  const inside = (b) => b.left >= -0.5 && b.top >= -0.5 && b.right <= view.width + 0.5 && b.bottom <= view.height + 0.5;
  t.check(inside(canvas), `${where}: the picture (${JSON.stringify(canvas)}) is not inside the ${view.width} x ${view.height} screen`);
  t.check(Math.abs(canvas.width / canvas.height - 1280 / 1024) < 0.01, `${where}: the picture is ${canvas.width} x ${canvas.height}, not 5:4`);
  t.check(canvas.width >= 0.5 * view.width || canvas.height >= 0.9 * view.height,
    `${where}: the picture is only ${canvas.width} x ${canvas.height} on a ${view.width} x ${view.height} screen`);
  t.check(layout.touchShown, `${where}: no touch controls on a touch screen`);
  for (let i = 0; i < CONTROLS.length; i++) {
    const control = layout.controls[i];
    t.check(control !== null, `${where}: no control ${CONTROLS[i][0]}`);
    t.check(control.tag === 'BUTTON' && CONTROLS[i][1].test(control.label || ''),
      `${where}: ${control.selector} is a ${control.tag} named "${control.label}"`);
    t.check(inside(control.box), `${where}: ${control.selector} (${JSON.stringify(control.box)}) is off the screen`);
    const b = control.box;
    const overlap = Math.max(0, Math.min(b.right, canvas.right) - Math.max(b.left, canvas.left)) *
      Math.max(0, Math.min(b.bottom, canvas.bottom) - Math.max(b.top, canvas.top));
    t.check(overlap === 0, `${where}: ${control.selector} lies over the picture`);
  }
  t.note(`${where}: picture ${Math.round(canvas.width)} x ${Math.round(canvas.height)} at ` +
    `(${Math.round(canvas.left)}, ${Math.round(canvas.top)}) on ${view.width} x ${view.height}, controls beside it`);
}

// One finger on the pad (up, then down), another pulsing Fire, until the score moves. Escaped
// enemies take points off again, and a slow page runs many steps a frame, so what counts is the
// best score seen, read after every burst. Returns the last state with that best score.
async function playByTouch(page, fingers, frames, seconds) {
  const until = Date.now() + seconds * 1000;
  let s = await web.state(page);
  let best = s.score;
  const lastFrame = s.frame + frames;
  let up = true;
  while (Date.now() < until && s.frame < lastFrame && s.mode === MODE_PLAY && best === 0) {
    await fingers.press(1, await fingers.centre('#touch .pad', 0, up ? -0.4 : 0.4));
    for (let burst = 0; burst < 4 && best === 0; burst++) {
      await fingers.press(2, await fingers.centre('#touch .fire'));
      await web.sleep(400);
      await fingers.lift(2);
      await web.waitFrames(page, 2, PHONE_WAIT);
      s = await web.state(page);
      best = Math.max(best, s.score);
    }
    await fingers.lift(1);
    up = !up;
  }
  return { ...s, best };
}

async function phoneRun(browser, options, errors, t) {
  const page = await phonePage(browser, options, errors, PORTRAIT);
  await checkLayout(page, t, 'upright');
  t.check(/TAP/.test(await page.$eval('#press-key', (e) => e.textContent)), 'the cover asks a phone for a key, not a tap');
  await t.screenshot(page, 'phone_upright_title');
  await watchKeys(page);
  const fingers = new Fingers(page);

  // A tap on Fire starts the sound and confirms START as Z does.
  await fingers.press(2, await fingers.centre('#touch .fire'));
  await web.waitFrames(page, 3, PHONE_WAIT);
  await fingers.lift(2);
  const started = await web.waitForMode(page, MODE_PLAY, 30000);
  t.check(started.audio === 'running', `the audio context is "${started.audio}" after the first tap`);
  await web.waitShown(page, 'press-key', false, 5000);
  await web.waitFrames(page, 10, PHONE_WAIT);

  // Two fingers at once: the pad held up while Fire is held.
  await fingers.press(1, await fingers.centre('#touch .pad', 0, -0.4));
  await fingers.press(2, await fingers.centre('#touch .fire'));
  await web.waitFrames(page, 3, PHONE_WAIT);
  const together = await page.evaluate(() => [...window.keysSeenDown].sort().join(' '));
  t.check(together === 'ArrowUp KeyZ', `with the pad held up and Fire held, the game's keys are "${together}"`);
  await t.screenshot(page, 'phone_upright_two_fingers');
  await fingers.liftAll();
  await web.waitFrames(page, 3, PHONE_WAIT);
  const left = await page.evaluate(() => [...window.keysSeenDown].join(' '));
  t.check(left === '', `keys still down after every finger was lifted: "${left}"`);

  const played = await playByTouch(page, fingers, 1800, 150);
  t.check(played.mode === MODE_PLAY, `the run ended by itself while played by touch (mode ${played.mode})`);
  t.check(played.best > 0, `flying up and down firing by touch scored nothing (frame ${played.frame})`);
  t.note(`the run played by touch reached a score of ${played.best} by frame ${played.frame}`);

  // Turned on its side in the middle of the run: the picture fits again.
  await page.setViewport(LANDSCAPE);
  await web.waitFrames(page, 3, PHONE_WAIT);
  await checkLayout(page, t, 'turned on its side');
  await t.screenshot(page, 'phone_turned_play');

  // END held ends the run as Escape does.
  await fingers.press(3, await fingers.centre('#touch .end'));
  await web.waitForMode(page, MODE_SUMMARY, 30000);
  await fingers.liftAll();
  await page.close();
}

// Loaded on its side: the ticker at the top and EXIT at the bottom of the menu are inside.
async function phoneLoadedOnItsSide(browser, options, errors, t) {
  const page = await phonePage(browser, options, errors, LANDSCAPE);
  await checkLayout(page, t, 'loaded on its side');
  await t.screenshot(page, 'phone_side_title');
  await page.close();
}

module.exports = { phoneRun, phoneLoadedOnItsSide };
