/*
 * Keeps an object's components, its transform and its cached activity in step. Construction
 * installs a transform as the first component, so the other methods can rely on one being there. A
 * change of activity refreshes the whole subtree before the world is told, and an attached
 * component gets its owner before the world hears of it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace Engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), m_world(&world) {
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    transform->m_created = true;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    m_components.clear();
}

void GameObject::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (Transform* child : m_transform->children())
        child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool wasActive = m_activeInHierarchy;
    m_activeSelf = active;
    OnHierarchyActivityMaybeChanged(wasActive);
}

// The caller passes the effective state from before its change. Switching on a child under an
// inactive parent goes from false to false, so the world is not told.
void GameObject::OnHierarchyActivityMaybeChanged(bool wasActive) {
    RefreshActivity();
    if (wasActive == m_activeInHierarchy || destroyRequested()) return;
    if (m_activeInHierarchy)
        m_world->OnActivated(*this);
    else
        m_world->OnDeactivated(*this);
}

void GameObject::RefreshActivity() {
    const Transform* parent = m_transform->parent();
    m_activeInHierarchy = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    for (Transform* child : m_transform->children())
        child->gameObject().RefreshActivity();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world->OnComponentAttached(ref);
    return ref;
}

Component& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& ref = *replacement;
    ref.m_gameObject = this;
    ref.m_created = true;
    // The old transform must still be alive here: the assignment in the loop below destroys it.
    // The replacement takes over its slot, so the component order stays as it was.
    ref.AdoptFrom(*m_transform);
    for (auto& c : m_components)
        if (c.get() == m_transform) c = std::move(replacement);
    m_transform = &ref;
    return ref;
}

} // namespace Engine
