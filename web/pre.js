// Runs in the page before the game starts.
// - The save folder lives in the browser's storage (IndexedDB), read back
//   before main and written after every save (vevoPersist).
// - The game's log lines reach the console by their level.
// - The address's "arg" parameters are the game's command line
//   (index.html?arg=--debug&arg=--screen&arg=3).
// - The sound starts at the first touch, click or key that the browser
//   counts as the player's.
Module['arguments'] = new URLSearchParams(location.search).getAll('arg');

Module['printErr'] = function (text) {
  if (text.startsWith('[error]')) console.error(text);
  else if (text.startsWith('[warning]')) console.warn(text);
  else console.log(text);
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game keeps its save in $XDG_DATA_HOME/vevo; nothing else is kept.
  ENV['XDG_DATA_HOME'] = '/save';
  ENV['XDG_CACHE_HOME'] = '/tmp/cache';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('vevo-save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('The saved game could not be read from the browser: ' + error);
    removeRunDependency('vevo-save');
  });
});

// One write to the browser's storage at a time; a save asked for meanwhile
// is written right after. IndexedDB writes each changed file in one go.
// vevoStored counts the writes finished with nothing left to write.
Module['vevoStored'] = 0;
Module['vevoPersist'] = (function () {
  var writing = false;
  var again = false;
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('The game could not be saved in the browser: ' + error);
      writing = false;
      if (again) {
        again = false;
        write();
      } else if (!error) {
        Module['vevoStored']++;
      }
    });
  }
  return function () {
    if (writing) again = true;
    else write();
  };
})();

// The browser lets a page's sound start only inside a gesture it counts as
// the player's: a touch's end, a click, a key, not a touch's start. SDL
// cancels touches, so no click follows one: every kind is listened for, each
// time, until the sound runs (the sound device opens after the first frame,
// so an early tap may find nothing to start yet).
(function () {
  var kinds = ['pointerup', 'touchend', 'click', 'keydown'];
  function context() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }
  function stop() {
    kinds.forEach(function (kind) { window.removeEventListener(kind, unlock, true); });
  }
  function unlock() {
    var audio = context();
    if (!audio) return;
    if (audio.state === 'running') {
      stop();
      return;
    }
    audio.resume().then(function () {
      if (audio.state === 'running') stop();
    }, function () {});
  }
  kinds.forEach(function (kind) {
    window.addEventListener(kind, unlock, { capture: true, passive: true });
  });
})();
