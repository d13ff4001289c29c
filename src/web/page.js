// page.js — the page around the game: the canvas scaled to the browser window, the progress bar
// while the files load, the "press a key" state that the browser's autoplay rule asks for, F3
// through the browser's fullscreen, the page that says the game has ended, and what a test may
// ask (window.briskvaneState). Loaded before the program, whose settings it gathers in Module;
// the runs kept, opened and shared, and the watch page, are runs.js's (Runs).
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

const REPLAY_FILE = '/recording.bvr';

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
  // The watch page plays at once, its sound muted until asked for (runs.js).
  if (!Runs.watching && (audioContext() === undefined || audioContext().state !== 'running')) show('press-key', true);
  canvas.focus();
}

function onProgress(text) {
  const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
  if (match) {
    document.querySelector('#progress .fill').style.width = `${(100 * match[1]) / match[2]}%`;
  }
}

function onEnded(status) {
  if (Runs.ended(status)) return;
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
  arguments: Runs.programArguments(),
  watching: Runs.watching,
  loadRecording: Runs.loadRecording,
  replayFile: REPLAY_FILE,
  setStatus: onProgress,
  onRuntimeInitialized: onLoaded,
  onEnded: onEnded,
  print: (text) => console.log(text),
  printErr: (text) => {
    Runs.noteError(text);
    console.warn(text);
  },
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
if (!Runs.watching) {
  window.addEventListener('keydown', startAudio, { once: true });
  window.addEventListener('mousedown', startAudio, { once: true });
}
canvas.addEventListener('mousedown', () => canvas.focus());
fitCanvas();
Runs.start();
if (!hasWebGL2()) {
  Module.noInitialRun = true;
  canvas.hidden = true;
  show('progress', false);
  show('no-webgl', true);
}
