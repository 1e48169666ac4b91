/*
 * Feeds presses, moves, key changes and text into the input system between frames, then steps the
 * world and reads the result through the static Input calls. What is fed stays queued until the
 * next frame, so a check made before a frame would still see the old state. A press and a release
 * of the same finger or key are shown in separate frames, which is why several tests step on
 * without feeding anything new. Later tests feed SDL events through the adapter instead and check
 * the ids, coordinates and keys that come out the other end.
 */
#include "platform/input/Input.h"

#include "platform/app/SdlInput.h"
#include "platform/core/World.h"
#include "platform/input/FingerIds.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void Frame() { world.Frame(1.0 / 60); }

    // The phases of the touch list this frame, as "id:phase" in list order.
    std::vector<std::string> Phases() const {
        // The phase value is used as an index into this table, so its order must match the order
        // of the enumerators in the touch phase type.
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::vector<std::string> out;
        // List order is kept on purpose, since the tests compare it to see where a finger stands
        // among the others.
        for (const Touch& t : Input::touches())
            out.push_back(std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)]);
        return out;
    }
    using Phases_ = std::vector<std::string>;

    // The world must be declared before the reference below, because members are initialised in
    // declaration order and the input system is looked up in this world.
    World world;
    InputSystem& input = InputSystem::Of(world);
};

// Follows one finger through its whole life, with one check per frame.
TEST_F(InputTest, TouchPhasesFollowDownHoldMoveAndUpAcrossFrames) {
    input.PressTouch(0, {10, 20});
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:began"}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:stationary"}));

    // Two moves before a frame merge into one step: from (10, 20) to (18, 24) gives a delta of (8,
    // 4), not the (3, 4) of the last move alone.
    input.MoveTouch(0, {15, 20});
    input.MoveTouch(0, {18, 24});
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:moved"}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 24));

    input.MoveTouch(0, {18, 24}); // no change of position is no move
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:stationary"}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The release carries its own position, which the ended touch reports. The touch stays in the
    // list for that one frame and is gone in the next, where index 0 is out of range.
    input.ReleaseTouch(0, {19, 25});
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:ended"}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(19, 25));
    Frame();
    EXPECT_TRUE(Phases().empty());
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Five events queued at once take four frames to play out. The first frame takes the press and the
// move, the second the release, and the third and fourth the next press and release.
TEST_F(InputTest, PressesAndReleasesInsideOneFrameAreEachSeenInTurn) {
    input.PressTouch(0, {1, 1});
    input.MoveTouch(0, {2, 2});
    input.ReleaseTouch(0, {3, 3});
    input.PressTouch(0, {4, 4});
    input.ReleaseTouch(0, {5, 5});
    std::vector<Phases_> seen;
    std::vector<Vector2> where;
    for (int i = 0; i < 5; ++i) {
        Frame();
        seen.push_back(Phases());
        // The fifth frame has no touch and GetTouch(0) would throw there, so positions are
        // gathered only while the list has an entry.
        if (Input::touchCount() > 0) where.push_back(Input::GetTouch(0).position);
    }
    const std::vector<Phases_> expected = {{"0:began"}, {"0:ended"}, {"0:began"}, {"0:ended"}, {}};
    EXPECT_EQ(seen, expected);
    // The first position is (2, 2) and not (1, 1), because a move may join the press in its frame
    // while a release must wait for the next one.
    EXPECT_EQ(where, (std::vector<Vector2>{{2, 2}, {3, 3}, {4, 4}, {5, 5}}));
}

TEST_F(InputTest, LostReleaseAndCancelEndTheTouchAndFingersKeepTheirOrder) {
    input.PressTouch(0, {1, 1});
    Frame();
    input.PressTouch(3, {9, 9});
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:stationary", "3:began"}));

    input.PressTouch(0, {5, 5}); // a second press of a held finger: its release was lost
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:ended", "3:stationary"}));
    // The second press was held back while the old touch ended. It now begins as a new touch, so
    // finger 0 stands behind finger 3: the list runs by time of press, not by id.
    Frame();
    EXPECT_EQ(Phases(), Phases_({"3:stationary", "0:began"}));

    input.CancelTouch(3);
    Frame();
    EXPECT_EQ(Phases(), Phases_({"3:canceled", "0:stationary"}));
    input.MoveTouch(3, {1, 1}); // moves and ends of a finger that is gone are ignored
    input.ReleaseTouch(7, {1, 1});
    Frame();
    EXPECT_EQ(Phases(), Phases_({"0:stationary"}));

    input.SetKey(Key::Left, true);
    Frame();
    // The key has to be seen as held first, or the check after ReleaseAll would prove nothing.
    ASSERT_TRUE(Input::GetKey(Key::Left));
    input.ReleaseAll(); // focus lost: nothing stays held
    Frame();
    // Touches dropped by ReleaseAll are reported as canceled, not ended, so game code can tell a
    // lost touch from a lifted finger.
    EXPECT_EQ(Phases(), Phases_({"0:canceled"}));
    EXPECT_FALSE(Input::GetKey(Key::Left));
}

// A tap shorter than a frame still counts as held for one frame; its release shows up in the frame
// after.
TEST_F(InputTest, KeysSeeEveryPressAndTheAxesAndBackKeyReadThem) {
    input.SetKey(Key::Escape, true);
    input.SetKey(Key::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::backPressed());
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::backPressed());

    // The back query answers to Key::Back as well as to Escape, and in both cases only for the
    // frame of the press.
    input.SetKey(Key::Back, true);
    Frame();
    EXPECT_TRUE(Input::backPressed());
    input.SetKey(Key::Back, false);
    Frame();

    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel even across the two key sets: A gives -1 and Right gives +1, so the
    // horizontal axis reads 0.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{Key::Left}, -1, 0},
        {{Key::D}, 1, 0},
        {{Key::A, Key::Right}, 0, 0},
        {{Key::Up, Key::S}, 0, 0},
        {{Key::W, Key::Left}, -1, 1},
        {{Key::Down, Key::Right}, 1, -1},
    };
    for (const Case& c : cases) {
        for (Key k : c.held)
            input.SetKey(k, true);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // The keys are released and a frame is run so that the next case starts with nothing held.
        for (Key k : c.held)
            input.SetKey(k, false);
        Frame();
    }
}

// Pieces typed before the same frame are joined in order, and the text lasts for that frame only.
TEST_F(InputTest, TextArrivesInTheFrameAfterItWasTyped) {
    input.AddText("h");
    input.AddText("é");
    Frame();
    EXPECT_EQ(Input::textInput(), "hé");
    Frame();
    EXPECT_EQ(Input::textInput(), "");
}

// A finger is known by the pair of device and finger number, so finger 100 on devices 1 and 2 are
// different fingers.
TEST(FingerIdsTest, EachFingerGetsTheLowestFreeIdFromOne) {
    FingerIds ids;
    EXPECT_EQ(ids.Press(1, 100), 1);
    EXPECT_EQ(ids.Press(1, 200), 2);
    EXPECT_EQ(ids.Press(1, 100), 1); // a repeated press keeps its id
    EXPECT_EQ(ids.Find(1, 200), 2);
    EXPECT_EQ(ids.Release(1, 100), 1);
    EXPECT_EQ(ids.Press(2, 100), 1); // another device, and the freed id again
    // Id 1 is in use again, but by the finger of device 2. The released finger no longer resolves,
    // and -1 stands for an unknown finger.
    EXPECT_EQ(ids.Find(1, 100), -1);
    EXPECT_EQ(ids.Release(9, 9), -1);
}

// Builds a finger event with x and y as fractions of the window, the way SDL reports them, with y
// growing downwards. The default device only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputTest, SdlFingersBecomeTouchesWithYUpAndMouseCopiesOfTouchesAreIgnored) {
    world.SetScreenSize(500, 1000);
    SdlInput sdl(nullptr);
    // On a screen of 500 by 1000, x is 0.2 * 500 = 100 and y is (1 - 0.25) * 1000 = 750, since y
    // is flipped to grow upwards.
    sdl.Feed(FingerEvent(SDL_FINGERDOWN, 42, 0.2f, 0.25f), world);
    sdl.Feed(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), world); // the mouse, as a finger
    SDL_Event mouseCopy{};
    mouseCopy.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events that it made from a touch with this id; taking them would count the
    // same finger twice.
    mouseCopy.button.which = SDL_TOUCH_MOUSEID;
    mouseCopy.button.button = SDL_BUTTON_LEFT;
    sdl.Feed(mouseCopy, world);
    Frame();
    // One entry alone shows that both mouse events were dropped, and its id is 1 although SDL
    // calls the finger 42.
    ASSERT_EQ(Phases(), Phases_({"1:began"}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 750));

    sdl.Feed(FingerEvent(SDL_FINGERMOTION, 42, 0.4f, 0.25f), world);
    sdl.Feed(FingerEvent(SDL_FINGERMOTION, 99, 0.4f, 0.25f),
             world); // a finger pressed before the window saw it
    Frame();
    EXPECT_EQ(Phases(), Phases_({"1:moved"}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 750));

    // A y of 0 is the top edge for SDL and becomes 1000 here. The earlier position had y = 750, so
    // the check shows that the release position is used.
    sdl.Feed(FingerEvent(SDL_FINGERUP, 42, 0.4f, 0.0f), world);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    sdl.Feed(key, world);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ok");
    sdl.Feed(text, world);
    Frame();
    EXPECT_EQ(Phases(), Phases_({"1:ended"}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 1000));
    EXPECT_TRUE(Input::backPressed());
    EXPECT_EQ(Input::textInput(), "ok");

    // No key-up was fed, so the key still reads as held while the back query, which looks for a
    // new press, is false.
    key.key.repeat = 1; // auto-repeat is not a new press
    sdl.Feed(key, world);
    Frame();
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKey(Key::Back));
}

TEST(SdlKeysTest, TheKeysTheGameReadsMapAndOthersDoNot) {
    const std::vector<std::pair<SDL_Keycode, Key>> known = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Back},
        {SDLK_LEFT, Key::Left},     {SDLK_DOWN, Key::Down},
        {SDLK_a, Key::A},           {SDLK_z, Key::Z},
        {SDLK_RETURN, Key::Return}, {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_F11, Key::F11},       {SDLK_F12, Key::F12},
    };
    for (auto [code, key] : known) {
        // Starts at -1 so that a mapping which reports success without writing a key is caught by
        // the comparison.
        int mapped = -1;
        EXPECT_TRUE(KeyFromSdl(code, mapped)) << code;
        EXPECT_EQ(mapped, static_cast<int>(key)) << code;
    }
    int unused = -1;
    EXPECT_FALSE(KeyFromSdl(SDLK_F1, unused));
    EXPECT_FALSE(KeyFromSdl(SDLK_1, unused));
}

} // namespace
