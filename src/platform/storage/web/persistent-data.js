// Mounts the browser's persistent storage (IndexedDB) as the game's data folder and reads it back
// before the game starts. Without IndexedDB (some private windows, or storage refused) the folder
// stays in memory and the page says, on screen and in the console, that progress will not outlast it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  Module.persistentData = { copying: false, again: false, copies: 0 };
  addRunDependency('persistent-data');
  FS.syncfs(true, function(error) {
    if (error) {
      Module.persistentData = null;
      err('[warning] storage: this browser keeps no progress for the page (' + error + '); it lasts until the page closes');
      if (Module.showNotice) Module.showNotice('This browser refuses the page its storage: progress lasts only until the page closes.');
    }
    removeRunDependency('persistent-data');
  });
});
