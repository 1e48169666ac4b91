#pragma once

#include "platform/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestro::UI {

// The tweens one owner plays, each under a name: a tween started under a name kills the one playing
// there, and every tween still playing dies with the set, so none outlives the screen or widget.
class TweenSet {
public:
    // A name, with an index for a row of like animations (one per key, per score side).
    struct Slot {
        Slot(const char* name, int index = 0) : name(name), index(index) {}
        std::string_view name;
        int index;
    };

    TweenSet() = default;
    TweenSet(const TweenSet&) = delete;
    TweenSet& operator=(const TweenSet&) = delete;
    ~TweenSet() { KillAll(); }

    // Keeps the tween (or sequence) under the slot and hands it back for chaining.
    template <class Handle> Handle Play(Slot slot, Handle tween) {
        Engine::Tween& kept = Find(slot);
        kept.Kill();
        kept = Engine::Tween(tween.state());
        return tween;
    }

    void Kill(Slot slot, bool complete = false);
    void KillAll();
    // The tween under the slot; an empty handle when none was played there.
    Engine::Tween Get(Slot slot) const;

private:
    struct Entry {
        std::string name;
        int index;
        Engine::Tween tween;

        bool Is(Slot slot) const { return name == slot.name && index == slot.index; }
    };

    Engine::Tween& Find(Slot slot);

    std::vector<Entry> m_entries;
};

} // namespace Kestro::UI
