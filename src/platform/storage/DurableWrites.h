#pragma once

#include <functional>

namespace Engine {

// What to do each time a file has been replaced and flushed to disk. The browser's file system
// lives in memory and reaches the browser's persistent storage only when asked, so its platform
// asks here; elsewhere the disk itself is the persistent storage and nothing is set.
class DurableWrites {
public:
    // Null removes the handler.
    static void SetHandler(std::function<void()> handler);
    static void Notify();
};

} // namespace Engine
