/*
 * Checks when a world calls the hooks of its components, and what becomes of objects as they are
 * switched off, destroyed or left behind by a scene change. Most tests attach Recorder components,
 * advance the world by hand with Frame and compare the shared call log with an exact list.
 * Creation and enabling can happen outside a frame, while start, update and deferred destruction
 * need one, so where Frame is called decides what the log holds.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by all the tests here: the fixture empties it before each one, and tests empty it again
// to leave setup calls out of a comparison.
std::vector<std::string> g_calls;

// Logs each hook as its id and the hook's name, such as "child.enable". A lower order runs
// earlier, and the default is 0.
class Recorder : public Component {
public:
    explicit Recorder(std::string id, int order = 0) : m_id(std::move(id)), m_order(order) {}
    int executionOrder() const override { return m_order; }
    void OnCreate() override { g_calls.push_back(m_id + ".create"); }
    void OnEnable() override { g_calls.push_back(m_id + ".enable"); }
    void OnStart() override { g_calls.push_back(m_id + ".start"); }
    void OnUpdate() override { g_calls.push_back(m_id + ".update"); }
    void OnDisable() override { g_calls.push_back(m_id + ".disable"); }
    void OnDestroy() override { g_calls.push_back(m_id + ".destroy"); }

private:
    std::string m_id;
    int m_order;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    void Frame() { world.Frame(1.0 / 60); }
    // A fresh world for each test; GameObject::Create is not told which world to use, and the
    // objects land in this one.
    World world;
};

TEST_F(LifecycleTest, HooksRunInOrderAndEarliestClassFirstWithinABatch) {
    // The batch holds back the creation hooks until EndBatch, so they can be sorted by order:
    // -100, 0, 10. Without it each object would be created as soon as its component was added,
    // late first.
    world.BeginBatch();
    GameObject::Create("late").AddComponent<Recorder>("late", 10);
    GameObject::Create("early").AddComponent<Recorder>("early", -100);
    GameObject::Create("plain").AddComponent<Recorder>("plain");
    world.EndBatch();
    Frame();
    const std::vector<std::string> expected = {"early.create", "early.enable", "plain.create", "plain.enable",
                                               "late.create",  "late.enable",  "early.start",  "plain.start",
                                               "late.start",   "early.update", "plain.update", "late.update"};
    EXPECT_EQ(g_calls, expected);
}

// Each class overrides a different set of frame hooks; a class inheriting an override keeps it.
class FixedOnly : public Component {
public:
    void OnFixedUpdate() override { g_calls.push_back("fixed"); }
};
class LateOnly : public Component {
public:
    void OnLateUpdate() override { g_calls.push_back("late"); }
};
class InheritsUpdate : public Recorder {
public:
    InheritsUpdate() : Recorder("inherited") {}
};

TEST_F(LifecycleTest, EachFrameHookReachesTheClassesThatOverrideItAndOnlyThose) {
    // The set of hooks is known at compile time. Only per-frame hooks count, so the create and
    // start hooks that InheritsUpdate gets from Recorder do not appear.
    static_assert(Component::FrameHooksOf<Component>() == 0);
    static_assert(Component::FrameHooksOf<FixedOnly>() == kFixedUpdateHook);
    static_assert(Component::FrameHooksOf<InheritsUpdate>() == kUpdateHook);
    GameObject& object = GameObject::Create("object");
    object.AddComponent<LateOnly>();
    object.AddComponent<FixedOnly>();
    object.AddComponent<InheritsUpdate>();
    g_calls.clear();
    // A frame of exactly one fixed step gives exactly one fixed update.
    world.Frame(world.clock().fixedDeltaTime());
    // The components were added as late, fixed, update, yet the phases set the order. Start comes
    // before even the fixed update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"inherited.start", "fixed", "inherited.update", "late"}));
    // A component switched off and on again, or added mid-game, is visited in its hooks' order again.
    object.GetComponent<FixedOnly>()->setEnabled(false);
    // The new object's fixed update is the single "fixed" expected below, as the other component
    // is off.
    GameObject::Create("later").AddComponent<FixedOnly>();
    g_calls.clear();
    world.Frame(world.clock().fixedDeltaTime());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed", "inherited.update", "late"}));
    object.GetComponent<FixedOnly>()->setEnabled(true);
    g_calls.clear();
    world.Frame(world.clock().fixedDeltaTime());
    // Both fixed components run again, and being switched back on brings no second start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed", "fixed", "inherited.update", "late"}));
}

TEST_F(LifecycleTest, AncestorActiveFlagDisablesAndEnablesDescendants) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    Frame();
    g_calls.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set; only its place under an inactive parent makes it inactive.
    EXPECT_TRUE(child.activeSelf());
    Frame();
    parent.SetActive(true);
    Frame();
    // The frame run while inactive adds no update, and coming back repeats neither create nor
    // start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.disable", "child.enable", "child.update"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    GameObject& object = GameObject::Create("screen");
    object.SetActive(false);
    object.AddComponent<Recorder>("screen");
    GameObject& never = GameObject::Create("never");
    never.SetActive(false);
    never.AddComponent<Recorder>("never");
    GameObject::Create("awake").AddComponent<Recorder>("awake");
    Frame();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"awake.create", "awake.enable", "awake.start", "awake.update"}));
    g_calls.clear();
    // Woken later, it still runs in the order it was added, before the object added after it.
    object.SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"screen.create", "screen.enable", "screen.start",
                                                 "screen.update", "awake.update"}));
    g_calls.clear();
    // This object was never active, so its component was never created and its removal logs
    // neither disable nor destroy.
    Destroy(never);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"screen.update", "awake.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadAbsentAfter) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    auto& recorder = child.AddComponent<Recorder>("child");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(recorder);
    Frame();
    g_calls.clear();

    // Asked for outside a frame, the destruction still waits for the next frame's end, so the
    // child gets one more update before disable and destroy.
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still present until the end of the frame";
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.update", "child.disable", "child.destroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForScaledTime) {
    Ref<GameObject> object(GameObject::Create("burst"));
    Destroy(object.get(), 0.5f);
    world.clock().setTimeScale(0.5f);
    // At half speed 55 frames of 1/60 s are 0.458 s, short of the 0.5 s delay; ten more make 0.542
    // s and pass it.
    for (int i = 0; i < 55; ++i)
        Frame(); // 0.458 s of game time
    EXPECT_TRUE(object);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("holder");
    Ref<Recorder> recorder(object.AddComponent<Recorder>("r"));
    Frame();
    // The component goes at the end of the next frame, while object stays usable for the lookup
    // below.
    Destroy(recorder.get());
    Frame();
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_calls.back(), "r.destroy");
}

TEST_F(LifecycleTest, InstantiateBuildsTheWholeTreeBeforeCreationHooks) {
    Prefab prefab{"car", []() -> GameObject& {
                      GameObject& root = GameObject::Create("car");
                      GameObject& wheel = GameObject::Create("wheel", &root.transform());
                      wheel.AddComponent<Recorder>("wheel");
                      // Added after the wheel but with order -1, so seeing the body created first
                      // shows that the hooks waited for the whole tree.
                      root.AddComponent<Recorder>("body", -1);
                      return root;
                  }};
    GameObject& parent = GameObject::Create("level");
    parent.transform().setPosition({0, 0, 10});
    GameObject& car =
        Instantiate(prefab, Vector3(1, 2, 3), EulerToQuaternion({0, 90, 0}), &parent.transform());
    EXPECT_EQ(car.transform().parent(), &parent.transform());
    // The position passed in is a world position: the parent sits at z = 10, yet the car ends up
    // at (1, 2, 3) and not at z = 13.
    EXPECT_NEAR(glm::distance(car.transform().position(), Vector3(1, 2, 3)), 0, 1e-5);
    // No frame has run, so Instantiate itself called these hooks; start would come with the first
    // frame.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"body.create", "body.enable", "wheel.create", "wheel.enable"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
    int loadedIndex = -1;
    // The callback writes to a local of this test, so no scene may load once the test body has
    // ended.
    world.onSceneLoaded.AddUnowned([&](int index) { loadedIndex = index; });
    world.SetBuildScenes({{"boot", [](World& w) { w.DontDestroyOnLoad(w.CreateGameObject("manager")); }},
                          {"main", [](World& w) { w.CreateGameObject("level"); }}});
    world.LoadScene(0);
    Ref<GameObject> manager(world.Find("manager"));
    Ref<GameObject> stray(GameObject::Create("stray"));
    // Outside a frame the load takes effect at once, which is why the checks follow without a call
    // to Frame.
    world.LoadScene(1);
    EXPECT_EQ(loadedIndex, 1);
    EXPECT_EQ(world.activeSceneName(), "main");
    EXPECT_TRUE(manager);
    EXPECT_FALSE(stray);
    EXPECT_NE(world.Find("level"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
    world.SetBuildScenes(
        {{"a", [](World& w) { w.CreateGameObject("a"); }}, {"b", [](World& w) { w.CreateGameObject("b"); }}});
    world.LoadScene(0);
    struct Loader : Component {
        void OnUpdate() override {
            world().LoadScene(1);
            stillThere = world().Find("a") != nullptr;
        }
        bool stillThere = false;
    };
    auto& loader = world.Find("a")->AddComponent<Loader>();
    // Taken before the frame, because the loader sits on an object of the scene being left and the
    // plain reference dangles afterwards.
    Ref<Loader> ref(loader);
    Frame();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_FALSE(ref);
}

struct ThrowsOnUpdate : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad").AddComponent<ThrowsOnUpdate>();
    // Created after the failing object, so its update shows that the frame went on past the
    // exception.
    GameObject::Create("good").AddComponent<Recorder>("good");
    // The capture also keeps the expected error from failing this test, as an uncaptured one does
    // in the next test.
    Log::StartCapture();
    Frame();
    const std::string logged = Log::StopCapture();
    EXPECT_NE(logged.find("error: OnUpdate of"), std::string::npos) << logged;
    EXPECT_NE(logged.find("on 'bad' failed: boom"), std::string::npos) << logged;
    EXPECT_EQ(g_calls.back(), "good.update");
}

TEST_F(LifecycleTest, AHookThatFailsWhereTheTestExpectsNoErrorFailsTheTest) {
    GameObject& bad = GameObject::Create("bad");
    bad.AddComponent<ThrowsOnUpdate>();
    // Passes only if the frame raises exactly one non-fatal failure that contains this text.
    EXPECT_NONFATAL_FAILURE(Frame(), "on 'bad' failed: boom");
    // Silences the first object, which would otherwise throw in every frame and fail the plain
    // Frame call below.
    bad.SetActive(false);
    struct ThrowsInRoutine : Component {
        void OnStart() override { StartRoutine(Fail()); }
        Routine Fail() {
            // Suspends the routine, so the first frame passes without a failure and the exception
            // comes in the second.
            co_await NextFrame();
            throw std::runtime_error("lost");
        }
    };
    GameObject::Create("routine").AddComponent<ThrowsInRoutine>();
    Frame();
    EXPECT_NONFATAL_FAILURE(Frame(), "routine stopped by an exception: lost");
}

} // namespace
