// runs.js — the browser test's parts on runs kept and shared (browser_test.js calls them):
//   - a game played by keys to its summary page, downloaded as a run: the native checker replays
//     the download to its end, every fingerprint matched, to the score the page showed; the same
//     file opened through the page's file picker replays there to the same score;
//   - the run's share link: inside its stated length, it replays at 4x and then as fast as it
//     goes to the same score, without the "press a key" cover and with its sound muted, and
//     "Play it yourself" leaves the replay for a game;
//   - recordings that cannot be watched, each said in one sentence: a missing one on the server,
//     a link whose text is damaged, a file that is no recording.
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const web = require('../lib/browser');

const LINK_LIMIT = 32768;   // the page offers a share link up to this many characters

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function shot(page, shots, name, note) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
  note(`${name}.png`);
}

// The one finished .bvr file that lands in folder.
async function waitForDownload(folder, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const names = fs.readdirSync(folder);
    const done = names.filter((name) => name.endsWith('.bvr'));
    if (done.length === 1 && !names.some((name) => name.endsWith('.crdownload'))) return path.join(folder, done[0]);
    await web.sleep(200);
  }
  throw new Error(`no downloaded .bvr in ${folder} after ${timeoutMs / 1000} s (${fs.readdirSync(folder).join(', ')})`);
}

// The checker's report on a file: its last game's score and whether every fingerprint matched.
function nativeCheck(nativeBuild, file) {
  const report = execFileSync(`${nativeBuild}/briskvane-replay`, ['--assets', `${nativeBuild}/run`, file],
    { encoding: 'utf8' });
  const score = /^last game: score (-?\d+)/m.exec(report);
  return { report, matched: /every fingerprint matched/.test(report), score: score ? Number(score[1]) : null };
}

// The watch page's end: its panel's text once shown.
async function verdictText(page, timeoutMs) {
  await web.waitShown(page, 'run-panel', true, timeoutMs);
  return page.$eval('#run-panel', (panel) => panel.textContent.trim());
}

// A watch page as it starts: playing, no cover, sound muted, the speed asked for pressed.
async function checkWatchStart(page, speed) {
  await web.waitForMode(page, 0, 60000);
  await web.waitShown(page, 'watch-bar', true, 5000);
  await web.waitFrames(page, 10);
  check(!(await web.isShown(page, 'press-key')), 'the watch page is covered by "press a key"');
  const pressed = await page.$eval(`#speed-${speed}`, (b) => b.getAttribute('aria-pressed'));
  check(pressed === 'true', `the ${speed}x button is not pressed as the replay starts`);
  const sound = await page.$eval('#sound', (b) => `${b.textContent}/${b.getAttribute('aria-pressed')}`);
  check(sound === 'Sound on/false', `the sound control starts as "${sound}", not muted`);
}

// A game by keys to its summary page, the run downloaded and checked natively; then the file
// opened in the page through its file picker. Answers the run's score and the share link.
async function keepAGame(browser, options, errors, note) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  const downloads = fs.mkdtempSync(path.join(options.shots, 'downloads-'));
  const session = await page.target().createCDPSession();
  await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(`${options.url}index.html`);
  await web.waitForMode(page, 0, 60000);
  await web.waitFrames(page, 10);
  check(!(await web.isShown(page, 'runs-bar')) ||
    (await page.$eval('#download', (b) => b.disabled)), 'a run is offered for download before any was played');

  await web.press(page, 'z');
  await web.waitForMode(page, 2, 30000);
  await web.waitFrames(page, 30);
  check(!(await web.isShown(page, 'runs-bar')), 'the runs bar covers the game in play');
  const played = await web.playWithHeldKeys(page, Infinity, 120);
  check(played.mode === 2 && played.score > 0, `the run scored nothing (mode ${played.mode}, score ${played.score})`);
  await web.keyDown(page, 'Escape');
  const summary = await web.waitForMode(page, 3, 30000);
  await web.keyUp(page, 'Escape');
  await web.waitShown(page, 'runs-bar', true, 10000);
  await web.waitInPage(page, 'the download to be offered', () => !document.getElementById('download').disabled, null, 10000);
  await web.waitFrames(page, 30);
  await shot(page, options.shots, 'runs_summary_offered', note);

  await page.click('#download');
  const file = await waitForDownload(downloads, 20000);
  note(`downloaded ${path.basename(file)}, ${fs.statSync(file).size} bytes, at score ${summary.score}`);
  const native = nativeCheck(options['native-build'], file);
  check(native.matched, `the native checker did not match every fingerprint of the download:\n${native.report}`);
  check(native.score === summary.score,
    `the native checker reports score ${native.score}, the page's summary showed ${summary.score}`);

  await web.waitInPage(page, 'the share link', () => !document.getElementById('share').disabled, null, 10000);
  await page.click('#share');
  const link = await page.$eval('#share-link', (field) => field.value);
  check(link.includes('#run=') && link.length <= LINK_LIMIT, `the share link is ${link.length} characters: ${link.slice(0, 80)}`);
  note(`share link: ${link.length} characters for a ${fs.statSync(file).size}-byte run`);

  // The downloaded file, opened again through the page's picker: the page reloads to watch it.
  const picker = await page.$('#open-file');
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), picker.uploadFile(file)]);
  check(page.url().endsWith('?watch=opened'), `opening a file led to ${page.url()}`);
  await checkWatchStart(page, 1);
  await page.click('#speed-0');
  const text = await verdictText(page, 120000);
  await shot(page, options.shots, 'runs_opened_verdict', note);
  check(text.includes(`score of ${summary.score} `) && text.includes('every fingerprint matched'),
    `the opened run ends on "${text}", not score ${summary.score} with every fingerprint matched`);
  await page.close();
  return { score: summary.score, link };
}

// The share link at 4x, then as fast as it goes, to the same score; "Play it yourself" then
// starts a game with no replay in the address.
async function watchTheLink(browser, options, errors, kept, note) {
  const page = await browser.newPage();
  web.collectErrors(page, errors);
  await page.goto(kept.link);
  await checkWatchStart(page, 1);
  const audio = (await web.state(page)).audio;
  await page.click('#speed-4');
  const before = await web.state(page);
  await web.sleep(2000);
  const after = await web.state(page);
  await shot(page, options.shots, 'runs_link_4x', note);
  // A short run may be over already at 4x.
  const over = await web.isShown(page, 'run-panel');
  check(over || after.mode !== before.mode || after.frame > before.frame, 'the replay stands still at 4x');
  note(`the link at 4x, audio "${audio}" before any click${over ? ', the run over within 2 s' : ''}`);
  if (!over) await page.click('#speed-0');
  const text = await verdictText(page, 120000);
  await shot(page, options.shots, 'runs_link_verdict', note);
  check(text.includes(`score of ${kept.score} `) && text.includes('every fingerprint matched'),
    `the link's replay ends on "${text}", not score ${kept.score} with every fingerprint matched`);
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#play-yourself')]);
  check(!page.url().includes('#run=') && !page.url().includes('?'), `"Play it yourself" led to ${page.url()}`);
  await web.waitForMode(page, 0, 60000);
  check(!(await web.isShown(page, 'watch-bar')), 'the watch bar stays after "Play it yourself"');
  await page.close();
}

// Recordings the page cannot watch: the sentence each gives. Their own errors (a 404 in the
// console) are expected and kept apart from the test's.
async function refusedRecordings(browser, options, note) {
  const cases = [
    { name: 'missing', address: 'index.html?replay=recordings/no_such_run.bvr', says: /could not be fetched \(404/ },
    { name: 'damaged_link', address: 'index.html#run=AAAA*', says: /link's recording is damaged/ },
    { name: 'not_a_recording', address: 'index.html?replay=page.js', says: /cannot be played: not a BRISKVANE recording/ },
  ];
  for (const c of cases) {
    const page = await browser.newPage();
    await page.goto(`${options.url}${c.address}`);
    const text = await verdictText(page, 60000);
    await shot(page, options.shots, `runs_refused_${c.name}`, note);
    check(c.says.test(text), `${c.name}: the page says "${text}"`);
    check(text.split(/(?<=\.)\s/).length === 1, `${c.name}: more than one sentence: "${text}"`);
    check(!(await web.isShown(page, 'progress')), `${c.name}: the loading bar stays up`);
    check(await web.isShown(page, 'play-yourself'), `${c.name}: no way on to a game`);
    await page.close();
  }
}

module.exports = { keepAGame, watchTheLink, refusedRecordings };
