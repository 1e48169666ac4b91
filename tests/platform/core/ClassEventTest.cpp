/*
 * Tests an event that belongs to a class but is heard separately in each world. An announcer
 * invokes it for its own world, and listeners subscribe to that world's side of it when they are
 * created. The tests check that worlds do not hear each other, that a listener destroyed in
 * mid-announcement is skipped, and that a subscription may outlive its world.
 */
#include "platform/core/ClassEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

// A class that announces to every listener of its world, as the game's managers do.
class Announcer : public Component {
public:
    // One static object serves all worlds; In picks the handlers of the world it is given.
    static inline const ClassEvent<int> onAnnounced;
    void Announce(int value) { onAnnounced.In(world()).Invoke(value); }
};

// Listens while it lives; its subscription is a member and nothing else.
class Listener : public Component {
public:
    explicit Listener(std::vector<int>& heard) : m_heard(heard) {}
    void OnCreate() override {
        // The handler captures this, so it must not outlive the component. Holding the
        // subscription as a member ensures that.
        m_subscription = Announcer::onAnnounced.In(world()).Add([this](int v) { m_heard.push_back(v); });
    }

private:
    std::vector<int>& m_heard;
    Subscription m_subscription;
};

} // namespace

TEST(ClassEventTest, EachWorldHearsOnlyWhatIsAnnouncedInIt) {
    World first, second;
    std::vector<int> heardInFirst, heardInSecond;
    first.CreateGameObject("listener").AddComponent<Listener>(heardInFirst);
    second.CreateGameObject("listener").AddComponent<Listener>(heardInSecond);
    Announcer& inFirst = first.CreateGameObject("announcer").AddComponent<Announcer>();
    Announcer& inSecond = second.CreateGameObject("announcer").AddComponent<Announcer>();
    inFirst.Announce(1);
    inSecond.Announce(2);
    // Announces again after the other world did, to show that neither disturbs the other's order.
    inFirst.Announce(3);
    EXPECT_EQ(heardInFirst, (std::vector<int>{1, 3}));
    EXPECT_EQ(heardInSecond, (std::vector<int>{2}));
}

TEST(ClassEventTest, AComponentsSubscriptionEndsWithItEvenWhenDestroyedDuringAnAnnouncement) {
    World world;
    std::vector<int> heardByEarlier, heardByDoomed, heardByLater;
    Announcer& announcer = world.CreateGameObject("announcer").AddComponent<Announcer>();
    world.CreateGameObject("earlier").AddComponent<Listener>(heardByEarlier);
    Ref<GameObject> doomed;
    // Frees the doomed listener in the middle of the first announcement, before its turn comes.
    const Subscription destroyer = Announcer::onAnnounced.In(world).Add([&](int) {
        // On the second announcement the reference is already empty and there is nothing left to
        // destroy.
        if (!doomed) return;
        world.Destroy(doomed.get());
        // Destroy alone only marks the object; running a frame inside the handler is what frees
        // it.
        world.Frame(1.0 / 60);
    });
    GameObject& listener = world.CreateGameObject("doomed");
    listener.AddComponent<Listener>(heardByDoomed);
    doomed = &listener;
    world.CreateGameObject("later").AddComponent<Listener>(heardByLater);
    announcer.Announce(1);
    announcer.Announce(2);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(heardByDoomed.empty());
    EXPECT_EQ(heardByEarlier, (std::vector<int>{1, 2}));
    // The listener after the removed one must neither be skipped nor be called twice.
    EXPECT_EQ(heardByLater, (std::vector<int>{1, 2}));
}

TEST(ClassEventTest, ASubscriptionOutlivingItsWorldEndsHarmlessly) {
    Subscription outliving;
    {
        World world;
        outliving = Announcer::onAnnounced.In(world).Add([](int) {});
        EXPECT_TRUE(outliving);
    }
    // A subscription reads as false once its world is gone, and resetting it then does nothing.
    EXPECT_FALSE(outliving);
    outliving.Reset();
}
