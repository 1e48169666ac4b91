/*
 * Keeps one handler for the whole process, created on first use; Notify calls it directly, or does
 * nothing without one.
 */
#include "platform/storage/DurableWrites.h"

#include <utility>

namespace Engine {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void DurableWrites::SetHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

void DurableWrites::Notify() {
    if (Handler()) Handler()();
}

} // namespace Engine
