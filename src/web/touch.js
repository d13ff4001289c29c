// touch.js — the touch controls of a phone or tablet: a movement pad, Fire, Flip and End run, and
// the on-screen keyboard for the initials.
//
// A control is its key: touching it sends the game the same key-down and key-up events as the
// keyboard's key (to the window, where the program listens), so the title menu, a run and the
// initials entry work by touch exactly as by keys, and a run played by touch records and replays
// like any other. Holding a control is holding its key; each finger is followed on its own, so
// moving and firing at once works. The controls show on a device whose main pointer is a finger,
// or from the first touch; elsewhere they stay hidden.
'use strict';

(function () {
  const MODE_INITIALS = 4;
  // What the browser's keyboard events say of each key the controls send.
  const KEYS = {
    up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
    down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
    left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
    right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
    fire: { key: 'z', code: 'KeyZ', keyCode: 90 },
    flip: { key: 'x', code: 'KeyX', keyCode: 88 },
    end: { key: 'Escape', code: 'Escape', keyCode: 27 },
  };
  // The pad: within this share of its radius from the centre a finger holds nothing; beyond it,
  // a direction is held when the finger is within 67.5 degrees of it, so diagonals hold two keys.
  const PAD_DEAD_ZONE = 0.25;
  const DIAGONAL_RATIO = 0.414;   // tan(22.5 degrees)
  // Room the controls take: a band under the picture when the screen stands upright, a column
  // each side of it when the screen lies on its side.
  const BAND_SHARE = 0.36;
  const BAND_MIN = 200;
  const COLUMN_SHARE = 0.22;
  const COLUMN_MAX = 200;

  const style = document.createElement('style');
  style.textContent = `
    #touch[hidden] { display: none; }
    #touch .pad, #touch .actions { position: absolute; touch-action: none; }
    #touch .pad { border-radius: 50%; background: rgba(255, 160, 0, 0.12); border: 2px solid rgba(255, 160, 0, 0.5); }
    #touch button { position: absolute; font: inherit; font-size: 16px; color: #e8e8e8; touch-action: none;
                    background: rgba(255, 160, 0, 0.18); border: 2px solid rgba(255, 160, 0, 0.7); border-radius: 12px;
                    padding: 0; -webkit-user-select: none; user-select: none; }
    #touch button.held { background: rgba(255, 160, 0, 0.6); color: #000; }
    #touch .pad button { width: 34%; height: 34%; border-radius: 8px; font-size: 20px; }
    #touch .pad .up { left: 33%; top: 2%; } #touch .pad .down { left: 33%; bottom: 2%; }
    #touch .pad .left { left: 2%; top: 33%; } #touch .pad .right { right: 2%; top: 33%; }
    #touch .actions .fire { border-radius: 50%; }
    #touch-text { position: absolute; left: 0; top: 0; width: 1px; height: 1px; opacity: 0; border: 0; padding: 0; }
  `;
  document.head.appendChild(style);

  const root = document.createElement('div');
  root.id = 'touch';
  root.hidden = true;
  root.innerHTML = `
    <div class="pad" role="group" aria-label="Move (arrow keys)">
      <button type="button" class="up" data-key="up" aria-label="Move up (Up arrow)">▲</button>
      <button type="button" class="left" data-key="left" aria-label="Move left (Left arrow)">◀</button>
      <button type="button" class="right" data-key="right" aria-label="Move right (Right arrow)">▶</button>
      <button type="button" class="down" data-key="down" aria-label="Move down (Down arrow)">▼</button>
    </div>
    <div class="actions">
      <button type="button" class="fire" data-key="fire" aria-label="Fire (Z)">FIRE</button>
      <button type="button" class="flip" data-key="flip" aria-label="Flip (X)">FLIP</button>
      <button type="button" class="end" data-key="end" aria-label="End run (Escape)">END</button>
      <button type="button" class="type" aria-label="Type initials (on-screen keyboard)" hidden>ABC</button>
    </div>
    <input id="touch-text" type="text" autocomplete="off" autocapitalize="characters" spellcheck="false"
           aria-label="Initials" maxlength="3">`;
  document.body.appendChild(root);
  const pad = root.querySelector('.pad');
  const actions = root.querySelector('.actions');
  const typeButton = root.querySelector('.type');
  const textInput = root.querySelector('#touch-text');

  // ---------------------------------------------------------------- keys

  const heldCount = new Map();   // key name -> how many fingers hold it

  function sendKey(type, name, key = KEYS[name]) {
    window.dispatchEvent(new KeyboardEvent(type, {
      key: key.key, code: key.code, keyCode: key.keyCode, which: key.keyCode, bubbles: true, cancelable: true,
    }));
  }

  function holdKey(name) {
    const count = heldCount.get(name) || 0;
    heldCount.set(name, count + 1);
    if (count === 0) {
      sendKey('keydown', name);
      for (const button of root.querySelectorAll(`[data-key="${name}"]`)) button.classList.add('held');
    }
  }

  function releaseKey(name) {
    const count = heldCount.get(name) || 0;
    if (count === 0) return;
    heldCount.set(name, count - 1);
    if (count === 1) {
      sendKey('keyup', name);
      for (const button of root.querySelectorAll(`[data-key="${name}"]`)) button.classList.remove('held');
    }
  }

  // ---------------------------------------------------------------- fingers

  const fingers = new Map();   // pointerId -> the key names it holds

  function padKeys(event) {
    const box = pad.getBoundingClientRect();
    const radius = box.width / 2;
    const dx = (event.clientX - (box.left + radius)) / radius;
    const dy = (event.clientY - (box.top + box.height / 2)) / radius;
    const keys = [];
    if (Math.hypot(dx, dy) < PAD_DEAD_ZONE) return keys;
    if (Math.abs(dx) > DIAGONAL_RATIO * Math.abs(dy)) keys.push(dx < 0 ? 'left' : 'right');
    if (Math.abs(dy) > DIAGONAL_RATIO * Math.abs(dx)) keys.push(dy < 0 ? 'up' : 'down');
    return keys;
  }

  function setFinger(id, keys) {
    const before = fingers.get(id) || [];
    for (const name of keys) if (!before.includes(name)) holdKey(name);
    for (const name of before) if (!keys.includes(name)) releaseKey(name);
    if (keys.length) fingers.set(id, keys);
    else fingers.delete(id);
  }

  const padFingers = new Set();   // pointerIds on the pad, holding a direction or not

  function onPadPointer(event) {
    event.preventDefault();
    if (event.type === 'pointerdown') {
      pad.setPointerCapture(event.pointerId);
      padFingers.add(event.pointerId);
    } else if (!padFingers.has(event.pointerId)) {
      return;
    }
    setFinger(event.pointerId, padKeys(event));
  }

  function onButtonPointer(event) {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    event.preventDefault();
    button.setPointerCapture(event.pointerId);
    setFinger(event.pointerId, [button.dataset.key]);
  }

  function onFingerUp(event) {
    padFingers.delete(event.pointerId);
    setFinger(event.pointerId, []);
  }

  // A control worked without a finger (a screen reader, a switch) presses its key briefly:
  // down for a few frames, then up, so the game sees it.
  function pressBriefly(name) {
    holdKey(name);
    const until = (Module.framesShown || 0) + 3;
    const wait = () => ((Module.framesShown || 0) >= until ? releaseKey(name) : requestAnimationFrame(wait));
    requestAnimationFrame(wait);
  }

  function onClick(event) {
    const button = event.target.closest('button[data-key]');
    if (button && event.detail === 0) pressBriefly(button.dataset.key);
  }

  // ---------------------------------------------------------------- initials

  // The initials entry reads letters and digits: the on-screen keyboard types them, each sent
  // as its key, one after another, each held a few frames.
  const typed = [];
  function typeNext() {
    if (!typed.length) return;
    const char = typed[0];
    const key = /[0-9]/.test(char)
      ? { key: char, code: `Digit${char}`, keyCode: char.charCodeAt(0) }
      : { key: char.toLowerCase(), code: `Key${char}`, keyCode: char.charCodeAt(0) };
    sendKey('keydown', null, key);
    const until = (Module.framesShown || 0) + 3;
    const wait = () => {
      if ((Module.framesShown || 0) < until) return requestAnimationFrame(wait);
      sendKey('keyup', null, key);
      typed.shift();
      requestAnimationFrame(typeNext);
    };
    requestAnimationFrame(wait);
  }

  function onTextInput() {
    const chars = textInput.value.toUpperCase().replace(/[^A-Z0-9]/g, '');
    textInput.value = '';
    if (!chars) return;
    const idle = typed.length === 0;
    typed.push(...chars);
    if (idle) typeNext();
  }

  function followMode() {
    const state = window.briskvaneState && window.briskvaneState();
    const initials = state !== null && state !== undefined && state.mode === MODE_INITIALS;
    typeButton.hidden = !initials;
    if (!initials && document.activeElement === textInput) textInput.blur();
    if (!root.hidden) setTimeout(followMode, 250);
  }

  // ---------------------------------------------------------------- layout

  function landscape(view) {
    return view.width > view.height;
  }

  // Where the picture goes: the whole viewport without touch controls; with them, the room above
  // the band (upright) or between the columns (on its side).
  function pictureRoom(view) {
    if (root.hidden) return { left: 0, top: 0, width: view.width, height: view.height };
    if (landscape(view)) {
      const column = Math.min(COLUMN_MAX, view.width * COLUMN_SHARE);
      return { left: column, top: 0, width: view.width - 2 * column, height: view.height };
    }
    const band = Math.max(BAND_MIN, view.height * BAND_SHARE);
    return { left: 0, top: 0, width: view.width, height: view.height - band };
  }

  function place(element, left, top, width, height) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
  }

  // The pad under the left thumb, Fire (largest) and Flip under the right, End run small and
  // out of the way in the right-hand corner away from Fire.
  function layOut(view) {
    let area;
    if (landscape(view)) {
      const column = Math.min(COLUMN_MAX, view.width * COLUMN_SHARE);
      area = { padLeft: 0, right: view.width - column, width: column, top: 0, height: view.height };
    } else {
      const band = Math.max(BAND_MIN, view.height * BAND_SHARE);
      area = { padLeft: 0, right: view.width / 2, width: view.width / 2, top: view.height - band, height: band };
    }
    const padSize = Math.min(area.width, area.height) * 0.86;
    place(pad, area.padLeft + (area.width - padSize) / 2, area.top + area.height - padSize - 0.06 * area.height,
      padSize, padSize);
    place(actions, area.right, area.top, area.width, area.height);
    const fire = Math.min(area.width, area.height) * 0.45;
    const small = fire * 0.62;
    const buttons = {
      fire: [area.width - fire - 0.08 * area.width, area.height - fire - 0.08 * area.height, fire, fire],
      flip: [0.06 * area.width, area.height - small - 0.1 * area.height, small, small],
      end: [area.width - small - 0.06 * area.width, 0.06 * area.height, small, small * 0.6],
      type: [0.06 * area.width, 0.06 * area.height, small * 1.2, small * 0.6],
    };
    for (const [name, box] of Object.entries(buttons)) place(actions.querySelector(`.${name}`), ...box);
  }

  function relayOut() {
    if (!root.hidden) layOut(viewportSize());
    fitCanvas();
  }

  function showControls() {
    if (!root.hidden || Module.noInitialRun || Module.loadFailure) return;
    root.hidden = false;
    document.getElementById('press-key').textContent = 'TAP TO PLAY';
    document.getElementById('paused').textContent = 'PAUSED — tap to go on';
    relayOut();
    followMode();
  }

  function hide() {
    root.hidden = true;
    fitCanvas();
  }

  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    pad.addEventListener(type, type === 'pointerup' || type === 'pointercancel' ? onFingerUp : onPadPointer);
  }
  actions.addEventListener('pointerdown', onButtonPointer);
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) actions.addEventListener(type, onFingerUp);
  pad.addEventListener('lostpointercapture', onFingerUp);
  root.addEventListener('click', onClick);
  root.addEventListener('contextmenu', (event) => event.preventDefault());
  typeButton.addEventListener('click', () => textInput.focus());
  textInput.addEventListener('input', onTextInput);
  window.addEventListener('pointerdown', (event) => { if (event.pointerType === 'touch') showControls(); }, true);
  window.addEventListener('resize', relayOut);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', relayOut);

  window.briskvaneTouch = { pictureRoom, shown: () => !root.hidden, hide };
  if (window.matchMedia('(pointer: coarse)').matches) showControls();
})();
