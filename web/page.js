// The page around the game: starts the program, shows the pictures' progress, offers full screen, keeps the
// game's keys from the browser, says how the game ended, and has the service worker keep the game offline.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const loadingText = document.getElementById('loading-text');
  const fullscreen = document.getElementById('fullscreen');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  let running = false;
  let over = false;

  // The game's end, or the line of whatever stopped it, on the page and in the console.
  function showEnd(status, line) {
    if (over) return;
    over = true;
    running = false;
    loading.hidden = true;
    fullscreen.hidden = true;
    canvas.hidden = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    if (line) {
      console.error(line);
      endedText.textContent = 'A játék hibával leállt: ' + line;
    } else {
      console.log('cimerpar: the game ended with status ' + status);
      endedText.textContent = 'A játéknak vége (állapot: ' + status + ').';
    }
    ended.dataset.status = String(status);
    ended.hidden = false;
    document.getElementById('restart').focus();
  }

  // "Downloading data... (done/total)" as Emscripten reports the pictures' download.
  function setStatus(text) {
    const counts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (counts && Number(counts[2]) > 0) {
      progress.value = Number(counts[1]) / Number(counts[2]);
      loadingText.textContent = 'Képek betöltése… ' + Math.round(progress.value * 100) + '%';
    }
  }

  // The first drawn frame hides the progress and marks the start-up's end for measurements.
  function firstFrame() {
    performance.mark('cimerpar-first-frame');
    loading.hidden = true;
    fullscreen.hidden = !document.fullscreenEnabled;
    running = true;
    canvas.focus();
    keepOffline();
  }

  // The service worker fills its cache once the game runs: on a first visit, earlier, it would fetch every
  // file a second time beside the page's own fetches. Then the browser's copies are current, and a host
  // answers "not modified".
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('cimerpar: no offline copy: ' + error);
    });
  }

  const params = new URLSearchParams(location.search);
  // A test may have set hooks before the page ran: they are kept.
  const Module = (window.Module = window.Module || {});
  const afterFrame = Module.postMainLoop;
  let frames = 0;
  Object.assign(Module, {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: setStatus,
    // ?gl=es2 (or es3) forces a path, as CIMERPAR_GL does on the desktop; the path line then goes to the
    // console.
    preRun: [
      () => {
        const path = params.get('gl');
        if (path) ENV.CIMERPAR_GL = path;
      },
    ],
    postMainLoop: () => {
      if (++frames === 1) firstFrame();
      if (afterFrame) afterFrame();
    },
    onGameEnded: showEnd,
    onAbort: (what) => showEnd(1, 'cimerpar: ' + (what || 'the program stopped')),
  });
  window.addEventListener('error', (event) => {
    if (!over) showEnd(1, 'cimerpar: ' + (event.message || 'a file of the game could not be loaded'));
  });

  // While the game runs, its keys and the keys that scroll stay with it: no scrolling, no find-as-you-type.
  // Keys with Ctrl, Alt or the system key stay the browser's (SDL keeps Ctrl with + and - from zooming).
  const scrollKeys = new Set([' ', 'PageUp', 'PageDown', 'Home', 'End', 'ArrowUp', 'ArrowDown',
    'ArrowLeft', 'ArrowRight', 'Escape']);
  window.addEventListener('keydown', (event) => {
    if (!running || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key.length === 1 || scrollKeys.has(event.key)) event.preventDefault();
  });
  // Ctrl with the wheel zooms the page wherever the canvas does not take it first.
  window.addEventListener('wheel', (event) => {
    if (running) event.preventDefault();
  }, { passive: false });

  // A browser allows full screen only on a gesture, so it is this button's click.
  fullscreen.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
    canvas.focus();
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());

  const program = document.createElement('script');
  program.src = 'cimerpar.js';
  program.onerror = () => showEnd(1, 'cimerpar: cimerpar.js could not be loaded');
  document.body.appendChild(program);
})();
