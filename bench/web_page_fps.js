// web_page_fps.js — the frames per second the web page reaches in headless Chromium with WebGL 2
// on SwiftShader (no GPU): on the title, then in a run with the ship flying and firing. Started
// by web_page_fps.sh; prints its figures and fails only when the page cannot be played.
//
//   node web_page_fps.js --url URL --chromium PATH [--seconds S]
'use strict';

const os = require('os');
const web = require('../tests/web/lib/browser');

// SwiftShader draws on the CPU: the figures mean little without the machine's load beside them.
function machine() {
  const load = os.loadavg().map((x) => x.toFixed(1)).join(' ');
  return `${os.cpus().length} CPUs, load average ${load}`;
}

function parseArguments(argv) {
  const options = { seconds: '10' };
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!options.url || !options.chromium) throw new Error('usage: --url URL --chromium PATH [--seconds S]');
  options.seconds = Number(options.seconds);
  return options;
}

// Frames the game showed over a stretch of wall-clock time, by its own frame counter.
async function measure(page, seconds, during) {
  const before = await web.state(page);
  const start = process.hrtime.bigint();
  await during(seconds);
  const after = await web.state(page);
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  return { frames: after.frame - before.frame, elapsed, mode: after.mode };
}

function report(label, m) {
  const fps = m.frames / m.elapsed;
  console.log(`${label.padEnd(34)} ${fps.toFixed(1).padStart(6)} frames/s  (${m.frames} frames in ${m.elapsed.toFixed(1)} s, mode ${m.mode} at the end)`);
}

// Up and down with Z pulsed, as a player would, for the given time.
async function fly(page, seconds) {
  const until = Date.now() + seconds * 1000;
  let direction = 'ArrowUp';
  while (Date.now() < until) {
    await web.keyDown(page, direction);
    await web.keyDown(page, 'z');
    await web.sleep(Math.min(800, Math.max(0, until - Date.now())));
    await web.keyUp(page, 'z');
    await web.keyUp(page, direction);
    direction = direction === 'ArrowUp' ? 'ArrowDown' : 'ArrowUp';
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const { browser, close } = await web.launchChromium(options.chromium);
  try {
    const page = await browser.newPage();
    await page.goto(`${options.url}index.html`);
    await web.waitForMode(page, 0, 120000);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
    });
    console.log(`chromium ${await browser.version()}, WebGL 2 renderer: ${renderer}`);
    console.log(`viewport ${web.VIEWPORT.width} x ${web.VIEWPORT.height} (the game's picture at scale 1); ${machine()}`);
    await web.sleep(2000);   // past the start-up's first frames
    report('title', await measure(page, options.seconds, (s) => web.sleep(s * 1000)));

    await web.press(page, 'z');
    await web.waitForMode(page, 2, 60000);
    await web.sleep(2000);   // past the fade-in
    report('run (flying up and down, firing)', await measure(page, options.seconds, (s) => fly(page, s)));
    console.log(`at the end: ${machine()}`);
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(`web_page_fps: ${error.stack || error}`);
  process.exit(1);
});
