// runs.js — the runs a player keeps, opens and shares, and the watch page that replays them.
//
// Every game in the page is recorded by the program itself (web_main.cpp), and at each run's end
// a whole copy of the recording up to there lands in /runs/last-run.bvr: this file offers it
// ("Download this run", a share link) once a run is over, on the summary page or back on the
// title, and never over a run in play. A recording comes back into the page in one of three
// ways, each giving the watch page:
//   ?replay=URL        a recording on the server, fetched;
//   #run=DATA          the recording inside the link: deflate-raw, then base64url;
//   ?watch=opened      one the player opened (file picker or drop), kept in this tab's
//                      sessionStorage across the reload that starts the replay.
// The watch page plays at once, without the "press a key" cover: its sound starts muted (the
// program's audio goes through a gain at 0 until "Sound on"). Its speed buttons reach the
// program's replay directly. At the end it says the score the replay reached and whether
// every fingerprint matched; "Play it yourself" drops the replay from the address.
// Loaded before page.js, which asks Runs what to pass the program and tells it of the end.
'use strict';

const Runs = (() => {
  const KEPT_RUN = '/runs/last-run.bvr';
  const OPENED_KEY = 'briskvane-opened-run';
  // A share link is offered up to this many characters, the whole address included: links of
  // this size pass through chat programs and mail, and Chromium takes far longer ones.
  const LINK_LIMIT = 32768;
  const OPEN_LIMIT = 64 << 20;   // bytes of a recording opened from a file
  const MAGIC = 'BRSKVREC';
  const SPEEDS = [[1, '1\u00d7'], [2, '2\u00d7'], [4, '4\u00d7'], [0, 'Fastest']];

  const query = new URLSearchParams(window.location.search);
  const source = watchSource();
  let lastError = '';          // the program's last line on standard error
  let keptSeen = 0;            // runs kept when the bar last looked
  let shareLink = null;        // the last kept run's link, or null when it is too long
  let shareLength = 0;
  let muteGain = null;         // the gain the program's sound goes through while watching
  let keptWatch = 0;           // the interval that looks for kept runs while the program runs

  function watchSource() {
    const hash = window.location.hash;
    if (hash.startsWith('#run=')) return { kind: 'link', data: hash.slice(5) };
    if (query.get('replay') !== null) return { kind: 'url', url: query.get('replay') };
    if (query.get('watch') === 'opened') return { kind: 'opened' };
    return null;
  }

  function initialSpeed() {
    const speed = query.get('speed');
    return SPEEDS.some(([value]) => String(value) === speed) ? speed : '1';
  }

  // ---------------------------------------------------------------- bytes, packed and unpacked

  async function throughStream(bytes, stream) {
    const out = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(out).arrayBuffer());
  }

  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('bad code');
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(plain.length);
    for (let i = 0; i < plain.length; i++) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  const pack = async (bytes) => toBase64Url(await throughStream(bytes, new CompressionStream('deflate-raw')));
  const unpack = async (text) => throughStream(fromBase64Url(text), new DecompressionStream('deflate-raw'));

  function isRecording(bytes) {
    return bytes.length >= MAGIC.length && String.fromCharCode(...bytes.subarray(0, MAGIC.length)) === MAGIC;
  }

  // ---------------------------------------------------------------- the page's own elements

  function element(tag, attributes, text) {
    const made = document.createElement(tag);
    Object.entries(attributes || {}).forEach(([name, value]) => made.setAttribute(name, value));
    if (text) made.textContent = text;
    return made;
  }

  function button(id, label, onClick) {
    const made = element('button', { id, type: 'button' }, label);
    made.addEventListener('click', (event) => {
      onClick(event);
      if (!document.getElementById('screen').hidden) document.getElementById('screen').focus();
    });
    return made;
  }

  const STYLE = `
    .runs-bar { position: absolute; left: 50%; transform: translateX(-50%); display: flex; gap: 8px;
                align-items: center; padding: 6px 10px; background: rgba(0, 0, 0, 0.8);
                border: 2px solid #ffa000; font-size: 16px; z-index: 2; }
    .runs-bar[hidden], #run-panel[hidden] { display: none; }
    #runs-bar { bottom: 8px; }
    /* Where the touch controls take the bottom of the screen, the bar goes to the top instead. */
    body:has(#touch:not([hidden])) #runs-bar { top: 8px; bottom: auto; }
    #watch-bar { top: 8px; }
    .runs-bar button, #run-panel button { font: inherit; color: #000; background: #ffa000; border: 0;
                padding: 4px 12px; cursor: pointer; }
    .runs-bar button[disabled] { background: #705020; cursor: default; }
    .runs-bar button[aria-pressed="true"] { background: #fff; }
    #share-link { width: 14em; font: inherit; font-size: 12px; }
    #runs-note { max-width: 24em; }
    #run-panel { z-index: 3; }
    #run-panel p { margin: 0 0 8px; }
    #run-panel button { margin: 12px 6px 0; }`;

  function addStyle() {
    document.head.appendChild(element('style', {}, STYLE));
  }

  // One sentence and what the player may do next, in place of the game.
  function showPanel(sentences, buttons) {
    let panel = document.getElementById('run-panel');
    if (!panel) {
      panel = element('div', { id: 'run-panel', class: 'panel', role: 'status' });
      document.body.appendChild(panel);
    }
    panel.replaceChildren(...sentences.map((text) => element('p', {}, text)), ...buttons);
    ['progress', 'press-key', 'ended', 'watch-bar', 'runs-bar'].forEach((id) => {
      const hidden = document.getElementById(id);
      if (hidden) hidden.hidden = true;
    });
    document.getElementById('screen').hidden = true;
    panel.hidden = false;
    if (buttons.length) buttons[0].focus();
  }

  function playYourself() {
    window.location.href = window.location.pathname;
  }

  // ---------------------------------------------------------------- the watch page

  function recordingName() {
    if (source.kind === 'url') return `The recording ${source.url}`;
    if (source.kind === 'link') return "The link's recording";
    return 'The opened recording';
  }

  async function recordingBytes() {
    if (source.kind === 'url') {
      let response;
      try {
        response = await fetch(source.url);
      } catch (error) {
        throw new Error(`${recordingName()} could not be fetched (${error.message}).`);
      }
      if (!response.ok) {
        throw new Error(`${recordingName()} could not be fetched (${response.status} ${response.statusText}).`);
      }
      return new Uint8Array(await response.arrayBuffer());
    }
    const data = source.kind === 'link' ? source.data : sessionStorage.getItem(OPENED_KEY);
    if (data === null) throw new Error(`${recordingName()} is no longer in this tab; open it again.`);
    try {
      return await unpack(data);
    } catch (error) {
      throw new Error(`${recordingName()} is damaged: its text does not unpack into a recording.`);
    }
  }

  // Called in the program's preRun: the recording written where the program reads it, or one
  // sentence and the program never starts.
  function loadRecording(file) {
    addRunDependency('recording');
    recordingBytes()
      .then((bytes) => {
        FS.writeFile(file, bytes);
        removeRunDependency('recording');
      })
      .catch((error) => showPanel([error.message], [button('play-yourself', 'Play it yourself', playYourself)]));
  }

  function setSpeed(speed) {
    if (Module.calledRun && Module._BriskvaneSetReplaySpeed) Module._BriskvaneSetReplaySpeed(speed);
    document.querySelectorAll('#watch-bar [data-speed]').forEach((b) => {
      b.setAttribute('aria-pressed', String(b.dataset.speed === String(speed)));
    });
  }

  // The program's sound goes through a gain of its own, 0 while muted. The audio output appears
  // once the program has opened its device.
  function routeSound() {
    const sdl = Module.SDL2;
    const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
    if (!node) return false;
    if (!muteGain) {
      muteGain = sdl.audioContext.createGain();
      muteGain.gain.value = 0;
      muteGain.connect(sdl.audioContext.destination);
    }
    node.disconnect();
    node.connect(muteGain);
    return true;
  }

  function toggleSound(event) {
    const soundOn = event.target.getAttribute('aria-pressed') !== 'true';
    event.target.setAttribute('aria-pressed', String(soundOn));
    event.target.textContent = soundOn ? 'Sound off' : 'Sound on';
    if (muteGain) muteGain.gain.value = soundOn ? 1 : 0;
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (soundOn && context && context.state !== 'running') context.resume();
  }

  function addWatchBar() {
    const bar = element('div', { id: 'watch-bar', class: 'runs-bar', role: 'toolbar', 'aria-label': 'Replay' });
    bar.appendChild(element('span', {}, 'Watching a run'));
    const speed = initialSpeed();
    SPEEDS.forEach(([value, label]) => {
      const made = button(`speed-${value}`, label, () => setSpeed(value));
      made.dataset.speed = String(value);
      made.setAttribute('aria-pressed', String(String(value) === speed));
      made.setAttribute('aria-label', value === 0 ? 'As fast as it goes' : `${value} times the recorded speed`);
      bar.appendChild(made);
    });
    const sound = button('sound', 'Sound on', toggleSound);
    sound.setAttribute('aria-pressed', 'false');
    bar.appendChild(sound);
    bar.appendChild(button('watch-play-yourself', 'Play it yourself', playYourself));
    document.body.appendChild(bar);
    const routing = setInterval(() => routeSound() && clearInterval(routing), 100);
  }

  function verdictSentences(status) {
    const verdict = Module.replayVerdict;
    if (status === 2 || !verdict) {
      const reason = lastError.replace(/^\/recording\.bvr: /, '').replace(/\.$/, '');
      return [`${recordingName()} cannot be played: ${reason || 'the game refused it'}.`];
    }
    const score = verdict.gamePlayed ? `a score of ${verdict.score}` : 'the title';
    if (verdict.outcome === 'matched') {
      return [`The replay reached ${score} after ${verdict.frames} frames, and every fingerprint matched the recording.`];
    }
    if (verdict.outcome === 'diverged') {
      const where = lastError.replace(/^\/recording\.bvr: divergence: /, '');
      return [`The replay reached ${score}, but it left the recorded run: ${where}.`];
    }
    return [`The replay was stopped at frame ${verdict.frames}, at ${score}, before the recording's end.`];
  }

  // ---------------------------------------------------------------- keeping and opening runs

  function download() {
    const bytes = FS.readFile(KEPT_RUN);
    const stamp = new Date().toISOString().slice(0, 16).replace(/[-:]/g, '').replace('T', '-');
    const link = element('a', { href: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' })),
      download: `briskvane-run-${stamp}.bvr` });
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function note(text) {
    document.getElementById('runs-note').textContent = text;
  }

  async function share() {
    const field = document.getElementById('share-link');
    field.hidden = false;
    field.value = shareLink;
    field.select();
    try {
      await navigator.clipboard.writeText(shareLink);
      note('The link is copied.');
    } catch (error) {
      note('Copy the link from the field.');
    }
  }

  async function prepareShareLink() {
    const bytes = FS.readFile(KEPT_RUN);
    const link = `${window.location.origin}${window.location.pathname}#run=${await pack(bytes)}`;
    shareLength = link.length;
    shareLink = link.length <= LINK_LIMIT ? link : null;
    const shareButton = document.getElementById('share');
    shareButton.disabled = shareLink === null;
    shareButton.title = shareLink ? `${link.length} characters` :
      `This run needs a link of ${link.length} characters, more than ${LINK_LIMIT}: download it instead.`;
  }

  // A recording the player opened, kept in this tab while the page reloads into its replay.
  async function openRecording(file) {
    if (!file) return;
    if (file.size > OPEN_LIMIT) {
      note(`${file.name} is too large to be a recording of this game.`);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!isRecording(bytes)) {
      note(`${file.name} is not a BRISKVANE recording.`);
      return;
    }
    try {
      sessionStorage.setItem(OPENED_KEY, await pack(bytes));
    } catch (error) {
      note(`${file.name} does not fit in this tab's storage (${error.name}).`);
      return;
    }
    window.location.href = `${window.location.pathname}?watch=opened`;
  }

  function addRunsBar() {
    const bar = element('div', { id: 'runs-bar', class: 'runs-bar', role: 'toolbar', 'aria-label': 'Runs', hidden: '' });
    const picker = element('input', { id: 'open-file', type: 'file', accept: '.bvr', hidden: '' });
    picker.addEventListener('change', () => openRecording(picker.files[0]));
    const downloadButton = button('download', 'Download this run', download);
    const shareButton = button('share', 'Share link', share);
    downloadButton.disabled = shareButton.disabled = true;
    const field = element('input', { id: 'share-link', type: 'text', readonly: '', hidden: '', 'aria-label': 'Share link' });
    bar.append(downloadButton, shareButton, field, button('open', 'Open a run\u2026', () => picker.click()), picker,
      element('span', { id: 'runs-note', 'aria-live': 'polite' }));
    document.body.appendChild(bar);
  }

  // The bar shows outside play only; a newly kept run enables its buttons and makes its link.
  function watchKeptRuns() {
    const state = window.briskvaneState && window.briskvaneState();
    const bar = document.getElementById('runs-bar');
    if (!state || !bar || !Module._BriskvaneKeptRuns) return;
    bar.hidden = state.mode === 2 || document.getElementById('screen').hidden;
    const kept = Module._BriskvaneKeptRuns();
    if (kept === keptSeen) return;
    keptSeen = kept;
    document.getElementById('download').disabled = false;
    document.getElementById('share-link').hidden = true;
    note('');
    prepareShareLink().catch((error) => note(`No share link: ${error.message}`));
  }

  function acceptDrops() {
    window.addEventListener('dragover', (event) => event.preventDefault());
    window.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (source) {
        openFromWatchPage(file);
      } else {
        openRecording(file);
      }
    });
  }

  function openFromWatchPage(file) {
    if (!document.getElementById('runs-note')) addRunsBar();
    openRecording(file);
  }

  // ---------------------------------------------------------------- what page.js asks

  function programArguments() {
    if (!source) return [];
    const args = ['--replay', '/recording.bvr', '--speed', initialSpeed()];
    const every = query.get('pictures-every');
    if (every !== null) args.push('--pictures-every', every);
    return args;
  }

  // The program has ended: the watch page says how; plain play keeps page.js's ended page,
  // with the last run still offered.
  function ended(status) {
    if (!source) {
      clearInterval(keptWatch);
      const bar = document.getElementById('runs-bar');
      if (bar && keptSeen > 0) bar.hidden = false;
      return false;
    }
    showPanel(verdictSentences(status), [
      button('watch-again', 'Watch again', () => window.location.reload()),
      button('play-yourself', 'Play it yourself', playYourself),
    ]);
    return true;
  }

  function start() {
    addStyle();
    acceptDrops();
    // A share link opened in a tab that already shows the page changes only the fragment, which
    // loads nothing by itself: the page starts again to watch it.
    window.addEventListener('hashchange', () => {
      if (window.location.hash.startsWith('#run=')) window.location.reload();
    });
    if (source) {
      addWatchBar();
    } else {
      addRunsBar();
      keptWatch = setInterval(watchKeptRuns, 250);
    }
  }

  return {
    watching: source !== null,
    programArguments,
    loadRecording,
    ended,
    start,
    noteError: (text) => { lastError = text; },
    shareLength: () => shareLength,
    LINK_LIMIT,
  };
})();
