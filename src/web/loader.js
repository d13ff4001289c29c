// loader.js — the program's download and start, told honestly: one progress bar over every file
// the page downloads for the game (its script, its WebAssembly program and its data), and one
// plain sentence with "Try again" in place of the loading screen when a download fails, the
// program cannot be compiled or the game stops with an error. Nothing big is downloaded where
// the browser cannot draw the game (no WebGL 2).
//
// The script tag that the build puts in the page is kept inert in <template id="program">; the
// script is fetched here and run once the data is in, the data is handed over through
// Module.getPreloadedPackage and the program through Module.instantiateWasm.
'use strict';

// download.json, written by the build beside the page, gives each file's size as it is on disk:
// a server that sends a file compressed says only the compressed size, and a download counts the
// bytes as they arrive unpacked.
const SIZES_FILE = 'download.json';

let loadFailed = false;

function hasWebGL2() {
  try {
    return document.createElement('canvas').getContext('webgl2') !== null;
  } catch (e) {
    return false;
  }
}

// The loading screen, the canvas and every control give way to one sentence and "Try again".
// The first failure is the one said; what follows from it is not.
function failLoad(sentence) {
  if (loadFailed) return;
  loadFailed = true;
  Module.loadFailure = sentence;
  for (const id of ['progress', 'press-key', 'paused', 'ended']) show(id, false);
  canvas.hidden = true;
  if (window.briskvaneTouch) window.briskvaneTouch.hide();
  document.getElementById('failed-reason').textContent = sentence;
  show('failed', true);
  document.getElementById('try-again').focus();
}

function downloadFailure(what, file, reason) {
  return `${what} (${file}) could not be downloaded: ${reason}.`;
}

// ------------------------------------------------------------------ the progress bar

const progress = { expected: {}, received: {} };

function showProgress() {
  let expected = 0;
  let received = 0;
  for (const file of Object.keys(progress.expected)) {
    expected += Math.max(progress.expected[file] || 0, progress.received[file] || 0);
    received += progress.received[file] || 0;
  }
  const share = expected > 0 ? Math.min(1, received / expected) : 0;
  document.querySelector('#progress .fill').style.width = `${(100 * share).toFixed(1)}%`;
  Module.downloadProgress = { received, expected };
}

// A file's bytes, counted into the progress bar as they arrive. Rejects with the sentence to
// show.
async function download(file, what) {
  let response;
  try {
    response = await fetch(file);
  } catch (error) {
    throw new Error(downloadFailure(what, file, 'the connection failed'));
  }
  if (!response.ok) {
    throw new Error(downloadFailure(what, file, `the server answered ${response.status} ${response.statusText}`.trim()));
  }
  const length = Number(response.headers.get('Content-Length'));
  const packed = response.headers.get('Content-Encoding');
  if (!progress.expected[file]) progress.expected[file] = (packed ? 0 : length) || 0;
  const chunks = [];
  let received = 0;
  try {
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      progress.received[file] = received;
      showProgress();
    }
  } catch (error) {
    throw new Error(downloadFailure(what, file, 'the connection broke off'));
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// Each file's size from download.json, or nothing (the bar then counts what the server says).
// Asked for alongside the files themselves, so it costs no wait.
async function expectedSizes() {
  try {
    const response = await fetch(SIZES_FILE);
    if (!response.ok) return {};
    const sizes = await response.json();
    return sizes && typeof sizes === 'object' ? sizes : {};
  } catch (error) {
    return {};
  }
}

// ------------------------------------------------------------------ handing the files over

function programFiles() {
  const tag = document.getElementById('program').content.querySelector('script');
  const script = (tag && tag.getAttribute('src')) || 'index.js';
  const base = script.replace(/\.js$/, '');
  return { script, wasm: `${base}.wasm`, data: `${base}.data` };
}

function startProgram(files) {
  for (const file of Object.values(files)) progress.expected[file] = 0;
  expectedSizes().then((sizes) => {
    for (const file of Object.values(files)) if (sizes[file] > 0) progress.expected[file] = sizes[file];
    showProgress();
  });
  const script = download(files.script, "The game's script");
  const wasm = download(files.wasm, "The game's program");
  const data = download(files.data, "The game's pictures and sounds");
  const failed = (error) => failLoad(error.message);
  wasm.catch(failed);

  Module.getPreloadedPackage = (name) => (Module.loadedData && name.endsWith(files.data) ? Module.loadedData : null);
  Module.locateFile = (path) => path;
  Module.instantiateWasm = (imports, receive) => {
    wasm
      .then((bytes) => WebAssembly.instantiate(bytes, imports).catch((error) => {
        throw new Error(`The game's program (${files.wasm}) could not be started: ${error.message}.`);
      }))
      .then((result) => receive(result.instance, result.module))
      .catch(failed);
    return {};   // the exports arrive through receive
  };

  // The script runs once the data is in: the program takes its data as it starts.
  Promise.all([script, data])
    .then(([scriptBytes, dataBytes]) => {
      if (loadFailed) return;
      Module.loadedData = dataBytes.buffer;
      const tag = document.createElement('script');
      tag.textContent = new TextDecoder().decode(scriptBytes);
      document.body.appendChild(tag);
    })
    .catch(failed);
}

// A game that stops with an error says so instead of freezing on its last picture.
Module.onAbort = (what) => {
  const reason = String(what || 'an internal error').replace(/\.$/, '');
  failLoad(Module.calledRun ? `The game stopped with an error: ${reason}.`
    : `The game could not be started: ${reason}.`);
};
window.addEventListener('unhandledrejection', (event) => {
  if (typeof WebAssembly !== 'undefined' && event.reason instanceof WebAssembly.RuntimeError) {
    failLoad(`The game stopped with an error: ${event.reason.message}.`);
  }
});

document.getElementById('try-again').addEventListener('click', () => window.location.reload());

if (!hasWebGL2()) {
  Module.noInitialRun = true;
  canvas.hidden = true;
  show('progress', false);
  if (window.briskvaneTouch) window.briskvaneTouch.hide();
  show('no-webgl', true);
} else {
  startProgram(programFiles());
}
