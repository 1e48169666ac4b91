/*
 * Looks slots up by scanning name and index together; killing or playing an unknown slot adds an
 * empty entry for it, while reading one leaves the set as it is.
 */
#include "ui/framework/TweenSet.h"

#include <algorithm>

namespace Kestro::UI {

void TweenSet::Kill(Slot slot, bool complete) {
    Find(slot).Kill(complete);
}

void TweenSet::KillAll() {
    for (Entry& entry : m_entries)
        entry.tween.Kill();
}

Engine::Tween TweenSet::Get(Slot slot) const {
    // The browser build's library has no ranges algorithms.
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.Is(slot); });
    return found != m_entries.end() ? found->tween : Engine::Tween();
}

Engine::Tween& TweenSet::Find(Slot slot) {
    for (Entry& entry : m_entries)
        if (entry.Is(slot)) return entry.tween;
    // Adding an entry can move the others, so a returned reference holds only until the next new
    // slot.
    return m_entries.emplace_back(Entry{std::string(slot.name), slot.index, {}}).tween;
}

} // namespace Kestro::UI
