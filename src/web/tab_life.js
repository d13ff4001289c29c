// tab_life.js — the page hidden and shown again. While the tab is hidden the program gets no
// frame at all and the sound is suspended; on return a run waits behind "PAUSED — press a key"
// until the player is ready (the title, the end pages and a replay simply go on).
//
// No frame happens while the game is held, so nothing the game reads (and nothing a recording
// keeps) changes: while Module.frameGate is set, the browser's animation frame skips the game's
// step (web_main.cpp). The time it was held is added to
// Module.heldSeconds, which the game's clock leaves out: the first frame after the pause is as
// long as an ordinary frame, not the whole time away, so the game does not leap forward.
'use strict';

(function () {
  const MODE_PLAY = 2;
  let heldSince = null;       // performance.now() when the frames were held, or null
  let releaseGate = null;     // opens Module.frameGate
  let audioSuspended = false; // the page suspended a running audio context
  const swallowedKeys = new Set();   // keys whose press answered the cover: their release too

  Module.heldSeconds = 0;
  Module.frameGate = null;

  function holdFrames() {
    if (Module.frameGate) return;
    heldSince = performance.now();
    Module.frameGate = new Promise((resolve) => { releaseGate = resolve; });
  }

  function releaseFrames() {
    if (!Module.frameGate) return;
    Module.heldSeconds += (performance.now() - heldSince) / 1000;
    heldSince = null;
    Module.frameGate = null;
    releaseGate();
    releaseGate = null;
  }

  function suspendAudio() {
    const context = audioContext();
    Module.audioHeld = true;
    if (context && context.state === 'running') {
      audioSuspended = true;
      context.suspend();
    }
  }

  function resumeAudio() {
    Module.audioHeld = false;
    const context = audioContext();
    if (audioSuspended && context) context.resume().catch(() => {});
    audioSuspended = false;
  }

  function gameRunning() {
    return Module.calledRun && !Module.loadFailure && !canvas.hidden;
  }

  function inRun() {
    const state = window.briskvaneState();
    return !Module.replayUrl && state !== null && state.mode === MODE_PLAY;
  }

  function goOn() {
    show('paused', false);
    resumeAudio();
    releaseFrames();
    if (!window.briskvaneTouch || !window.briskvaneTouch.shown()) canvas.focus();
  }

  function onVisibilityChange() {
    if (document.visibilityState === 'hidden') {
      if (!gameRunning()) return;
      holdFrames();
      suspendAudio();
    } else if (Module.frameGate && !document.getElementById('paused').hidden) {
      // Still paused from an earlier hide: the cover keeps waiting.
    } else if (Module.frameGate) {
      if (inRun()) show('paused', true);
      else goOn();
    }
  }

  // The key that answers the cover is the player's "ready", not a move: neither its press nor
  // its release reaches the game. A key's handler is also where the browser lets sound resume.
  function onKey(event) {
    if (event.type === 'keydown' && !document.getElementById('paused').hidden) {
      event.preventDefault();
      event.stopImmediatePropagation();
      swallowedKeys.add(event.code || event.key);
      goOn();
    } else if (event.type === 'keyup' && swallowedKeys.delete(event.code || event.key)) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }

  function onCoverPointer(event) {
    event.preventDefault();
    goOn();
  }

  document.addEventListener('visibilitychange', onVisibilityChange);
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);
  document.getElementById('paused').addEventListener('pointerup', onCoverPointer);
})();
