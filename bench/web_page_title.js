// web_page_title.js — the time from a visit's start to the title's first frame, in headless
// Chromium with WebGL 2 on SwiftShader (no GPU): the page, its program and its data fetched from
// the local server, the program compiled, the game started and the first title frame handed to
// the browser. Started by web_page_title.sh; prints its figures and fails only when the page
// never shows its title.
//
//   node web_page_title.js --url URL --chromium PATH [--loads N]
'use strict';

const os = require('os');
const web = require('../tests/web/lib/browser');

function parseArguments(argv) {
  const options = { loads: '5' };
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!options.url || !options.chromium) throw new Error('usage: --url URL --chromium PATH [--loads N]');
  options.loads = Number(options.loads);
  return options;
}

// Milliseconds from the navigation's start (the page's time origin) to the first animation frame
// in which the page's state shows the title with at least one frame shown.
async function timeToTitle(browser, url) {
  const page = await browser.newPage();
  try {
    await page.setCacheEnabled(false);
    await page.goto(url);
    const shown = await page.waitForFunction(
      () => {
        const s = typeof window.briskvaneState === 'function' && window.briskvaneState();
        return s && s.mode === 0 && s.frame >= 1 ? performance.now() : false;
      },
      { polling: 'raf', timeout: 120000 },
    );
    return await shown.jsonValue();
  } finally {
    await page.close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const { browser, close } = await web.launchChromium(options.chromium);
  try {
    const times = [];
    for (let i = 0; i < options.loads; i++) times.push(await timeToTitle(browser, `${options.url}index.html`));
    const sorted = [...times].sort((a, b) => a - b);
    const load = os.loadavg().map((x) => x.toFixed(1)).join(' ');
    console.log(`chromium ${await browser.version()}; ${os.cpus().length} CPUs, load average ${load}`);
    console.log(`time to the title's first frame, ${times.length} loads without cache: ` +
                `median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms ` +
                `(each: ${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(`web_page_title: ${error.stack || error}`);
  process.exit(1);
});
