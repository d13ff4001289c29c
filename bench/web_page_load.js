// web_page_load.js — a fresh visit to the web page, measured: every request's bytes on the wire
// (as the browser's network layer counts them: headers and compressed body) and the time from
// the navigation's start until the title has shown its first frames. Started by
// web_page_load.sh; each visit in a fresh browser profile, so nothing comes from a cache.
//
//   node web_page_load.js --url URL --chromium PATH [--runs N]
'use strict';

const os = require('os');
const web = require('../tests/web/lib/browser');

const TITLE_FRAMES = 3;   // the title counts as up once it has shown this many frames

function parseArguments(argv) {
  const options = { runs: '3' };
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!options.url || !options.chromium) throw new Error('usage: --url URL --chromium PATH [--runs N]');
  options.runs = Number(options.runs);
  return options;
}

async function visit(options) {
  const { browser, close } = await web.launchChromium(options.chromium);
  try {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    const files = new Map();   // requestId -> { url, bytes, encoding }
    session.on('Network.responseReceived', (e) => {
      const headers = e.response.headers || {};
      const encoding = headers['Content-Encoding'] || headers['content-encoding'] || '';
      files.set(e.requestId, { url: e.response.url, bytes: 0, encoding });
    });
    session.on('Network.loadingFinished', (e) => {
      if (files.has(e.requestId)) files.get(e.requestId).bytes = e.encodedDataLength;
    });
    const start = Date.now();
    await page.goto(`${options.url}index.html`);
    await web.waitInPage(page, 'the title', (frames) => {
      const s = typeof window.briskvaneState === 'function' && window.briskvaneState();
      return s && s.mode === 0 && s.frame >= frames;
    }, TITLE_FRAMES, 120000);
    const toTitle = (Date.now() - start) / 1000;
    await web.sleep(500);   // the last requests' ends are reported
    return { toTitle, files: [...files.values()] };
  } finally {
    await close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const visits = [];
  for (let i = 0; i < options.runs; i++) visits.push(await visit(options));
  const first = visits[0];
  let total = 0;
  for (const file of first.files) {
    total += file.bytes;
    console.log(`${new URL(file.url).pathname.padEnd(22)} ${String(file.bytes).padStart(9)} bytes on the wire${file.encoding ? ` (${file.encoding})` : ''}`);
  }
  console.log(`${'total'.padEnd(22)} ${String(total).padStart(9)} bytes (${(total / 1024).toFixed(0)} KB) in ${first.files.length} requests`);
  const times = visits.map((v) => v.toTitle).sort((a, b) => a - b);
  console.log(`time to the title (navigation to its ${TITLE_FRAMES}rd frame), ${times.length} fresh visits: ` +
    `median ${times[Math.floor(times.length / 2)].toFixed(2)} s, from ${times[0].toFixed(2)} to ${times[times.length - 1].toFixed(2)} s; ` +
    `${os.cpus().length} CPUs, load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
}

main().catch((error) => {
  console.error(`web_page_load: ${error.stack || error}`);
  process.exit(1);
});
