#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Base of everything the world owns. Its liveness token lets a Ref tell that it is gone.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::uint64_t instanceId() const { return m_instanceId; }

    // True once Destroy was asked for; the object itself goes at the end of the frame.
    bool destroyRequested() const { return m_destroyRequested; }

    std::weak_ptr<const bool> lifeToken() const { return m_life; }

private:
    friend class World;
    std::string m_name;
    std::uint64_t m_instanceId;
    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
    bool m_destroyRequested = false;
};

// A non-owning reference that reads as absent once its object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object) {
        if (object) m_life = static_cast<const Object*>(object)->lifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return m_life.expired() ? nullptr : m_object; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<const bool> m_life;
};

} // namespace Engine
