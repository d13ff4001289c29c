// browser.js — Debian's Chromium, headless, with WebGL 2 on SwiftShader, driven through the
// DevTools protocol by puppeteer-core; and the few ways the test and the benchmark talk to the
// game's page: its state, its keys, its elements.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// The page's picture is 1280 x 1024; a viewport of that size shows it at scale 1.
const VIEWPORT = { width: 1280, height: 1024 };

// A fresh profile each time, so no stored top score or cache comes from an earlier run.
async function launchChromium(executablePath, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'briskvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    defaultViewport: VIEWPORT,
    protocolTimeout: 120000,
    args: [
      '--no-sandbox',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      // As a desktop browser: no sound before the player's first key or click.
      '--autoplay-policy=document-user-activation-required',
      ...extraArgs,
    ],
  });
  const close = async () => {
    try {
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return { browser, close };
}

// A page's uncaught exception, once there is one: the waits below give up at once.
const fatalErrors = new WeakMap();

// Every console error, uncaught exception and failed request of a page goes into errors.
function collectErrors(page, errors) {
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const where = message.location() && message.location().url;
    errors.push(`console error: ${message.text()}${where ? ` (${where})` : ''}`);
  });
  page.on('pageerror', (error) => {
    errors.push(`uncaught exception: ${error.message}`);
    if (!fatalErrors.has(page)) fatalErrors.set(page, error.message);
  });
  page.on('requestfailed', (request) =>
    errors.push(`request failed: ${request.url()} (${request.failure() && request.failure().errorText})`));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls fn (run in the page, given arg) until it returns something truthy; a timeout throws
// with what it was waiting for and the game's last state.
async function waitInPage(page, what, fn, arg, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let result;
  while (Date.now() < until) {
    result = await page.evaluate(fn, arg).catch(() => undefined);
    if (result) return result;
    if (fatalErrors.has(page)) throw new Error(`the page failed while waiting for ${what}: ${fatalErrors.get(page)}`);
    await sleep(100);
  }
  throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}; state ${JSON.stringify(await state(page))}`);
}

// window.briskvaneState(), or null while the game has not started.
async function state(page) {
  return page
    .evaluate(() => (typeof window.briskvaneState === 'function' ? window.briskvaneState() : null))
    .catch((error) => ({ unreadable: error.message }));
}

async function waitForMode(page, mode, timeoutMs = 30000) {
  return waitInPage(
    page,
    `mode ${mode}`,
    (want) => {
      const s = typeof window.briskvaneState === 'function' && window.briskvaneState();
      return s && s.mode === want ? s : null;
    },
    mode,
    timeoutMs,
  );
}

// Waits until the game has shown `count` more frames than now: a key must be seen down by at
// least one frame's poll before it goes up, whatever the page's frame rate.
async function waitFrames(page, count, timeoutMs = 30000) {
  const start = (await state(page)).frame;
  return waitInPage(
    page,
    `${count} frames after frame ${start}`,
    (until) => window.briskvaneState().frame >= until,
    start + count,
    timeoutMs,
  );
}

// Keys go down and up through Input.dispatchKeyEvent (puppeteer's keyboard), like a player's.
async function keyDown(page, key) {
  await page.keyboard.down(key);
}

async function keyUp(page, key) {
  await page.keyboard.up(key);
}

// A press the game sees: down for a few frames, then up for a few.
async function press(page, key, frames = 3) {
  await keyDown(page, key);
  await waitFrames(page, frames);
  await keyUp(page, key);
  await waitFrames(page, frames);
}

// Whether the element with this id takes up room on the page.
async function isShown(page, id) {
  return page.evaluate((elementId) => {
    const element = document.getElementById(elementId);
    if (!element) return false;
    const style = getComputedStyle(element);
    const box = element.getBoundingClientRect();
    return style.display !== 'none' && style.visibility !== 'hidden' && box.width > 0 && box.height > 0;
  }, id);
}

async function waitShown(page, id, shown, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    if ((await isShown(page, id).catch(() => !shown)) === shown) return;
    await sleep(100);
  }
  throw new Error(`timed out after ${timeoutMs / 1000} s waiting for #${id} to be ${shown ? 'shown' : 'gone'}`);
}

// Up and down across the sky with Z pulsed (a held fire runs out its burst), until the score
// moves, for at most `frames` frames of the game (hits come with the game's time, however slowly
// the page draws) or `seconds`. Returns the last state.
async function playWithHeldKeys(page, frames, seconds) {
  const until = Date.now() + seconds * 1000;
  let s = await state(page);
  const lastFrame = s.frame + frames;
  let direction = 'ArrowUp';
  while (Date.now() < until && s.frame < lastFrame && s.mode === 2 && s.score === 0) {
    await keyDown(page, direction);
    for (let burst = 0; burst < 4; burst++) {
      await keyDown(page, 'z');
      await sleep(400);
      await keyUp(page, 'z');
      await waitFrames(page, 2);
    }
    await keyUp(page, direction);
    direction = direction === 'ArrowUp' ? 'ArrowDown' : 'ArrowUp';
    s = await state(page);
  }
  return s;
}

module.exports = {
  VIEWPORT,
  launchChromium,
  collectErrors,
  sleep,
  waitInPage,
  state,
  waitForMode,
  waitFrames,
  keyDown,
  keyUp,
  press,
  isShown,
  waitShown,
  playWithHeldKeys,
};
