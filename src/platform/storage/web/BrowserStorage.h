#pragma once

namespace Engine {

// The data folder of a page is the browser's persistent storage (IndexedDB), mounted and read
// back before the game starts (persistent-data.js). Files written there live in memory until
// copied back, so every flushed write is followed by a copy: closing the tab then loses nothing
// the desktop game would keep.
//
// One tab at a time owns the storage (a lock of the browser's, taken before the game starts); a tab
// that does not own it plays without writing, and reloads to take over once the owner has closed.
class BrowserStorage {
public:
    // Copies after each write, and makes the data directory ask whether this tab owns the storage.
    static void PersistAfterEachWrite();
    static void StopPersisting();
    // True for the tab that owns the storage, and where the page keeps nothing (no storage to share).
    static bool OwnedByThisPage();
};

} // namespace Engine
