/*
 * Connects flushed writes to the copy that carries the data folder from memory into the browser's
 * storage, and lets the data directory ask whether this page owns that storage. The copying state
 * lives in Module.persistentData on the JavaScript side.
 */
#include "platform/storage/web/BrowserStorage.h"

#include "platform/storage/DataDirectory.h"
#include "platform/storage/DurableWrites.h"

#include <emscripten.h>

namespace Engine {

namespace {
// One copy runs at a time; writes during it ask for one more, which then takes them all.
EM_JS(void, CopyDataFolderToBrowserStorage, (), {
    if (!Module.persistentData || !Module.persistentData.owner) return;
    var state = Module.persistentData;
    if (state.copying) {
        // A flag, not a count: three writes during one copy lead to one further copy.
        state.again = true;
        return;
    }
    state.copying = true;
    var copy = function() {
        // `false` selects the direction from memory to persistent storage; `true` would load the
        // stored files over those in memory.
        FS.syncfs(
            false, function(error) {
                if (error) err('[error] storage: the progress could not be kept in the browser: ' + error);
                if (state.again) {
                    state.again = false;
                    copy();
                    return;
                }
                state.copying = false;
                state.copies++;
                if (Module.onDataPersisted) Module.onDataPersisted(state.copies);
            });
    };
    copy();
});

// The condition reads as (!persistentData || owner) ? 1 : 0.
EM_JS(int, PageOwnsStorage, (), { return !Module.persistentData || Module.persistentData.owner ? 1 : 0; });
} // namespace

bool BrowserStorage::OwnedByThisPage() {
    return PageOwnsStorage() != 0;
}

void BrowserStorage::PersistAfterEachWrite() {
    DurableWrites::SetHandler([] { CopyDataFolderToBrowserStorage(); });
    DataDirectory::SetStorageOwnerCheck(&BrowserStorage::OwnedByThisPage);
}

// A copy already under way still finishes, along with the repeat it may have been asked for.
void BrowserStorage::StopPersisting() {
    DurableWrites::SetHandler(nullptr);
    DataDirectory::SetStorageOwnerCheck(nullptr);
}

} // namespace Engine
