#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/ScratchLists.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Engine {

// Everything one run of the game holds: objects, clock, routines, engine services and scenes.
// The world that was made current is the one the static facades (Time, Instantiate...) use.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    RoutineScheduler& routines() { return m_routines; }

    // Screen size in pixels.
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);
    Event<int, int> onScreenResized;

    // This world's copies of the class-wide events (see ClassEvent).
    ClassEventTable& classEvents() { return m_classEvents; }

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* object, float delaySeconds = 0);
    void DontDestroyOnLoad(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    GameObject* Find(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Creation hooks of objects built inside a batch wait for its end, then run in execution order.
    void BeginBatch() { ++m_batchDepth; }
    void EndBatch();

    // One frame: input, physics steps, per-frame hooks, routines, tweens, animation, late hooks,
    // camera, render, deferred destruction.
    void Frame(double unscaledDelta);

    // Engine services, made on first use.
    template <class T> T& Service();
    template <class T> T* FindService() const;

    // Scenes by build index.
    void SetBuildScenes(std::vector<SceneEntry> scenes) { m_scenes = std::move(scenes); }
    int sceneCount() const { return static_cast<int>(m_scenes.size()); }
    int activeSceneIndex() const { return m_activeScene; }
    const std::string& activeSceneName() const;
    // Loads at the end of the current frame (or now, outside a frame and outside creation hooks).
    void LoadScene(int buildIndex);
    Event<int> onSceneLoaded;

    // Application-level notifications.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // The exit code the run asks the process for: a failure raises it, nothing lowers it.
    void RaiseExitCode(int code) { m_exitCode = code > m_exitCode ? code : m_exitCode; }
    int exitCode() const { return m_exitCode; }
    bool paused() const { return m_paused; }
    // A silent world is neither heard nor felt: its sounds and haptic impulses go nowhere (a rehearsal
    // run beside the player's).
    bool silent() const { return m_silent; }
    void SetSilent(bool silent) { m_silent = silent; }
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // Destroys every object and service; the world is empty afterwards.
    void Shutdown();

    // Used by the core itself.
    void OnComponentAttached(Component& component);
    void OnActivated(GameObject& root);
    void OnDeactivated(GameObject& root);
    void OnComponentEnabledChanged(Component& component);

private:
    // Execution order first, then the order components were added.
    static bool RunsBefore(const Component* a, const Component* b);

    // The components one hook is called on, in the order it runs; a gone one reads null until the next
    // merge, so a pass can go on while hooks destroy components.
    struct HookList {
        std::vector<Component*> sorted;
        std::vector<Component*> added;  // merged before the next pass
        std::vector<Component*> merged; // the spare list the merge goes to, swapped in: both keep storage
        bool dirty = false;
        void Add(Component* component);
        template <class Gone> void Forget(Gone isGone);
        void Merge();
    };
    template <class Hook> void ForEach(HookList& list, Hook hook);
    void AddToHookLists(Component& component);
    void ActivateComponents(std::vector<Component*>& components);
    void RunPendingStarts();
    void RunServices(FramePhase phase);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    // `gone` is sorted, for the searches of ForgetComponents.
    void TearDown(GameObject& object, std::vector<Component*>& gone);
    void ForgetComponents(const std::vector<Component*>& gone);
    void LoadSceneNow(int buildIndex);
    void DeliverDisable(Component& component);

    // Declared first, so destroyed last: objects and services torn down before it may still use it.
    ClassEventTable m_classEvents;
    Clock m_clock;
    RoutineScheduler m_routines{m_clock};
    std::vector<std::unique_ptr<GameObject>> m_objects;
    HookList m_behaviours; // every component once switched on, for pause and quit
    HookList m_fixedUpdates;
    HookList m_updates;
    HookList m_lateUpdates;
    std::vector<Component*> m_pendingActivation; // waiting for the end of a batch
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startingNow;   // of the pending ones, those whose start runs now
    ScratchLists<GameObject*> m_objectLists; // for activation, which nests through the enable hooks
    ScratchLists<Component*> m_componentLists;
    struct DelayedDestroy {
        Object* object;
        std::weak_ptr<const bool> life;
        double at;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;
    struct QueuedDestroy {
        Object* object;
        std::weak_ptr<const bool> life;
    };
    std::vector<QueuedDestroy> m_destroyQueue;
    std::vector<QueuedDestroy> m_destroying; // the queue's batch being destroyed; both keep their storage
    bool m_destroyingQueue = false;
    std::vector<std::unique_ptr<GameObject>> m_dying; // children first
    std::vector<std::unique_ptr<Subsystem>> m_services;
    std::map<std::type_index, Subsystem*> m_serviceIndex;
    std::vector<SceneEntry> m_scenes;
    int m_activeScene = -1;
    int m_pendingScene = -1;
    int m_batchDepth = 0;
    int m_frameDepth = 0;
    int m_activationDepth = 0; // creation hooks running: a scene load now would free their callers
    std::uint64_t m_sequence = 0;
    int m_screenWidth = 540;
    int m_screenHeight = 960;
    int m_targetFrameRate = 60;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    bool m_paused = false;
    bool m_silent = false;
    bool m_quitDelivered = false;
    World* m_previousCurrent = nullptr;
};

template <class T> T& World::Service() {
    if (T* found = FindService<T>()) return *found;
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    m_serviceIndex[typeid(T)] = service.get();
    m_services.push_back(std::move(service));
    return ref;
}

template <class T> T* World::FindService() const {
    auto it = m_serviceIndex.find(typeid(T));
    return it == m_serviceIndex.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& object : m_objects) {
        if (object->destroyRequested() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (auto& object : m_objects) {
        if (object->destroyRequested() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (T* c : object->GetComponents<T>())
            found.push_back(c);
    }
    return found;
}

// Free functions game code calls, on the current world.
void Destroy(Object* object, float delaySeconds = 0);
inline void Destroy(Object& object, float delaySeconds = 0) {
    Destroy(&object, delaySeconds);
}
void DontDestroyOnLoad(GameObject& object);

} // namespace Engine
