// storage.js — the player's files in the browser's storage, and what the program needs before it
// starts (built into the program ahead of its own code).
//
// The top score and the log live in /save, an IndexedDB file system: read before the program
// starts, written back within a frame of every change to either file (a saved top score, a log
// line) and once more when the game ends. A browser that refuses the storage (a private window,
// storage switched off) still gets the folder, in memory only: the game plays with the default
// top score and keeps its files until the page closes. A replay gets no storage at all: its
// recording is all it reads (runs.js brings it).

const SAVE_FOLDER = '/save';
const WATCHED_FILES = ['/save/briskvane/user.dat', '/save/briskvane/__LOG.txt'];
let storageKept = false;    // /save is backed by the browser's storage
let storing = false;        // a write-back is under way
let storedState = '';       // the watched files as last written back

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL looks its canvas up by the name "#canvas"; ours is Module.canvas, whatever its id.
  specialHTMLTargets['#canvas'] = Module.canvas;
  if (Module.watching) {
    Module.loadRecording(Module.replayFile);
  } else {
    openStorage();
  }
});

function openStorage() {
  FS.mkdir(SAVE_FOLDER);
  ENV['XDG_DATA_HOME'] = SAVE_FOLDER;
  try {
    FS.mount(IDBFS, {}, SAVE_FOLDER);
  } catch (error) {
    console.log(`briskvane: no stored files in this browser (${error.message}); playing without`);
    return;
  }
  addRunDependency('storage');
  FS.syncfs(true, (error) => {
    if (error) {
      console.log('briskvane: the browser keeps no files for this page; the top score lasts until it closes');
    } else {
      storageKept = true;
      storedState = watchedState();
      requestAnimationFrame(watchFiles);
    }
    removeRunDependency('storage');
  });
}

// Which version of each watched file is there: its node, time and size.
function watchedState() {
  return WATCHED_FILES.map((path) => {
    try {
      const info = FS.stat(path);
      return `${info.ino}:${info.mtime.getTime()}:${info.size}`;
    } catch (error) {
      return '-';
    }
  }).join(' ');
}

function writeBack(done) {
  const state = watchedState();
  if (!storageKept || storing || state === storedState) {
    if (done) done();
    return;
  }
  storing = true;
  FS.syncfs(false, (error) => {
    storing = false;
    if (error) console.log('briskvane: the browser did not keep the latest files');
    else storedState = state;
    if (done) done();
  });
}

function watchFiles() {
  writeBack();
  requestAnimationFrame(watchFiles);
}

// The program ends with exit() inside a frame that the browser resumed from a promise, so the
// end arrives as that promise's rejection with ExitStatus: the program's end, not a fault.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason instanceof ExitStatus) event.preventDefault();
});

// The program has ended (EXIT on the title, or a replay's end): the files are written back
// before the page says so.
Module.onExit = function (status) {
  const ended = () => Module.onEnded && Module.onEnded(status);
  if (storing) setTimeout(() => Module.onExit(status), 50);
  else writeBack(ended);
};
