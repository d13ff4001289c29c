// loading.js — the page's download told honestly: the progress bar counts every file of the
// program, and a file that cannot be downloaded, a program that cannot be compiled or a game that
// aborts replaces the page with one sentence naming it, and "Try again" that loads it afresh.
'use strict';

const web = require('../lib/browser');

// What the server is made to answer for one file, and what the sentence must then say.
const FAILURES = [
  { name: 'the program missing', file: 'index.wasm', answer: { status: 404, body: 'not found\n' },
    says: /^The game's program \(index\.wasm\) could not be downloaded: the server answered 404/ },
  { name: 'the data missing', file: 'index.data', answer: { status: 404, body: 'not found\n' },
    says: /^The game's pictures and sounds \(index\.data\) could not be downloaded: the server answered 404/ },
  { name: 'the program damaged', file: 'index.wasm',
    answer: { status: 200, contentType: 'application/wasm', body: Buffer.from('\0asm\x01\0\0\0 not a program') },
    says: /^The game's program \(index\.wasm\) could not be started: / },
];

// The page with one file answered wrongly. Its own console errors (the failed request) are
// expected and are not the test's errors.
async function loadFailing(browser, options, failure) {
  const page = await browser.newPage();
  const pageErrors = [];
  web.collectErrors(page, pageErrors);
  await page.setRequestInterception(true);
  const answer = (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (new URL(request.url()).pathname.endsWith(`/${failure.file}`)) request.respond(failure.answer);
    else request.continue();
  };
  page.on('request', answer);
  await page.goto(`${options.url}index.html`);
  await web.waitShown(page, 'failed', true, 60000);
  const answerRightly = async () => {
    page.off('request', answer);
    await page.setRequestInterception(false);
  };
  return { page, pageErrors, answerRightly };
}

async function failedDownloads(browser, options, errors, t) {
  for (const failure of FAILURES) {
    const { page, pageErrors, answerRightly } = await loadFailing(browser, options, failure);
    const sentence = await page.$eval('#failed-reason', (e) => e.textContent);
    t.check(failure.says.test(sentence), `${failure.name}: the page says "${sentence}"`);
    t.check(!(await web.isShown(page, 'progress')), `${failure.name}: the loading screen stays up`);
    t.check(!(await web.isShown(page, 'screen')), `${failure.name}: the canvas stays up`);
    t.check(await web.isShown(page, 'try-again'), `${failure.name}: no "Try again"`);
    const uncaught = pageErrors.filter((e) => e.startsWith('uncaught'));
    t.check(uncaught.length === 0, `${failure.name}: ${uncaught.join('; ')}`);
    t.note(`${failure.name}: "${sentence}"`);
    await t.screenshot(page, `failed_${failure.file.replace('.', '_')}_${failure.answer.status}`);
    if (failure === FAILURES[1]) {
      // The server answers again: "Try again" brings the game up.
      await answerRightly();
      await Promise.all([page.waitForNavigation(), page.click('#try-again')]);
      const reloadErrors = [];
      web.collectErrors(page, reloadErrors);
      await web.waitForMode(page, 0, 60000);
      await web.waitShown(page, 'failed', false);
      t.check(reloadErrors.length === 0, `after "Try again": ${reloadErrors.join('; ')}`);
      t.note('"Try again" loaded the game');
      // The running game stops with an error (the program's own abort): said, not frozen.
      await page.evaluate(() => { try { abort('the test stopped it'); } catch (error) { /* thrown on purpose */ } });
      await web.waitShown(page, 'failed', true, 10000);
      const stopped = await page.$eval('#failed-reason', (e) => e.textContent);
      t.check(stopped === 'The game stopped with an error: the test stopped it.', `after an abort the page says "${stopped}"`);
      t.check(!(await web.isShown(page, 'screen')), 'after an abort the canvas stays up');
    }
    await page.close();
  }
}

// A good load: the bar counted each of the program's files whole, at the sizes the build gave.
async function countedDownload(page, t) {
  const counted = await page.evaluate(async () => {
    const sizes = await (await fetch('download.json')).json();
    return { sizes, progress: Module.downloadProgress };
  });
  const total = Object.values(counted.sizes).reduce((a, b) => a + b, 0);
  t.check(Object.keys(counted.sizes).sort().join(' ') === 'index.data index.js index.wasm',
    `download.json lists ${Object.keys(counted.sizes).join(', ')}`);
  t.check(counted.progress && counted.progress.expected === total && counted.progress.received === total,
    `the progress bar counted ${JSON.stringify(counted.progress)} of the program's ${total} bytes`);
  return total;
}

module.exports = { failedDownloads, countedDownload };
