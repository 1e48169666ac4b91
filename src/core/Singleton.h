#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Kestro {

// Gives a scene-local manager a static instance; a second one destroys its object when created.
// The instance does not survive scene loads.
template <class T> class Singleton : public Engine::Component {
public:
    static T* Instance() { return s_instance.get(); }

    void OnCreate() override {
        if (T* live = s_instance.get(); live && live != this) {
            Engine::Destroy(&gameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Ref<T> s_instance;
};

} // namespace Kestro
