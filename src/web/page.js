// page.js — the page around the game: the canvas scaled to the browser window, the "press a key"
// state that the browser's autoplay rule asks for, F3 through the browser's fullscreen, the page
// that says the game has ended, and what a test may ask (window.briskvaneState). Loaded first;
// the program's settings are gathered in Module. touch.js adds the touch controls, tab_life.js
// the pause while the tab is hidden, loader.js downloads the program; the runs kept, opened and
// shared, and the watch page, are runs.js's (Runs), loaded before this file.
'use strict';

// Whole-step scaling keeps the pixels sharp, but only where the picture then fills this share of
// the window's short side; otherwise the picture is scaled smoothly to fill the window.
const WHOLE_STEP_MIN_FILL = 0.8;
const canvas = document.getElementById('screen');
const GAME_WIDTH = canvas.width;     // the game's screen, written into the page by the build
const GAME_HEIGHT = canvas.height;

function show(id, shown) {
  document.getElementById(id).hidden = !shown;
}

// ------------------------------------------------------------------ the picture's size

// The viewport as it is now: the visual viewport where the browser has one (it follows a
// phone's address bar and the on-screen keyboard), else the window.
function viewportSize() {
  const view = window.visualViewport;
  if (view) return { width: view.width, height: view.height };
  return { width: window.innerWidth, height: window.innerHeight };
}

// The scale of the picture in a room of the page: the largest that fits, aspect kept, taken down
// to a whole step where that still fills WHOLE_STEP_MIN_FILL of the window's short side.
function pictureScale(room, view) {
  const fit = Math.min(room.width / GAME_WIDTH, room.height / GAME_HEIGHT);
  const whole = Math.floor(fit);
  if (whole >= 1) {
    const filled = view.height <= view.width
      ? (GAME_HEIGHT * whole) / view.height
      : (GAME_WIDTH * whole) / view.width;
    if (filled >= WHOLE_STEP_MIN_FILL) return { scale: whole, whole: true };
  }
  return { scale: fit, whole: false };
}

// The whole picture in its room (the viewport, less what the touch controls take), centred.
function fitCanvas() {
  const view = viewportSize();
  if (view.width <= 0 || view.height <= 0) return;
  const room = window.briskvaneTouch ? window.briskvaneTouch.pictureRoom(view)
    : { left: 0, top: 0, width: view.width, height: view.height };
  const { scale, whole } = pictureScale(room, view);
  const width = GAME_WIDTH * scale;
  const height = GAME_HEIGHT * scale;
  canvas.classList.toggle('whole', whole);
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  canvas.style.left = `${Math.round(room.left + (room.width - width) / 2)}px`;
  canvas.style.top = `${Math.round(room.top + (room.height - height) / 2)}px`;
  // The covers ("press a key", "paused") sit over the picture's centre.
  document.documentElement.style.setProperty('--picture-x', `${room.left + room.width / 2}px`);
  document.documentElement.style.setProperty('--picture-y', `${room.top + room.height / 2}px`);
}

// A phone's viewport settles after the first layout, turns with the phone and shrinks with its
// address bar and keyboard: the picture is fitted again whenever any of them changes.
function watchViewport() {
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  if (window.ResizeObserver) new ResizeObserver(fitCanvas).observe(document.documentElement);
  window.addEventListener('load', fitCanvas);
  fitCanvas();
}

// ------------------------------------------------------------------ the program's settings

const REPLAY_FILE = '/recording.bvr';

function audioContext() {
  return Module.SDL2 && Module.SDL2.audioContext;
}

// The browser lets the sound start only in a key's, click's or tap's own handler: each of them
// tries until it runs. The key or tap itself goes on to the game.
function startAudio() {
  show('press-key', false);
  const context = audioContext();
  if (context && context.state !== 'running' && !Module.audioHeld) context.resume().catch(() => {});
  if (!window.briskvaneTouch || !window.briskvaneTouch.shown()) canvas.focus();
}

function onLoaded() {
  if (Module.noInitialRun) return;   // no WebGL 2: the page says so and the game never starts
  show('progress', false);
  // The watch page plays at once, its sound muted until asked for (runs.js).
  if (!Runs.watching && (audioContext() === undefined || audioContext().state !== 'running')) show('press-key', true);
  canvas.focus();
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

// The game's log lines (the event log echoed to standard output) stay out of the browser's
// console, where a player looks for faults; the last of them are kept for whoever asks.
// Warnings and errors (standard error) go to the console.
const PRINTED_KEPT = 200;
function keepPrinted(text) {
  const printed = Module.printed;
  printed.push(text);
  if (printed.length > PRINTED_KEPT) printed.splice(0, printed.length - PRINTED_KEPT);
}

var Module = {
  canvas: canvas,
  arguments: Runs.programArguments(),
  watching: Runs.watching,
  loadRecording: Runs.loadRecording,
  replayFile: REPLAY_FILE,
  onRuntimeInitialized: onLoaded,
  onEnded: onEnded,
  printed: [],
  print: keepPrinted,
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
    frameTime: HEAP32[fields + 6] / 1e6,
    frame: Module.framesShown || 0,
    audio: context ? context.state : 'none',
  };
};

document.getElementById('again').addEventListener('click', () => window.location.reload());
window.addEventListener('keydown', onKeyDown);
if (!Runs.watching) {
  for (const type of ['keydown', 'mousedown', 'touchend', 'pointerup']) window.addEventListener(type, startAudio);
}
canvas.addEventListener('mousedown', () => canvas.focus());
show('progress', true);
watchViewport();
Runs.start();
