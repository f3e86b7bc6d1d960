// The page's saved files. The game's data directory lives in a folder that IndexedDB backs: it is read
// back before main runs, and written back in batches a moment after the game writes, and whenever the
// page is hidden (a closed or switched tab may never get another chance).
(function () {
  var SAVES = '/saves';
  var BATCH_MS = 1000;

  // Names, sizes and modification times of every file under the folder: it changes when a file does.
  function snapshot(path) {
    var parts = [];
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      var stat = FS.stat(child);
      if (FS.isDir(stat.mode)) parts.push(snapshot(child));
      else parts.push(child + ':' + stat.size + ':' + stat.mtime.getTime());
    });
    return parts.join('|');
  }

  function startFlushing() {
    var flushed = snapshot(SAVES);
    var busy = false;
    var pending = false;
    function flush(always) {
      if (busy) {
        pending = true;
        return;
      }
      var now = snapshot(SAVES);
      if (!always && now === flushed) return;
      busy = true;
      FS.syncfs(false, function (error) {
        busy = false;
        if (error) console.warn('rebound: saving to IndexedDB failed:', error);
        else flushed = now;
        if (pending) {
          pending = false;
          flush(false);
        }
      });
    }
    setInterval(function () { flush(false); }, BATCH_MS);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') flush(true);
    });
    window.addEventListener('pagehide', function () { flush(true); });
    Module.flushSaves = function () { flush(true); };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVES);
    FS.mount(IDBFS, {}, SAVES);
    // The game puts its data directory under XDG_DATA_HOME.
    ENV.XDG_DATA_HOME = SAVES;
    addRunDependency('saves');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (some private windows) the game still runs; its progress lasts the visit.
      if (error) console.warn('rebound: saved progress could not be read:', error);
      removeRunDependency('saves');
      startFlushing();
    });
  });
})();
