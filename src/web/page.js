// page.js — the page around the game: the canvas scaled to the browser window, the progress bar
// while the files load, the "press a key" state that the browser's autoplay rule asks for, F3
// through the browser's fullscreen, the page that says the game has ended, and what a test may
// ask (window.briskvaneState). Loaded before the program, whose settings it gathers in Module.
'use strict';

const canvas = document.getElementById('screen');
const GAME_WIDTH = canvas.width;     // the game's screen, written into the page by the build
const GAME_HEIGHT = canvas.height;

function show(id, shown) {
  document.getElementById(id).hidden = !shown;
}

// The whole picture, aspect kept: a whole-number scale where one fits (sharp pixels, no blur),
// otherwise the largest smaller size.
function fitCanvas() {
  let scale = Math.min(window.innerWidth / GAME_WIDTH, window.innerHeight / GAME_HEIGHT);
  const whole = scale >= 1;
  if (whole) scale = Math.floor(scale);
  canvas.classList.toggle('whole', whole);
  canvas.style.width = `${GAME_WIDTH * scale}px`;
  canvas.style.height = `${GAME_HEIGHT * scale}px`;
}

function hasWebGL2() {
  try {
    return document.createElement('canvas').getContext('webgl2') !== null;
  } catch (e) {
    return false;
  }
}

// ?replay=URL&pictures-every=N plays a recording as --replay FILE --pictures-every N does.
const query = new URLSearchParams(window.location.search);
const replayUrl = query.get('replay');
const REPLAY_FILE = '/recording.bvr';

function programArguments() {
  if (replayUrl === null) return [];
  const args = ['--replay', REPLAY_FILE];
  const every = query.get('pictures-every');
  if (every !== null) args.push('--pictures-every', every);
  return args;
}

function audioContext() {
  return Module.SDL2 && Module.SDL2.audioContext;
}

// The first key or click starts the audio; the key itself goes on to the game.
function startAudio() {
  show('press-key', false);
  const context = audioContext();
  if (context && context.state !== 'running') context.resume();
  canvas.focus();
}

function onLoaded() {
  if (Module.noInitialRun) return;   // no WebGL 2: the page says so and the game never starts
  show('progress', false);
  if (audioContext() === undefined || audioContext().state !== 'running') show('press-key', true);
  canvas.focus();
}

function onProgress(text) {
  const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
  if (match) {
    document.querySelector('#progress .fill').style.width = `${(100 * match[1]) / match[2]}%`;
  }
}

function onEnded() {
  show('press-key', false);
  canvas.hidden = true;
  show('ended', true);
  document.getElementById('again').focus();
}

// F3 switches the page itself to fullscreen: only a key's own handler may ask the browser.
function onKeyDown(event) {
  if (event.key !== 'F3') return;
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
}

var Module = {
  canvas: canvas,
  arguments: programArguments(),
  replayUrl: replayUrl,
  replayFile: REPLAY_FILE,
  setStatus: onProgress,
  onRuntimeInitialized: onLoaded,
  onEnded: onEnded,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

// The game's state for a test, or null until the program runs.
window.briskvaneState = function () {
  if (!Module.calledRun || !Module._BriskvaneWebState) return null;
  const fields = Module._BriskvaneWebState() >> 2;
  let initials = '';
  for (let i = 3; i < 6; i++) {
    if (HEAP32[fields + i] !== 0) initials += String.fromCharCode(HEAP32[fields + i]);
  }
  const context = audioContext();
  return {
    mode: HEAP32[fields],
    score: HEAP32[fields + 1],
    topScore: HEAP32[fields + 2],
    topInitials: initials,
    frame: Module.framesShown || 0,
    audio: context ? context.state : 'none',
  };
};

document.getElementById('again').addEventListener('click', () => window.location.reload());
window.addEventListener('resize', fitCanvas);
window.addEventListener('keydown', onKeyDown);
window.addEventListener('keydown', startAudio, { once: true });
window.addEventListener('mousedown', startAudio, { once: true });
canvas.addEventListener('mousedown', () => canvas.focus());
fitCanvas();
if (!hasWebGL2()) {
  Module.noInitialRun = true;
  canvas.hidden = true;
  show('progress', false);
  show('no-webgl', true);
}
