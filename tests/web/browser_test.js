// browser_test.js — the game's page in headless Chromium, played as a player would, through the
// DevTools protocol: started by browser_test.sh, which serves the page and makes the native
// game's picture of the same replayed frame.
//
//   node browser_test.js --url URL --native-picture PNG --frame N --shots DIR --chromium PATH
//                        --native-build DIR
//
// The parts: the replayed title picture, a game played through to a kept top score and the
// ended page, and from parts/: a phone upright and on its side played by touch, failed
// downloads, a hidden tab, a gamepad, a run downloaded and checked by the native checker
// (DIR/briskvane-replay), its share link replayed, recordings refused; last, a browser without
// WebGL 2. Within a part the first check that fails ends it with
// its reason; every part runs, and any failure or any error the page reported gives status 1.
// Screenshots of each page go into DIR as the test goes.
'use strict';

const fs = require('fs');
const path = require('path');
const web = require('./lib/browser');
const pictures = require('./lib/picture_diff');
const runs = require('./parts/runs');
const phone = require('./parts/phone');
const loading = require('./parts/loading');
const tabLife = require('./parts/tab_life');
const gamepad = require('./parts/gamepad');

// The page's picture against the native one (both 1280 x 1024, the same replayed frame).
// SwiftShader against llvmpipe, measured here: a mean of 0.044 levels apart, 0.07 % of the
// pixels off by more than 8 levels (single pixels: stars, letter edges, in the CRT pass). The
// picture 20 frames earlier is 3.9 levels and 8 % away. The limits leave room for other
// drivers' rounding, ten times what was measured, and stay far below a wrong picture.
const FAR_LEVELS = 8;          // a channel this many levels off is a different colour
const MAX_MEAN_ABS = 0.5;      // levels, mean over every channel of every pixel
const MAX_FAR_SHARE = 0.005;   // of the pixels

// A top score any run beats, stored as the game stores it: initials "OLD" and -10, big-endian.
const LOW_TOP_SCORE = [0x4f, 0x4c, 0x44, 0xff, 0xff, 0xff, 0xf6];
const INITIALS = 'BVT';

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['url', 'native-picture', 'frame', 'shots', 'chromium', 'native-build']) {
    if (!options[name]) throw new Error(`missing --${name}`);
  }
  options.frame = Number(options.frame);
  return options;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A line of progress with the seconds since the start, so that a slow or stuck step shows.
const startedAt = Date.now();
function note(text) {
  console.log(`[${((Date.now() - startedAt) / 1000).toFixed(1).padStart(5)} s] ${text}`);
}

async function screenshot(page, shots, name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
  const s = await web.state(page);
  note(`${name}.png${s && s.mode !== undefined ? ` (mode ${s.mode}, frame ${s.frame}, score ${s.score})` : ''}`);
}

// ------------------------------------------------------------------ the replayed title picture

// The page replays the kept title recording and saves the same frame the native replay saved;
// the two pictures must agree within the stated tolerance.
async function compareReplayPicture(browser, options, errors) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  const name = `replay_${String(options.frame).padStart(6, '0')}.png`;
  await page.goto(`${options.url}index.html?replay=recordings/title.bvr&pictures-every=${options.frame}`);
  const base64 = await web.waitInPage(
    page,
    `the page's replay to save ${name}`,
    (file) => {
      // The replay saves where it started, wherever that is in the page's file system.
      if (typeof FS === 'undefined' || typeof FS.readdir !== 'function') return null;
      const find = (folder) => {
        for (const entry of FS.readdir(folder)) {
          if (entry === '.' || entry === '..') continue;
          const child = `${folder === '/' ? '' : folder}/${entry}`;
          if (entry === file) return child;
          if (folder === '/' && (entry === 'dev' || entry === 'proc')) continue;
          if (FS.isDir(FS.stat(child).mode)) {
            const found = find(child);
            if (found) return found;
          }
        }
        return null;
      };
      const found = find('/');
      if (!found) return null;
      const bytes = FS.readFile(found);
      // A picture still being written has no IEND chunk at its end yet.
      if (String.fromCharCode(...bytes.subarray(bytes.length - 8, bytes.length - 4)) !== 'IEND') return null;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    name,
    120000,
  );
  const webBytes = Buffer.from(base64, 'base64');
  fs.writeFileSync(path.join(options.shots, `web_${name}`), webBytes);
  await page.close();

  const native = pictures.decode(fs.readFileSync(options['native-picture']));
  const browserPicture = pictures.decode(webBytes);
  const result = pictures.comparePictures(browserPicture, native, FAR_LEVELS);
  check(result, `the page's picture is ${browserPicture.width} x ${browserPicture.height}, ` +
    `the native one ${native.width} x ${native.height}`);
  fs.writeFileSync(path.join(options.shots, `difference_${name}`), pictures.differencePicture(browserPicture, native));
  const figures = `mean absolute difference ${result.meanAbs.toFixed(3)} levels, ` +
    `${(100 * result.farShare).toFixed(3)} % of pixels off by more than ${FAR_LEVELS}, largest ${result.maxDiff}`;
  console.log(`title picture at frame ${options.frame}, page against native: ${figures}`);
  check(result.meanAbs <= MAX_MEAN_ABS && result.farShare <= MAX_FAR_SHARE,
    `the page's title picture differs from the native one: ${figures} ` +
    `(allowed: ${MAX_MEAN_ABS} levels, ${100 * MAX_FAR_SHARE} %)`);
}

// ------------------------------------------------------------------ the game, played

// Loaded: the progress bar gone, the canvas shown, the title running, no WebGL complaint.
async function waitForTitle(page) {
  await web.waitForMode(page, 0, 60000);
  await web.waitShown(page, 'progress', false);
  check(await web.isShown(page, 'screen'), 'the canvas #screen is not shown on the title');
  check(!(await web.isShown(page, 'no-webgl')), '#no-webgl is shown although Chromium has WebGL 2');
  check((await page.title()) === 'BRISKVANE', `the page's title is "${await page.title()}"`);
  await web.waitFrames(page, 10);
  note('the title is up');
}

// The top score lives in the browser's storage: the game's user.dat in the persistent folder
// (the mounted file system that syncs to IndexedDB), in the folder where the game keeps its log.
async function storeTopScore(page, bytes) {
  const stored = await page.evaluate((content) => new Promise((resolve) => {
    const persistent = FS.getMounts(FS.root.mount).filter((mount) => mount.type.syncfs);
    const folders = [];
    const visit = (folder) => {
      const entries = FS.readdir(folder).filter((entry) => entry !== '.' && entry !== '..');
      if (entries.includes('__LOG.txt')) folders.push(folder);
      for (const entry of entries) {
        const child = `${folder === '/' ? '' : folder}/${entry}`;
        if (FS.isDir(FS.stat(child).mode)) visit(child);
      }
    };
    persistent.forEach((mount) => visit(mount.mountpoint));
    if (folders.length !== 1) {
      resolve(`the log was found in ${folders.length} persistent folders (${folders.join(', ')})`);
      return;
    }
    FS.writeFile(`${folders[0]}/user.dat`, new Uint8Array(content));
    FS.syncfs(false, (error) => resolve(error ? `syncfs: ${error}` : `ok ${folders[0]}`));
  }), bytes);
  check(stored.startsWith('ok '), `could not store a top score: ${stored}`);
  return `${stored.slice(3)}/user.dat`;
}

// The bytes of a file as the browser's storage holds them (IndexedDB, where the persistent
// folder keeps its files), or null.
async function fileInBrowserStorage(page, file) {
  return page.evaluate((path) => new Promise((resolve) => {
    const mount = FS.getMounts(FS.root.mount).find((m) => m.type.syncfs && path.startsWith(`${m.mountpoint}/`));
    if (!mount) return resolve(null);
    const request = indexedDB.open(mount.mountpoint);
    request.onerror = () => resolve(null);
    request.onsuccess = () => {
      const db = request.result;
      const read = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(path);
      read.onsuccess = () => {
        db.close();
        // Stored as whatever typed array the file system held (signed bytes, at times): read
        // as bytes.
        const contents = read.result && read.result.contents;
        resolve(contents ? Array.from(contents, (byte) => byte & 255) : null);
      };
      read.onerror = () => resolve(null);
    };
  }), file);
}

function topScoreBytes(initials, score) {
  return [...initials].map((c) => c.charCodeAt(0)).concat([score >>> 24, (score >>> 16) & 255, (score >>> 8) & 255, score & 255]);
}

async function playToInitials(page, shots) {
  // Chromium may let a page it has seen play sound start its audio at once; otherwise the
  // page asks for a key.
  const before = await web.state(page);
  if (before.audio !== 'running') {
    check(await web.isShown(page, 'press-key'), `no "press a key" overlay while the audio is "${before.audio}"`);
  }
  await web.press(page, 'z');
  const started = await web.waitForMode(page, 2, 30000);
  check(started.audio === 'running', `the audio context is "${started.audio}" after the first key`);
  await web.waitShown(page, 'press-key', false, 5000);
  await web.waitFrames(page, 30);   // past the fade-in
  await screenshot(page, shots, 'play');

  const played = await web.playWithHeldKeys(page, 1800, 150);
  check(played.mode === 2, `the run ended by itself while keys were held (mode ${played.mode})`);
  check(played.score > 0, `flying up and down firing scored nothing (frame ${played.frame})`);
  await screenshot(page, shots, 'play_scored');

  await web.keyDown(page, 'Escape');
  const summary = await web.waitForMode(page, 3, 30000);
  await web.keyUp(page, 'Escape');
  await web.waitFrames(page, 30);   // past the fade-in
  await screenshot(page, shots, 'summary');

  await web.press(page, 'z');
  await web.waitForMode(page, 4, 30000);
  await web.waitFrames(page, 20);
  await screenshot(page, shots, 'initials');
  for (const letter of INITIALS.toLowerCase()) await web.press(page, letter);
  // The entry pauses two seconds after the third letter: the score it saves is the one shown now.
  const typed = await web.state(page);
  check(typed.mode === 4, `the initials page left before its pause (mode ${typed.mode})`);
  check(typed.score >= summary.score, `the score fell from ${summary.score} to ${typed.score} after the run`);
  await screenshot(page, shots, 'initials_typed');
  const title = await web.waitForMode(page, 0, 30000);
  check(title.topScore === typed.score && title.topInitials === INITIALS,
    `back on the title the top score is ${title.topScore} by "${title.topInitials}", ` +
    `after a run of ${typed.score} with initials ${INITIALS}`);
  return typed.score;
}

async function exitToEndedPage(page, shots) {
  await web.press(page, 'ArrowDown');
  await web.press(page, 'ArrowDown');
  await web.press(page, 'z');
  await web.waitShown(page, 'ended', true, 30000);
  await screenshot(page, shots, 'ended');
  check(await web.isShown(page, 'again'), 'the ended page has no #again button');
  await page.click('#again');
  await waitForTitle(page);
  check(!(await web.isShown(page, 'ended')), '#ended still shown after #again');
}

async function playTheGame(browser, options, errors) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  await page.goto(`${options.url}index.html`);
  await waitForTitle(page);
  check((await web.state(page)).topScore === 666, 'a fresh profile does not start with the top score 666');
  const userDat = await storeTopScore(page, LOW_TOP_SCORE);
  await page.reload();
  await waitForTitle(page);
  const low = await web.state(page);
  check(low.topScore === -10 && low.topInitials === 'OLD',
    `the stored top score came back as ${low.topScore} by "${low.topInitials}", not -10 by OLD`);
  await screenshot(page, options.shots, 'title');

  const score = await playToInitials(page, options.shots);

  // The page writes its files back to the browser's storage by itself, soon after the save.
  const saved = JSON.stringify(topScoreBytes(INITIALS, score));
  const until = Date.now() + 10000;
  let inStorage = null;
  while (Date.now() < until && JSON.stringify(inStorage) !== saved) {
    inStorage = await fileInBrowserStorage(page, userDat);
    await web.sleep(100);
  }
  check(JSON.stringify(inStorage) === saved,
    `10 s after the initials the browser's storage holds ${JSON.stringify(inStorage)} for ${userDat}, not ${saved}`);

  await page.reload();
  await waitForTitle(page);
  const kept = await web.state(page);
  check(kept.topScore === score && kept.topInitials === INITIALS,
    `after a reload the top score is ${kept.topScore} by "${kept.topInitials}", not ${score} by ${INITIALS}`);
  await web.waitFrames(page, 60);   // the ticker scrolls the new banner in
  await screenshot(page, options.shots, 'title_top_score');

  await exitToEndedPage(page, options.shots);
  await page.close();
}

// ------------------------------------------------------------------ a browser without WebGL 2

// One sentence instead of a blank canvas, and no errors on the way.
async function pageWithoutWebGL2(options, errors) {
  const { browser, close } = await web.launchChromium(options.chromium, ['--disable-webgl2']);
  try {
    const page = await browser.newPage();
    web.collectErrors(page, errors);
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    await page.goto(`${options.url}index.html`);
    await web.waitShown(page, 'no-webgl', true, 30000);
    const big = requested.filter((file) => /\/index\.(js|wasm|data)$/.test(file));
    check(big.length === 0, `without WebGL 2 the page still downloads ${big.join(', ')}`);
    await screenshot(page, options.shots, 'no_webgl');
    const text = await page.$eval('#no-webgl', (element) => element.textContent.trim());
    check(/WebGL 2/.test(text), `#no-webgl says "${text}", without naming WebGL 2`);
    check(!(await web.isShown(page, 'screen')), 'the canvas is shown although the page cannot draw');
    check(!(await web.isShown(page, 'progress')), 'the progress bar stays up without WebGL 2');
    check(!(await web.isShown(page, 'press-key')), 'the page asks for a key although the game cannot start');
  } finally {
    await close();
  }
}

// Independent parts, each run whatever became of the one before, so that one run of the
// test names every fault it can see.
async function main() {
  const options = parseArguments(process.argv.slice(2));
  fs.mkdirSync(options.shots, { recursive: true });
  const errors = [];
  const failures = [];
  const part = async (name, body) => {
    try {
      await body();
      console.log(`ok: ${name}`);
    } catch (error) {
      failures.push(`${name}: ${error.message}`);
      console.error(`FAIL: ${name}: ${error.message}`);
    }
  };
  // What the parts in parts/ use of this file.
  const t = { check, note, screenshot: (page, name) => screenshot(page, options.shots, name) };
  const { browser, close } = await web.launchChromium(options.chromium);
  try {
    await part('the replayed title picture against the native one', () => compareReplayPicture(browser, options, errors));
    await part('a run to the initials, the top score kept over a reload, the ended page',
      () => playTheGame(browser, options, errors));
    await part('a phone upright: a run started, played with two fingers and ended by touch, turned on its side',
      () => phone.phoneRun(browser, options, errors, t));
    await part('a phone loaded on its side: the picture and the controls inside the screen',
      () => phone.phoneLoadedOnItsSide(browser, options, errors, t));
    await part('a missing program, missing data and a damaged program, each said in one sentence; Try again',
      () => loading.failedDownloads(browser, options, errors, t));
    await part('a hidden tab: no frames, the sound suspended, the pause cover on return',
      () => tabLife.hiddenTab(browser, options, errors, t));
    await part('a gamepad: J, its buttons and its direction pad play a run',
      () => gamepad.gamepadRun(browser, options, errors, t));
  } finally {
    await close();
  }
  // A browser of their own, so that the kept-run parts start from a fresh profile.
  const second = await web.launchChromium(options.chromium);
  try {
    let kept = null;
    await part('a game by keys downloaded as a run, checked natively and opened again to the same score',
      async () => { kept = await runs.keepAGame(second.browser, options, errors, note); });
    await part('the run\'s share link replayed at 4x and as fast as it goes to the same score', async () => {
      check(kept !== null, 'no run was kept to share');
      await runs.watchTheLink(second.browser, options, errors, kept, note);
    });
    await part('recordings that cannot be watched, each said in one sentence',
      () => runs.refusedRecordings(second.browser, options, note));
  } finally {
    await second.close();
  }
  await part('a browser without WebGL 2', () => pageWithoutWebGL2(options, errors));
  if (errors.length) {
    failures.push('errors');
    console.error(`FAIL: the page reported errors:\n  ${errors.join('\n  ')}`);
  }
  if (failures.length) process.exit(1);
  console.log('the page played through: title, run, summary, initials, kept top score, ended page, ' +
    'a run downloaded, opened and shared, refused recordings, no WebGL 2');
}

main().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
