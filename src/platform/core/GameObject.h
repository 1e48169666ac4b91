/*
 * Ties components to a scene object and finds them by type, on the object itself, down through its
 * descendants or up through its ancestors. AddComponent constructs a component and hands its
 * ownership on. The searches walk m_components with dynamic_cast and move between objects through
 * the transform's children and parent. They pass over components whose destruction was requested,
 * and the downward ones also stop at inactive objects unless told otherwise. Component's own
 * search templates are defined at the end, because they need the complete GameObject.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// A scene object: a name, a tag, a layer, an active flag, a transform and the components it owns.
class GameObject : public Object {
public:
    // Creates an object in the current world, at the root or under `parent`.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *m_world; }
    Transform& transform() const { return *m_transform; }

    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    // Sets the layer of this object and of every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return m_activeSelf; }
    // The searches in children go by this flag; activeSelf plays no part in them.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls `action` on each, in the order GetComponentsInChildren lists them, without making a list.
    template <class T, class Action>
    void ForEachComponentInChildren(bool includeInactive, Action&& action) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Transform;
    friend class World;
    Component& Attach(std::unique_ptr<Component> component);
    Component& ReplaceTransform(std::unique_ptr<Transform> replacement);
    void OnHierarchyActivityMaybeChanged(bool wasActive);
    void RefreshActivity();

    World* m_world;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    // The searches in children dereference this without a check, so it must be set before they
    // start on the child list.
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Stays valid after the moves below, since moving a unique_ptr leaves the object where it is.
    T& ref = *component;
    // Recorded here, while the static type T is still known; Attach receives only a Component
    // pointer.
    ref.m_frameHooks = Component::FrameHooksOf<T>();
    if constexpr (std::is_base_of_v<Transform, T>)
        ReplaceTransform(std::move(component));
    else
        Attach(std::move(component));
    return ref;
}

// T may be a base class or an interface unrelated to Component, since dynamic_cast looks at the
// real type. The first match in m_components order wins, even on an inactive object.
template <class T> T* GameObject::GetComponent() const {
    for (auto& c : m_components)
        if (auto* match = dynamic_cast<T*>(c.get()); match && !c->destroyRequested()) return match;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& c : m_components)
        if (auto* match = dynamic_cast<T*>(c.get()); match && !c->destroyRequested()) found.push_back(match);
    return found;
}

// Searches depth first: if A has children B and C, and B has a child D, the order is A, B, D, C,
// so a match in D wins over one in C. An inactive object ends the search of its whole branch.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : m_transform->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_activeInHierarchy) return found;
    for (T* own : GetComponents<T>())
        found.push_back(own);
    for (Transform* child : m_transform->children())
        for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            found.push_back(c);
    return found;
}

// The action runs inside the loops over the components and children, so it must not add or remove
// either on an object being walked. Use GetComponentsInChildren for that, as its list is separate.
template <class T, class Action>
void GameObject::ForEachComponentInChildren(bool includeInactive, Action&& action) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components)
        if (auto* match = dynamic_cast<T*>(c.get()); match && !c->destroyRequested()) action(*match);
    // Passed on as an lvalue, not forwarded, so one callable serves the whole tree and keeps its
    // state.
    for (Transform* child : m_transform->children())
        child->gameObject().ForEachComponentInChildren<T>(includeInactive, action);
}

// Starts with this object itself, then climbs to the root, without looking at activity.
template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

} // namespace Engine
