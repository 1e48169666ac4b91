// Mounts the browser's persistent storage (IndexedDB) as the game's data folder and reads it back
// before the game starts. Without IndexedDB (some private windows, or storage refused) the folder
// stays in memory and the page says, on screen and in the console, that progress will not outlast it.
//
// One tab owns the storage at a time, through a lock of the browser's that lasts as long as the tab:
// the others play without writing (the game says so on screen), and the first of them to be given
// the lock once the owner has closed starts again, so it takes over from the progress the owner left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  Module.persistentData = { copying: false, again: false, copies: 0, owner: true };
  addRunDependency('persistent-data');
  var readBack = function() {
    FS.syncfs(true, function(error) {
      if (error) {
        Module.persistentData = null;
        err('[warning] storage: this browser keeps no progress for the page (' + error + '); it lasts until the page closes');
        if (Module.showNotice) Module.showNotice('This browser refuses the page its storage: progress lasts only until the page closes.');
      }
      removeRunDependency('persistent-data');
    });
  };
  var kLockName = 'storage:/data';
  if (!navigator.locks) {
    readBack();
    return;
  }
  navigator.locks.request(kLockName, { ifAvailable: true }, function(lock) {
    if (lock) {
      readBack();
      return new Promise(function() {}); // held until the tab goes
    }
    Module.persistentData.owner = false;
    err('[warning] storage: the game is open in another tab, which keeps the progress; this tab saves nothing until that one closes');
    readBack();
    navigator.locks.request(kLockName, function() { location.reload(); });
  });
});
