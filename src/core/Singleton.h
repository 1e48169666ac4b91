#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

#include <algorithm>
#include <vector>

namespace Kestro {

// The live instance of a manager in each world: a process may run several worlds at once (tests, tools,
// the ghost opponent's rehearsal), and each world's objects reach only the manager of their own.
template <class T> class InstancePerWorld {
public:
    // The instance of the current world, if it has one.
    T* get() const {
        if (!Engine::World::HasCurrent()) return nullptr;
        return Of(Engine::World::Current());
    }
    T* Of(const Engine::World& world) const {
        for (const Engine::Ref<T>& live : m_instances)
            if (T* instance = live.get(); instance && &instance->world() == &world) return instance;
        return nullptr;
    }
    void Set(T& instance) {
        std::erase_if(m_instances, [](const Engine::Ref<T>& live) { return !live; });
        m_instances.push_back(&instance);
    }

private:
    std::vector<Engine::Ref<T>> m_instances; // one per world, rarely more than two
};

// Gives a scene-local manager a static instance (one per world); a second one in the same world
// destroys its object when created. The instance does not survive scene loads.
template <class T> class Singleton : public Engine::Component {
public:
    static T* Instance() { return s_instance.get(); }

    void OnCreate() override {
        if (T* live = s_instance.Of(world()); live && live != this) {
            Engine::Destroy(&gameObject());
            return;
        }
        s_instance.Set(*static_cast<T*>(this));
    }

private:
    static inline InstancePerWorld<T> s_instance;
};

} // namespace Kestro
