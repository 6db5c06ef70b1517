// Mounts the game's data folder (preferences, logs, analytics) on the browser's IndexedDB and loads it
// before main() runs; BrowserStorage copies it back after writes. Linked with --pre-js and -lidbfs.js.
// A failed load is remembered, so that the game never copies an empty folder over the kept one.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  var folder = {path: '/data', loaded: false, error: ''};
  Module['kaloDataFolder'] = folder;
  addRunDependency('kalo-data-folder');
  var done = function(error) {
    if (error) {
      folder.error = 'the data folder could not be loaded from the browser (' +
          (error.message || String(error)) + ')';
      console.warn('kalogame: ' + folder.error);
    } else {
      folder.loaded = true;
    }
    removeRunDependency('kalo-data-folder');
  };
  try {
    FS.mkdir(folder.path);
    // Without IndexedDB (some private windows) mounting IDBFS would abort the program; the folder then
    // lives in memory for the visit.
    if (typeof indexedDB == 'undefined' || !indexedDB) {
      done(new Error('this browser gives the page no IndexedDB'));
      return;
    }
    FS.mount(IDBFS, {}, folder.path);
    FS.syncfs(true, done);
  } catch (error) {
    done(error);
  }
});
