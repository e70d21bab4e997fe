// The page around the game: starts the program, shows the pictures' progress, offers full screen and a way out
// of a game by touch, shows the numbers beside a small picture, keeps the game's keys from the browser while
// the canvas has the focus, says the game's words to a screen reader, asks before a game on the table is
// lost, says how the game ended, and has the service worker keep the game offline.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const loadingText = document.getElementById('loading-text');
  const fullscreen = document.getElementById('fullscreen');
  const leave = document.getElementById('leave');
  const band = document.getElementById('band');
  const bandTries = document.getElementById('band-tries');
  const bandSeconds = document.getElementById('band-seconds');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const endedLine = document.getElementById('ended-line');
  const restart = document.getElementById('restart');
  const said = document.getElementById('said');
  let running = false;
  let over = false;
  // What the game last said it has come to (the game's PlaySummary).
  let play = { inGame: false, cardsOnTable: false, questionShown: false, tries: 0, seconds: 0 };

  // Each of the game's words a new line of the live region, so that the same words twice are said twice; the
  // last few stay.
  const keptLines = 8;
  function announce(text) {
    const line = document.createElement('p');
    line.textContent = text;
    said.appendChild(line);
    while (said.childElementCount > keptLines) said.firstElementChild.remove();
  }

  function webGlOffered() {
    const probe = document.createElement('canvas');
    return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
  }

  // What the player reads when the game stopped on a failure: what happened and what to do about it.
  function failureWords(line) {
    if (/could not be loaded|NetworkError|fetch|cimerpar\.(js|wasm|data)/i.test(line)) {
      return 'A játék egyik fájlja nem töltődött be. Töltsd be újra az oldalt.';
    }
    if (/OpenGL context|WebGL/i.test(line) || !webGlOffered()) {
      return 'Ez a böngésző nem rajzol WebGL-lel, ezért a játék nem tud elindulni. Próbáld meg egy másik ' +
        'böngészőben, vagy kapcsold be a böngésző beállításaiban a hardveres gyorsítást.';
    }
    return 'A játék hibával leállt. Indítsd el újra.';
  }

  // The game's end, or what stopped it: the player's words on the page and to a screen reader, the
  // technical line beneath them and in the console.
  function showEnd(status, line) {
    if (over) return;
    over = true;
    running = false;
    loading.hidden = true;
    fullscreen.hidden = true;
    leave.hidden = true;
    band.hidden = true;
    canvas.hidden = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    const words = line ? failureWords(line) : 'A játék véget ért.';
    if (line) {
      console.error(line);
    } else {
      console.log('cimerpar: the game ended with status ' + status);
    }
    endedText.textContent = words;
    endedLine.textContent = line;
    endedLine.hidden = !line;
    ended.dataset.status = String(status);
    ended.hidden = false;
    announce(words);
    restart.focus();
  }

  // The strip's words are 9 of the picture's 768 rows high; under 9 CSS pixels they are hard to read.
  const picture = { width: 1024, height: 768, stripWords: 9 };
  const readable = 9;

  // The tries and seconds in the band beside the strip where the picture shows too small to read it, only
  // where they fit there whole: never over the picture, and nothing on a 4:3 page, which has no band.
  function showBand() {
    band.hidden = true;
    const width = window.innerWidth;
    const height = window.innerHeight;
    const scale = Math.min(width / picture.width, height / picture.height);
    if (over || !play.inGame || picture.stripWords * scale >= readable) return;
    bandTries.textContent = 'Próbák: ' + play.tries;
    bandSeconds.textContent = 'Idő: ' + play.seconds + ' mp';
    if (width * picture.height > height * picture.width) {
      const pictureRight = Math.ceil((width + picture.width * scale) / 2);
      Object.assign(band.style, { left: pictureRight + 'px', right: '0', top: '0', height: '' });
    } else {
      const pictureTop = Math.floor((height - picture.height * scale) / 2);
      Object.assign(band.style, { left: '0', right: '0', top: '0', height: pictureTop + 'px' });
    }
    band.hidden = false;
    if (band.scrollWidth > band.clientWidth || band.scrollHeight > band.clientHeight) band.hidden = true;
  }

  // The leave control is the game's Esc, offered only where Esc would open the leave question.
  function showPlay(summary) {
    play = summary;
    const offered = !over && play.inGame && !play.questionShown;
    if (!offered && document.activeElement === leave) canvas.focus();
    leave.hidden = !offered;
    showBand();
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
  let escapeAsked = false;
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
    onAnnounce: announce,
    onShowPlay: showPlay,
    // Keys count only while the canvas has the focus: a key on the page's controls is theirs.
    keysFocused: () => document.activeElement === canvas,
    takeEscape: () => {
      const asked = escapeAsked;
      escapeAsked = false;
      return asked;
    },
    onAbort: (what) => showEnd(1, 'cimerpar: ' + (what || 'the program stopped')),
  });
  window.addEventListener('error', (event) => {
    if (!over) showEnd(1, 'cimerpar: ' + (event.message || 'a file of the game could not be loaded'));
  });

  // While the canvas has the focus, the game's keys and the keys that scroll stay with it: no scrolling, no
  // find-as-you-type. Keys with Ctrl, Alt or the system key stay the browser's (SDL keeps Ctrl with + and -
  // from zooming).
  const scrollKeys = new Set([' ', 'Enter', 'PageUp', 'PageDown', 'Home', 'End', 'ArrowUp', 'ArrowDown',
    'ArrowLeft', 'ArrowRight', 'Escape']);
  window.addEventListener('keydown', (event) => {
    if (!running || event.target !== canvas || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key.length === 1 || scrollKeys.has(event.key)) event.preventDefault();
  });
  // Tab is the browser's, so the keyboard is never kept in the canvas: stopped on its way, before SDL's
  // handler on the canvas, which keeps every key it reads from the browser.
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Tab' && event.target === canvas) event.stopPropagation();
  }, true);
  // A click or a tap on the picture gives the canvas the keyboard focus, which SDL's handlers would keep
  // from it.
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));
  window.addEventListener('resize', showBand);
  // Closing or leaving the page would lose the game on the table: the browser asks first.
  window.addEventListener('beforeunload', (event) => {
    if (over || !play.cardsOnTable) return;
    event.preventDefault();
    event.returnValue = '';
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
  // The same Esc press the game reads from the keyboard, held for the next frame; the keys go back to the game.
  leave.addEventListener('click', () => {
    escapeAsked = true;
    canvas.focus({ preventScroll: true });
  });
  restart.addEventListener('click', () => location.reload());

  const program = document.createElement('script');
  program.src = 'cimerpar.js';
  program.onerror = () => showEnd(1, 'cimerpar: cimerpar.js could not be loaded');
  document.body.appendChild(program);
})();
