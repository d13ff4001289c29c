// tab_life.js — the page hidden in the middle of a run and shown again: no frame and no sound
// while hidden, the pause cover on return until a key, and the first frames after it of an
// ordinary length (the time away does not reach the game).
'use strict';

const web = require('../lib/browser');
const { countedDownload } = require('./loading');

const MODE_PLAY = 2;
const HIDDEN_MS = 3000;
// Had the time away reached the game, the first frame after the pause would last all of it
// (over 3.5 s with the cover's wait); a frame of this share of it is an ordinary frame on a
// page that draws slowly (SwiftShader on a busy machine takes up to 2 s a frame).
const LONGEST_SHARE = 0.6;

// The page as the browser shows it when the tab goes to the background and comes back: the
// visibility the page reads, and the event it is told by, said here for the browser. What is
// checked is the page's own answer to it; the browser's throttling of a hidden tab is not.
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function hiddenTab(browser, options, errors, t) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  await page.goto(`${options.url}index.html`);
  await web.waitForMode(page, 0, 60000);
  await web.waitShown(page, 'progress', false);
  const bytes = await countedDownload(page, t);
  t.note(`the progress bar counted the program's ${bytes} bytes`);

  await web.press(page, 'z');
  const started = await web.waitForMode(page, MODE_PLAY, 30000);
  t.check(started.audio === 'running', `the audio context is "${started.audio}" in the run`);
  await web.waitFrames(page, 30);

  await setHidden(page, true);
  const suspended = await web.waitInPage(page, 'the audio to be suspended',
    () => window.briskvaneState().audio === 'suspended' && window.briskvaneState(), null, 5000);
  await web.sleep(HIDDEN_MS);
  const stillHidden = await web.state(page);
  t.check(stillHidden.frame === suspended.frame,
    `frames went on while hidden: frame ${suspended.frame} became ${stillHidden.frame} in ${HIDDEN_MS} ms`);

  await setHidden(page, false);
  await web.waitShown(page, 'paused', true, 5000);
  await web.sleep(500);
  const covered = await web.state(page);
  t.check(covered.frame === stillHidden.frame && covered.mode === MODE_PLAY,
    `behind the pause cover the game went on: ${JSON.stringify(covered)}`);
  t.check(covered.audio === 'suspended', `the sound is "${covered.audio}" behind the pause cover`);
  await t.screenshot(page, 'paused_cover');

  await web.press(page, 'ArrowLeft');
  await web.waitShown(page, 'paused', false, 5000);
  const frames = [];
  for (let i = 0; i < 5; i++) {
    await web.waitFrames(page, 1);
    frames.push((await web.state(page)).frameTime);
  }
  const back = await web.state(page);
  const held = await page.evaluate(() => Module.heldSeconds);
  const took = frames.map((f) => f.toFixed(3)).join(', ');
  t.check(back.audio === 'running', `the sound is "${back.audio}" after the pause cover`);
  t.check(back.mode === MODE_PLAY, `the run is not going on after the pause (mode ${back.mode})`);
  t.check(held >= (HIDDEN_MS + 500) / 1000, `the page counts ${held} s held, after ${HIDDEN_MS} ms hidden and the cover`);
  t.check(Math.max(...frames) < LONGEST_SHARE * held,
    `the frames after ${held.toFixed(2)} s held took ${took} s: the time away reached the game`);
  t.note(`held ${held.toFixed(2)} s (hidden, then the cover); the first frames after it took ${took} s`);
  await page.close();
}

module.exports = { hiddenTab };
