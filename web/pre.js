// Runs inside the game's JavaScript before it starts (emscripten --pre-js).
Module.preRun = [].concat(Module.preRun || []);
if (typeof window === 'undefined') {
  // Under node the game sees the real environment, as the native binary does (TANKER_CONTENT,
  // SDL_AUDIODRIVER, ...).
  Module.preRun.push(function () { Object.assign(ENV, process.env); });
} else {
  // In a page the save folder is kept in the browser's storage (IndexedDB): read back before the
  // game starts, written after every save point (which the game counts as done only once the
  // write is). The page reports the end of a run only once every write has reached the storage.
  var tankerSavesPending = 0;
  var tankerSaveWaiters = [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('tanker-save');
    FS.syncfs(true, function (err) {
      if (err) Module.printErr('Cannot read the saved progress from browser storage: ' + err);
      removeRunDependency('tanker-save');
    });
  });
  // The game counts a save point as done only once this copy is: it is told how each one ended.
  Module.tankerSyncSave = function () {
    tankerSavesPending++;
    FS.syncfs(false, function (err) {
      var why = err ? String((err && (err.message || err.name)) || err) : '';
      if (err) Module.printErr('Cannot write the saved progress to browser storage: ' + why);
      try {
        Module.ccall('tanker_storage_copied', null, ['number', 'string'], [err ? 0 : 1, why]);
      } catch (e) {} // the run is over
      if (--tankerSavesPending === 0) tankerSaveWaiters.splice(0).forEach(function (f) { f(); });
    });
  };
  Module.tankerSaved = function () {
    return new Promise(function (resolve) {
      if (tankerSavesPending === 0) resolve(); else tankerSaveWaiters.push(resolve);
    });
  };
}
