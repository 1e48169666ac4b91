#pragma once

namespace Engine {

// The data folder of a page is the browser's persistent storage (IndexedDB), mounted and read
// back before the game starts (persistent-data.js). Files written there live in memory until
// copied back, so every flushed write is followed by a copy: closing the tab then loses nothing
// the desktop game would keep.
class BrowserStorage {
public:
    static void PersistAfterEachWrite();
    static void StopPersisting();
};

} // namespace Engine
