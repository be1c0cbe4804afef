// The page around the game: checks the browser, loads the game with a progress bar, keeps the save in
// IndexedDB, hands exports out as downloads and takes imports from a chosen file, and opens the console.
'use strict';

const SAVE_FOLDER = '/save';
const DOCUMENTS = '/documents';
// The page's own words follow the browser's language, as the game's do at its first start.
const PAGE_TEXTS = {
  ko: {
    title: '반죽 공장',
    loading: '불러오는 중…',
    importLabel: '저장 파일 가져오기',
    importNote: ' 설정의 불러오기를 누르면 이 파일로 바뀝니다.',
    threads: 'SharedArrayBuffer(스레드)',
    storage: 'IndexedDB(저장)',
    canvas: '캔버스',
    missing: (list) => '이 브라우저에는 게임에 필요한 기능이 없습니다: ' + list +
      '. 최신 Chrome, Edge, Firefox 또는 Safari로 열어 주세요.',
    aborted: (what) => '게임을 실행하지 못했습니다. 페이지를 새로 고쳐 보세요. (' + what + ')',
    unreachable: '게임 파일을 받지 못했습니다. 연결을 확인하고 페이지를 새로 고쳐 보세요.',
  },
  en: {
    title: 'Dough Factory',
    loading: 'Loading…',
    importLabel: 'Choose a save file',
    importNote: ' Press Import in Setup to switch to this file.',
    threads: 'SharedArrayBuffer (threads)',
    storage: 'IndexedDB (saving)',
    canvas: 'canvas',
    missing: (list) => 'This browser lacks what the game needs: ' + list +
      '. Please open it in a recent Chrome, Edge, Firefox or Safari.',
    aborted: (what) => 'The game could not start. Please reload the page. (' + what + ')',
    unreachable: 'The game files could not be fetched. Check the connection and reload the page.',
  },
};
const PAGE_LANGUAGE = /^en/i.test((navigator.languages && navigator.languages[0]) || navigator.language || '')
  ? 'en' : 'ko';
const WORDS = PAGE_TEXTS[PAGE_LANGUAGE];
const statusText = document.getElementById('status');
const progressBar = document.getElementById('progress');

// Settles once the page shows the game's first frame or a problem; a script driving the page waits on it.
let settleStart;
const started = new Promise((resolve) => { settleStart = resolve; });
// Each takes the path of the next file chosen for import.
const chosenWaiters = [];

function showProblem(text) {
  const problem = document.getElementById('problem');
  problem.textContent = text;
  problem.hidden = false;
  document.getElementById('loading').hidden = true;
  settleStart();
}

// What the game needs of the browser, in the words the player sees.
function missingFeatures() {
  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated) missing.push(WORDS.threads);
  if (!self.indexedDB) missing.push(WORDS.storage);
  if (!document.createElement('canvas').getContext('2d')) missing.push(WORDS.canvas);
  return missing;
}

// The save folder is written to IndexedDB after every change the game makes to it: a commit's writes,
// a replaced file, a removed file. The writes of one frame go out together once the frame is done.
//
// The game runs on this thread (the browser's frame callback and the console call into it), and every
// commit is begun and finished inside one such call, so the copy, which runs in tasks of its own, finds
// no commit half done. The save keeps its rollback journal in memory, so the file alone must be whole
// when copied: SQLite syncs a file after the last write of each commit, and a file written since its
// last sync is only ever seen after the game stopped in the middle of a commit. That state is never
// copied; IndexedDB keeps the last whole one.
const persistence = { dirty: false, syncing: false, waiters: [], unsynced: new Set() };

function persistSoon() {
  if (persistence.dirty) return;
  persistence.dirty = true;
  setTimeout(persistNow, 0);
}

function settle(ok) {
  persistence.waiters.splice(0).forEach((resolve) => resolve(ok));
}

function persistNow() {
  if (persistence.syncing) return;
  persistence.dirty = false;
  // The file's sync, or its removal, asks again.
  if (persistence.unsynced.size > 0) {
    console.error('the save is between the writes of a commit; IndexedDB keeps its last whole copy');
    settle(false);
    return;
  }
  persistence.syncing = true;
  FS.syncfs(false, (error) => {
    persistence.syncing = false;
    if (error) console.error('the save could not be written to IndexedDB', error);
    if (persistence.dirty) {
      persistNow();
      return;
    }
    settle(!error);
  });
}

function inSaveFolder(path) {
  return typeof path === 'string' && (path === SAVE_FOLDER || path.startsWith(SAVE_FOLDER + '/'));
}

function streamPath(fd) {
  const stream = FS.getStream(fd);
  return stream && stream.path;
}

// Runs `change` on FS[name] calls that touch the save folder: before the call when `first` (a write
// that throws halfway still counts), else after it (a removal or rename that failed changed nothing).
function watch(name, pathOf, change, first) {
  const original = FS[name];
  FS[name] = function (...args) {
    const path = pathOf(args);
    const watched = inSaveFolder(path);
    if (watched && first) change(path, args);
    const result = original.apply(this, args);
    if (watched) {
      if (!first) change(path, args);
      persistSoon();
    }
    return result;
  };
}

function watchSaveFolder() {
  const { unsynced } = persistence;
  const written = (path) => unsynced.add(path);
  watch('write', (args) => args[0] && args[0].path, written, true);
  watch('ftruncate', (args) => streamPath(args[0]), written, true);
  watch('truncate', (args) => args[0], written, true);
  watch('unlink', (args) => args[0], (path) => unsynced.delete(path), false);
  // The file moved in takes its mark with it, and whatever stood under that name is gone.
  watch('rename', (args) => args[1], (path, args) => {
    if (unsynced.delete(args[0])) unsynced.add(path);
    else unsynced.delete(path);
  }, false);
  // The runtime's file streams have no sync of their own (their data is in memory already); this one
  // marks the file whole again.
  const streams = MEMFS.ops_table.file.stream;
  const originalSync = streams.fsync;
  streams.fsync = function (stream) {
    if (inSaveFolder(stream.path) && unsynced.delete(stream.path)) persistSoon();
    return originalSync ? originalSync.call(this, stream) : 0;
  };
}

function mountSaveFolder() {
  ENV.DOUGHFACTORY_ASSETS = '/assets';
  ENV.XDG_DOCUMENTS_DIR = DOCUMENTS;
  FS.mkdir(SAVE_FOLDER);
  FS.mount(IDBFS, {}, SAVE_FOLDER);
  FS.mkdir(DOCUMENTS);
  addRunDependency('save-folder');
  FS.syncfs(true, (error) => {
    if (error) console.error('the save could not be read from IndexedDB', error);
    watchSaveFolder();
    removeRunDependency('save-folder');
  });
}

function offerDownload(path) {
  const data = FS.readFile(path);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
  link.download = path.substring(path.lastIndexOf('/') + 1);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// A chosen file lands in the documents folder as the newest copy, which the game's own import then offers.
function importChosenFile(file) {
  const note = document.getElementById('tools-note');
  return file.arrayBuffer().then((buffer) => {
    const name = /^doughfactory-save-[^/]*\.db$/.test(file.name) ? file.name : 'doughfactory-save-imported.db';
    const path = DOCUMENTS + '/' + name;
    FS.writeFile(path, new Uint8Array(buffer));
    note.textContent = WORDS.importNote;
    window.doughfactory.chosenImport = path;
    chosenWaiters.splice(0).forEach((resolve) => resolve(path));
    return path;
  });
}

// Browsers let a page play sound and ask to notify only after the player's first gesture.
function onFirstGesture() {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
  if (self.Notification && Notification.permission === 'default') Notification.requestPermission();
}

// The back button of a phone's browser goes back in the history: it is kept one step deep and becomes Escape.
function backKeyAsEscape() {
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ game: true }, '');
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
    }
  });
}

function setProgress(text) {
  const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  if (match) progressBar.style.width = Math.min(100, (100 * Number(match[1])) / Number(match[2])) + '%';
  if (text) statusText.textContent = WORDS.loading;
}

window.doughfactory = {
  // One console line in, its JSON answer out, as the headless game's --console answers.
  console(line) {
    const answer = Module.ccall('df_console', 'number', ['string'], [String(line)]);
    const text = UTF8ToString(answer);
    Module._free(answer);
    return text;
  },
  // Resolves true once every change to the save so far is in IndexedDB, false when a copy failed or a
  // file of the folder is written and not yet synced (the folder is not copied then).
  saved() {
    if (persistence.unsynced.size > 0) return Promise.resolve(false);
    if (!persistence.dirty && !persistence.syncing) return Promise.resolve(true);
    return new Promise((resolve) => persistence.waiters.push(resolve));
  },
  importFile: importChosenFile,
  started,
  // Resolves with the path of the file chosen for import, once it is another than `before`.
  chosenAfter(before) {
    const chosen = window.doughfactory.chosenImport;
    if (chosen && chosen !== before) return Promise.resolve(chosen);
    return new Promise((resolve) => chosenWaiters.push(resolve));
  },
  firstFrameMs: null,
  chosenImport: null,
};

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--time-service', location.origin, '--save', SAVE_FOLDER + '/save.db'],
  preRun: [mountSaveFolder],
  setStatus: setProgress,
  offerDownload,
  postMainLoop() {
    if (window.doughfactory.firstFrameMs !== null) return;
    window.doughfactory.firstFrameMs = performance.now();
    document.getElementById('loading').hidden = true;
    document.getElementById('tools').hidden = false;
    document.body.classList.add('playing');
    settleStart();
    // The canvas just got shorter by the tools strip: the game is told as by any resize.
    window.dispatchEvent(new Event('resize'));
  },
  onAbort(what) {
    showProblem(WORDS.aborted(what));
  },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

function showPageWords() {
  document.documentElement.lang = PAGE_LANGUAGE;
  document.title = WORDS.title;
  statusText.textContent = WORDS.loading;
  document.getElementById('import-label').textContent = WORDS.importLabel;
}

(function start() {
  showPageWords();
  const missing = missingFeatures();
  if (missing.length > 0) {
    showProblem(WORDS.missing(missing.join(', ')));
    return;
  }
  document.getElementById('import-file').addEventListener('change', (event) => {
    if (event.target.files.length > 0) importChosenFile(event.target.files[0]);
    event.target.value = '';
  });
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, onFirstGesture, { once: true, capture: true });
  }
  window.addEventListener('pagehide', persistNow);
  document.addEventListener('visibilitychange', () => { if (document.hidden) persistNow(); });
  backKeyAsEscape();
  const script = document.createElement('script');
  script.src = 'doughfactory.js';
  script.onerror = () => showProblem(WORDS.unreachable);
  document.body.appendChild(script);
})();
