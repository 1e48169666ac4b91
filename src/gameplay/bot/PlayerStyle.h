#pragma once

namespace Kestro {

// How the level bot plays. The expert sees the whole level, acts at once and exactly; a person reacts
// late, misjudges the pull and the aim a little, slides the finger no faster than a finger goes,
// corrects a few times a second and plans only with what the camera has shown.
struct PlayerStyle {
    // Observations reach the steering this late; each run draws its own around it.
    float reactionSeconds = 0;
    // Standard deviations of the pull's length (a share of it) and of its direction (degrees).
    float pullError = 0;
    float aimErrorDegrees = 0;
    // Fastest slide of the finger, in screen heights per second; 0 has no bound.
    float fingerScreensPerSecond = 0;
    // Time between two steering decisions; the finger keeps its pace in between. 0: every frame.
    float correctionSeconds = 0;
    // How hard it corrects, as a share of the expert's correction: a person who sees the car late
    // steers gently, or the car on ice swings past where it was meant to go.
    float steerGain = 1;
    // Time to lift the finger and put it down again when it runs out of room.
    float refingerSeconds = 0;
    bool seesOnlyTheCamera = false;
    // Starts the pull on the car where it is drawn, so the screen's bottom edge bounds the pull.
    bool grabsTheCar = false;
    bool steers = true;
    // Pulls straight down to the bottom edge, whatever the level.
    bool fullStraightPull = false;
    // A newcomer: the game's first-time hints are shown to it, and it slides only once one has shown how.
    bool learnsFromHints = false;
    // When above 0, the pull is not planned: its length is drawn between these shares of the distance
    // from the car, as drawn, to the screen's bottom edge, and it is let go early if the stop ring turns
    // to its zone colour on the way.
    float pullShareMin = 0;
    float pullShareMax = 0;

    static PlayerStyle Expert() { return {}; }
    static PlayerStyle Human() {
        PlayerStyle style;
        style.reactionSeconds = 0.25f;
        style.pullError = 0.1f;
        style.aimErrorDegrees = 3;
        style.fingerScreensPerSecond = 1.2f;
        style.correctionSeconds = 0.15f;
        style.steerGain = 0.1f;
        style.refingerSeconds = 0.15f;
        style.seesOnlyTheCamera = true;
        style.grabsTheCar = true;
        return style;
    }
    // Someone who has never played: see NovicePlayer.h.
    static PlayerStyle Novice();
    static PlayerStyle StraightFullPull() {
        PlayerStyle style;
        style.steers = false;
        style.fullStraightPull = true;
        return style;
    }
};

} // namespace Kestro
