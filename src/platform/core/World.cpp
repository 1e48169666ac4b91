/*
 * Runs the life of game objects and their components, from creation through frames to destruction.
 * Components that become active go through ActivateComponents, which delivers OnCreate and
 * OnEnable and queues OnStart; Frame then calls the update hooks of those that are started and
 * enabled. Destroy only queues, and ProcessDestroyQueue deletes at a point where no frame hook
 * list is being walked by Frame. Scene loads asked for during a frame or an activation wait for
 * the same reason. Hooks may therefore create, destroy and load freely, as long as new code keeps
 * to these queues.
 */
#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/core/ScratchLists.h"
#include "platform/core/StableSort.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {
World* g_current = nullptr;
std::vector<World*> g_liveWorlds; // lets a world that ends unlink itself from the others' fallbacks

// A failing hook is logged and the frame goes on, as players expect of a game.
template <class F> void Safely(const Component& component, const char* hook, F&& call) {
    // Only std::exception is caught; anything else thrown passes through to the caller, which is
    // why some callers below restore their state in a catch-all.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(hook, " of ", component.name(), " on '", component.gameObject().name(),
                   "' failed: ", error.what());
    }
}

// Lists parents before their children. With activeOnly, an inactive object cuts off its whole
// branch. Callers walk the resulting snapshot, so hooks can change the hierarchy meanwhile.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool activeOnly) {
    if (activeOnly && !root.activeInHierarchy()) return;
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectSubtree(child->gameObject(), out, activeOnly);
}
} // namespace

World::World() {
    m_previousCurrent = g_current;
    g_current = this;
    g_liveWorlds.push_back(this);
}

World::~World() {
    Shutdown();
    std::erase(g_liveWorlds, this);
    // Worlds need not end in the reverse order of their making: who fell back to this one takes its fallback.
    for (World* other : g_liveWorlds)
        if (other->m_previousCurrent == this) other->m_previousCurrent = m_previousCurrent;
    if (g_current == this) g_current = m_previousCurrent;
}

std::size_t ClassEventTable::NextSlot() {
    // The counter is shared by all worlds and atomic, so two callers cannot receive the same slot.
    static std::atomic<std::size_t> next{0};
    return next++;
}

ClassEventTable& ClassEventsOf(World& world) {
    return world.classEvents();
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no world is current");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}
void World::MakeCurrent() {
    g_current = this;
}

void World::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == m_screenWidth && height == m_screenHeight)) return;
    m_screenWidth = width;
    m_screenHeight = height;
    onScreenResized.Invoke(width, height);
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    m_objects.push_back(std::move(object));
    // Parented without keeping the world pose, so the new object's local pose counts from its
    // parent.
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->m_destroyRequested) return;
    if (delaySeconds > 0) {
        // A delayed request does not mark the object, so an immediate Destroy can still overtake
        // it; the life token then tells ProcessDestroyQueue that the pointer is dead. The delay
        // runs on the world's time(), not on unscaled time.
        m_delayedDestroys.push_back({object, object->lifeToken(), m_clock.time() + delaySeconds});
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        Log::Warning("a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    object->m_destroyRequested = true;
    m_destroyQueue.push_back({object, object->lifeToken()});
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because LoadSceneNow looks only at roots, so the whole tree around
    // the object survives.
    object.transform().root().gameObject().m_persistent = true;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& object : m_objects)
        if (!object->destroyRequested() && object->activeInHierarchy() && object->name() == name)
            return object.get();
    return nullptr;
}

void World::EndBatch() {
    // Only the outermost EndBatch delivers, and one without a matching begin is ignored. The
    // pending list is swapped out first, so hooks that open another batch do not touch the list
    // being walked.
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;
    const ScratchLists<Component*>::Lease components(m_componentLists);
    components->swap(m_pendingActivation);
    ActivateComponents(*components);
}

void World::OnComponentAttached(Component& component) {
    // Sequence and order are fixed here, before the component enters a list, because RunsBefore
    // sorts by them. A later change in what executionOrder returns has no effect.
    component.m_sequence = ++m_sequence;
    component.m_order = component.executionOrder();
    if (!component.gameObject().activeInHierarchy()) return; // hooked when first switched on
    AddToHookLists(component);
    if (m_batchDepth > 0) {
        m_pendingActivation.push_back(&component);
        return;
    }
    const ScratchLists<Component*>::Lease components(m_componentLists);
    components->push_back(&component);
    ActivateComponents(*components);
}

void World::OnActivated(GameObject& root) {
    const ScratchLists<GameObject*>::Lease objects(m_objectLists);
    CollectSubtree(root, *objects, true);
    const ScratchLists<Component*>::Lease components(m_componentLists);
    for (GameObject* object : *objects)
        for (auto& c : object->m_components)
            if (c.get() != object->m_transform) components->push_back(c.get());
    // The same component may be queued twice in a batch; the created, enabled and start-queued
    // flags make the second visit do nothing.
    if (m_batchDepth > 0)
        m_pendingActivation.insert(m_pendingActivation.end(), components->begin(), components->end());
    else
        ActivateComponents(*components);
}

void World::OnDeactivated(GameObject& root) {
    const ScratchLists<GameObject*>::Lease objects(m_objectLists);
    // Collected without the activity filter, since the root no longer counts as active and would
    // yield nothing. The m_enableDelivered flag picks out those that were on.
    CollectSubtree(root, *objects, false);
    const ScratchLists<Component*>::Lease components(m_componentLists);
    for (GameObject* object : *objects)
        for (auto& c : object->m_components)
            components->push_back(c.get());
    for (Component* c : *components) {
        m_routines.StopAllOf(c);
        if (c->m_enableDelivered) DeliverDisable(*c);
    }
}

void World::OnComponentEnabledChanged(Component& component) {
    // Under an inactive object the new value is merely kept; OnActivated acts on it when the
    // object wakes. Unlike deactivating the object, disabling a component does not stop its
    // routines.
    if (!component.gameObject().activeInHierarchy()) return;
    if (component.m_enabled) {
        if (m_batchDepth > 0) {
            m_pendingActivation.push_back(&component);
        } else {
            const ScratchLists<Component*>::Lease components(m_componentLists);
            components->push_back(&component);
            ActivateComponents(*components);
        }
    } else if (component.m_enableDelivered) {
        DeliverDisable(component);
    }
}

void World::DeliverDisable(Component& component) {
    // Cleared before the hook, so an OnDisable that switches off its own object does not receive a
    // second call.
    component.m_enableDelivered = false;
    Safely(component, "OnDisable", [&] { component.OnDisable(); });
}

bool World::RunsBefore(const Component* a, const Component* b) {
    // Lower order first, then the earlier attached: order -10 with sequence 9 runs before order 0
    // with sequence 3, which runs before order 0 with sequence 5.
    return a->m_order != b->m_order ? a->m_order < b->m_order : a->m_sequence < b->m_sequence;
}

void World::ActivateComponents(std::vector<Component*>& components) {
    StableSort(components.begin(), components.end(), RunsBefore);
    // While this is above zero, LoadScene only records its request; loading at once would delete
    // components that this loop still has to visit.
    ++m_activationDepth;
    for (Component* c : components) {
        // Checked for each component in turn, because an earlier hook may have destroyed it or
        // switched it off. If merely switched off, it gets its OnCreate at a later activation.
        if (c->destroyRequested() || !c->gameObject().activeInHierarchy()) continue;
        if (!c->m_hooked) AddToHookLists(*c);
        if (!c->m_created) {
            // Set before the call, so neither a nested activation nor a failed hook leads to a
            // second OnCreate.
            c->m_created = true;
            Safely(*c, "OnCreate", [&] { c->OnCreate(); });
        }
        // Tested after OnCreate, which may itself have disabled or destroyed the component.
        if (c->m_enabled && !c->m_enableDelivered && !c->destroyRequested() &&
            c->gameObject().activeInHierarchy()) {
            c->m_enableDelivered = true;
            Safely(*c, "OnEnable", [&] { c->OnEnable(); });
        }
        // Queued even while disabled; RunPendingStarts holds it back until OnEnable has been
        // delivered.
        if (!c->m_started && !c->m_startQueued) {
            c->m_startQueued = true;
            m_pendingStart.push_back(c);
        }
    }
    --m_activationDepth;
}

void World::RunPendingStarts() {
    if (m_pendingStart.empty()) return;
    std::vector<Component*>& ready = m_startingNow; // keeps its storage from frame to frame
    ready.clear();
    // Destroyed components are dropped, disabled ones stay queued, and the rest move to the ready
    // list. Whatever an OnStart queues goes into m_pendingStart and waits for the next call.
    std::erase_if(m_pendingStart, [&](Component* c) {
        if (c->destroyRequested()) return true;
        if (!c->m_enableDelivered) return false;
        ready.push_back(c);
        return true;
    });
    StableSort(ready.begin(), ready.end(), RunsBefore);
    for (Component* c : ready) {
        // An OnStart earlier in this loop may have disabled this one, so it goes back to the
        // queue.
        if (!c->m_enableDelivered) {
            m_pendingStart.push_back(c);
            continue;
        }
        c->m_started = true;
        Safely(*c, "OnStart", [&] { c->OnStart(); });
    }
}

// A component that was never switched on cannot have started, so no hook would run on it: a level's
// sleeping stretches stay out of the lists the frame walks until they wake.
void World::AddToHookLists(Component& component) {
    component.m_hooked = true;
    m_behaviours.Add(&component);
    if (component.m_frameHooks & kFixedUpdateHook) m_fixedUpdates.Add(&component);
    if (component.m_frameHooks & kUpdateHook) m_updates.Add(&component);
    if (component.m_frameHooks & kLateUpdateHook) m_lateUpdates.Add(&component);
}

void World::HookList::Add(Component* component) {
    // Kept apart from the sorted list, which a ForEach may be walking; the next Merge brings the
    // two together.
    added.push_back(component);
    dirty = true;
}

// Leaves null holes instead of erasing, so the indexes of a ForEach in progress stay valid. The
// holes remain until an addition makes the list dirty and Merge drops them.
template <class Gone> void World::HookList::Forget(Gone isGone) {
    const auto gone = [&](const Component* c) { return c && isGone(c); };
    std::replace_if(sorted.begin(), sorted.end(), gone, static_cast<Component*>(nullptr));
    std::replace_if(added.begin(), added.end(), gone, static_cast<Component*>(nullptr));
}

void World::HookList::Merge() {
    if (!dirty) return;
    // The holes must go first, because RunsBefore reads through the pointers. The old list is
    // already in order, so sorting the additions and merging once is enough.
    std::erase(sorted, nullptr);
    std::erase(added, nullptr);
    StableSort(added.begin(), added.end(), RunsBefore);
    merged.clear();
    const std::size_t needed = sorted.size() + added.size();
    if (merged.capacity() < needed) merged.reserve(needed + needed / 2); // room for the next few
    std::merge(sorted.begin(), sorted.end(), added.begin(), added.end(), std::back_inserter(merged),
               RunsBefore);
    sorted.swap(merged);
    added.clear();
    dirty = false;
}

template <class Hook> void World::ForEach(HookList& list, Hook hook) {
    list.Merge();
    // The count is taken once, so components added by a hook wait for the next walk. The entry is
    // read anew at each index, since a hook may have turned it into a hole.
    const std::size_t count = list.sorted.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.sorted[i];
        if (c && c->m_started && c->m_enableDelivered) hook(*c);
    }
}

void World::RunServices(FramePhase phase) {
    // Walks by index because Run may add a service, which could move the vector's storage; a
    // service appended this way still runs in this phase.
    for (std::size_t i = 0; i < m_services.size(); ++i)
        m_services[i]->Run(phase);
}

void World::Frame(double unscaledDelta) {
    // Makes LoadScene wait until the frame is over.
    ++m_frameDepth;
    m_clock.BeginFrame(unscaledDelta);
    RunServices(FramePhase::Input);
    RunPendingStarts();
    const int steps = m_clock.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        m_clock.BeginFixedStep();
        ForEach(m_fixedUpdates, [](Component& c) { Safely(c, "OnFixedUpdate", [&] { c.OnFixedUpdate(); }); });
        RunServices(FramePhase::PhysicsStep);
        m_clock.EndFixedStep();
    }
    // Starts what the fixed steps created or enabled, so it can take part in this frame's
    // OnUpdate.
    RunPendingStarts();
    ForEach(m_updates, [](Component& c) { Safely(c, "OnUpdate", [&] { c.OnUpdate(); }); });
    m_routines.Run();
    RunServices(FramePhase::Tweens);
    RunServices(FramePhase::Animation);
    ForEach(m_lateUpdates, [](Component& c) { Safely(c, "OnLateUpdate", [&] { c.OnLateUpdate(); }); });
    RunServices(FramePhase::Camera);
    RunServices(FramePhase::Render);
    RunServices(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
    --m_frameDepth;
    // The request is cleared before loading, so a LoadScene made by a hook of the new scene is
    // kept for a later frame and not overwritten.
    if (m_pendingScene >= 0) LoadSceneNow(std::exchange(m_pendingScene, -1));
}

void World::ProcessDestroyQueue() {
    const double now = m_clock.time();
    std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& d) {
        // The token is tested before the pointer is used, as the object may have been deleted
        // before its delay ran out.
        if (d.life.expired()) return true;
        if (d.at > now) return false;
        Destroy(d.object);
        return true;
    });
    // A hook that loads a scene while being destroyed comes back here: the outer call empties the queue.
    if (m_destroyingQueue) return;
    m_destroyingQueue = true;
    try {
        // OnDestroy hooks may queue more objects; they land in the other vector and are handled by
        // another round, until none are left.
        while (!m_destroyQueue.empty()) {
            m_destroying.swap(m_destroyQueue);
            for (const QueuedDestroy& queued : m_destroying) {
                // When a parent and its child are both queued, deleting the parent also deletes
                // the child, and the child's entry is then skipped.
                if (queued.life.expired()) continue;
                if (auto* object = dynamic_cast<GameObject*>(queued.object))
                    DestroyNow(*object);
                else if (auto* component = dynamic_cast<Component*>(queued.object))
                    DestroyComponentNow(*component);
            }
            m_destroying.clear();
        }
    } catch (...) {
        // Without this reset, an exception would leave the flag set and later calls would return
        // before deleting anything.
        m_destroying.clear();
        m_destroyingQueue = false;
        throw;
    }
    m_destroyingQueue = false;
}

void World::TearDown(GameObject& object, std::vector<Component*>& gone) {
    for (auto& c : object.m_components) {
        Component* component = c.get();
        m_routines.StopAllOf(component);
        // OnDestroy answers OnCreate, so a component that never woke gets neither.
        if (component->m_created && component != object.m_transform)
            Safely(*component, "OnDestroy", [&] { component->OnDestroy(); });
        gone.push_back(component);
    }
}

void World::ForgetComponents(const std::vector<Component*>& gone) {
    // One pass over each list for the whole subtree, so destroying a level costs its size, not its square.
    const auto isGone = [&](const Component* c) {
        // Needs the list sorted with the same comparison, which DestroyNow does before calling.
        return c && std::binary_search(gone.begin(), gone.end(), c, std::less<const Component*>());
    };
    for (HookList* list : {&m_behaviours, &m_fixedUpdates, &m_updates, &m_lateUpdates})
        list->Forget(isGone);
    std::erase_if(m_pendingStart, isGone);
    std::erase_if(m_pendingActivation, isGone);
}

void World::DestroyNow(GameObject& root) {
    const ScratchLists<GameObject*>::Lease objects(m_objectLists);
    CollectSubtree(root, *objects, false);
    // The whole subtree is marked before any hook runs, so a hook calling Destroy on one of these
    // objects changes nothing and Find no longer returns them.
    for (GameObject* object : *objects)
        object->m_destroyRequested = true;
    // All OnDisable calls come before the first OnDestroy, so a component being disabled can still
    // reach the others in the subtree.
    if (root.activeInHierarchy())
        for (GameObject* object : *objects)
            for (auto& c : object->m_components)
                if (c->m_enableDelivered) DeliverDisable(*c);
    const ScratchLists<Component*>::Lease gone(m_componentLists);
    for (GameObject* object : *objects)
        TearDown(*object, *gone);
    std::sort(gone->begin(), gone->end(), std::less<const Component*>());
    ForgetComponents(*gone);
    root.transform().DetachFromParent();
    std::sort(objects->begin(), objects->end());
    // Children go before parents so no transform outlives the one it points at.
    std::erase_if(m_objects, [&](std::unique_ptr<GameObject>& o) {
        // The mark alone is not enough: objects queued separately carry it too, and they must
        // still get their own hooks. The binary search limits the removal to this subtree.
        if (!o->m_destroyRequested || !std::binary_search(objects->begin(), objects->end(), o.get()))
            return false;
        // Ownership moves out first, so destructors run only once m_objects is consistent again.
        m_dying.push_back(std::move(o));
        return true;
    });
    // Deletes the latest made first. If a parent was made after its child, ~Transform clears the
    // child's parent pointer.
    while (!m_dying.empty())
        m_dying.pop_back();
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (component.m_enableDelivered) DeliverDisable(component);
    m_routines.StopAllOf(&component);
    if (component.m_created) Safely(component, "OnDestroy", [&] { component.OnDestroy(); });
    // Every list must let go of the pointer before the component is deleted from its owner at the
    // end; the reference is dead after that.
    for (HookList* list : {&m_behaviours, &m_fixedUpdates, &m_updates, &m_lateUpdates})
        list->Forget([&](const Component* c) { return c == &component; });
    std::erase(m_pendingStart, &component);
    std::erase(m_pendingActivation, &component);
    std::erase_if(owner.m_components,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

const std::string& World::activeSceneName() const {
    static const std::string none;
    return m_activeScene >= 0 && m_activeScene < sceneCount() ? m_scenes[m_activeScene].name : none;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("scene ", buildIndex, " is not in the build (", sceneCount(), " scenes)");
        return;
    }
    // A later request in the same frame replaces an earlier one, so the last scene asked for is
    // loaded.
    if (m_frameDepth > 0 || m_activationDepth > 0)
        m_pendingScene = buildIndex;
    else
        LoadSceneNow(buildIndex);
}

void World::LoadSceneNow(int buildIndex) {
    ProcessDestroyQueue();
    std::vector<GameObject*> roots;
    for (auto& object : m_objects)
        if (!object->transform().parent() && !object->m_persistent) roots.push_back(object.get());
    // Hooks run while one root is destroyed can lead to the end of another, so each root is
    // checked against its token before use.
    std::vector<std::weak_ptr<const bool>> lives;
    for (GameObject* root : roots)
        lives.push_back(root->lifeToken());
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (!lives[i].expired()) DestroyNow(*roots[i]);
    ProcessDestroyQueue();
    for (auto& service : m_services)
        service->OnSceneUnloading();
    m_activeScene = buildIndex;
    // The batch holds back the hooks until the whole scene is built, so OnCreate can find objects
    // built later and the execution order holds across the scene.
    BeginBatch();
    try {
        m_scenes[buildIndex].build(*this);
    } catch (...) {
        // Closes the batch on failure too; otherwise the depth would stay raised and later
        // activations would never be delivered. What was built so far is activated.
        EndBatch();
        throw;
    }
    EndBatch();
    // Listeners hear of the scene after its OnCreate and OnEnable hooks but before OnStart, which
    // waits for the next frame.
    onSceneLoaded.Invoke(buildIndex);
}

void World::ApplicationPause(bool paused) {
    m_paused = paused;
    ForEach(m_behaviours,
            [&](Component& c) { Safely(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void World::ApplicationQuit() {
    if (m_quitDelivered) return;
    m_quitDelivered = true;
    ForEach(m_behaviours,
            [](Component& c) { Safely(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void World::Shutdown() {
    World* previous = g_current;
    // Hooks that call the free Destroy must reach this world, even if another one is current.
    g_current = this;
    ProcessDestroyQueue();
    // The search starts over after each root, because hooks may create or destroy objects in
    // between.
    while (!m_objects.empty()) {
        GameObject* root = nullptr;
        for (auto& object : m_objects)
            if (!object->transform().parent()) {
                root = object.get();
                break;
            }
        if (!root) root = m_objects.front().get();
        DestroyNow(*root);
        ProcessDestroyQueue();
    }
    // Services outlive the objects, so OnDisable and OnDestroy can still use them. They are then
    // deleted in reverse order, so a later one can rely on those before it.
    for (auto& service : m_services)
        service->OnSceneUnloading();
    m_serviceIndex.clear();
    while (!m_services.empty())
        m_services.pop_back();
    m_pendingStart.clear();
    for (HookList* list : {&m_behaviours, &m_fixedUpdates, &m_updates, &m_lateUpdates})
        *list = HookList{};
    g_current = previous == this ? this : previous;
}

void Destroy(Object* object, float delaySeconds) {
    // Goes to whichever world is current, and throws if there is none.
    World::Current().Destroy(object, delaySeconds);
}
void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

} // namespace Engine
