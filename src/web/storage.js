// storage.js — the player's files in the browser's storage, and what the program needs before it
// starts (built into the program ahead of its own code).
//
// The top score and the log live in /save, an IndexedDB file system: read before the program
// starts, written back within a frame of every change to either file (a saved top score, a log
// line) and once more when the game ends. A browser that refuses the storage (a private window,
// storage switched off) still gets the folder, in memory only: the game plays with the default
// top score and keeps its files until the page closes. A replay gets no storage at all.

const SAVE_FOLDER = '/save';   // named to the program as XDG_DATA_HOME: it settles its files in it
let storageKept = false;    // /save is backed by the browser's storage
let storing = false;        // a write-back is under way
let storedState = '';       // the watched files as last written back

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL looks its canvas up by the name "#canvas"; ours is Module.canvas, whatever its id.
  specialHTMLTargets['#canvas'] = Module.canvas;
  if (Module.replayUrl) {
    fetchRecording(Module.replayUrl, Module.replayFile);
  } else {
    openStorage();
  }
});

function fetchRecording(url, file) {
  addRunDependency('recording');
  fetch(url)
    .then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    })
    .then((bytes) => FS.writeFile(file, new Uint8Array(bytes)))
    .catch((error) => console.warn(`briskvane: cannot fetch the recording ${url}: ${error.message}`))
    .finally(() => removeRunDependency('recording'));
}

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

// Which version of each file the program keeps in the storage is there: every file under
// SAVE_FOLDER with its node, time and size. The program alone names its files (the top score and
// the log, in its own folder), so the page watches whatever it finds.
function watchedState(folder = SAVE_FOLDER) {
  let names;
  try {
    names = FS.readdir(folder).filter((name) => name !== '.' && name !== '..').sort();
  } catch (error) {
    return '-';
  }
  return names.map((name) => {
    const path = `${folder}/${name}`;
    const info = FS.stat(path);
    if (FS.isDir(info.mode)) return `${name}/(${watchedState(path)})`;
    return `${name}:${info.ino}:${info.mtime.getTime()}:${info.size}`;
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

// The program has ended (EXIT on the title, or a replay's end): the files are written back
// before the page says so.
Module.onExit = function () {
  const ended = () => Module.onEnded && Module.onEnded();
  if (storing) setTimeout(() => Module.onExit(), 50);
  else writeBack(ended);
};
