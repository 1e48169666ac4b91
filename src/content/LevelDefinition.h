#pragma once

#include "content/TrackObjects.h"
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Kestro::Content {

// One level as a designer writes it in assets/levels/*.json (see assets/levels/README.md).
// Places on the track are a distance `along` the centre line and a sideways offset `side`.

struct TrackSegmentDefinition {
    float length = 0;
    float turn = 0; // degrees, positive towards +x, applied where the segment starts
};

struct TrackDefinition {
    float width = 8;
    float pieceLength = 10; // length of one ice ground piece
    int floesPerSide = 2;   // side floes of each ground piece, on each side
    float borderWidth = 6;  // thickness of the out-of-map strips laid along both edges
    std::vector<TrackSegmentDefinition> segments;
};

struct SlingshotTuning {
    float aimWidthPercent = 50;
    // A pull from the car, where the aiming camera draws it, down to the screen's bottom edge is a
    // full pull.
    float aimHeightPercent = 25;
    float minMagnitude = 0.1f;
    float maxMagnitude = 1;
    float maxDragDistance = 1;
    float maxShootDistance = 100;
    bool displayRope = true;
    float arrowMinSize = 1;
    float arrowMaxSize = 4;
};

struct ArrivalDefinition {
    float along = 0;
    float length = 10;
    Engine::Vector3 markerTravel{0, 0.6f, 0};
    float markerMoveSeconds = 0.8f;
};

struct PickupPlacement {
    float along = 0;
    float side = 0;
};

struct ObstaclePlacement {
    ObstacleKind kind = ObstacleKind::Igloo;
    float along = 0;
    float side = 0;
    float speedPercent = 30;
    float yaw = 0;
};

struct VolumeDefinition {
    Engine::Vector3 center{0};
    Engine::Vector3 size{1};
    float yaw = 0;
};

// A virtual camera: where it sits relative to what it follows, where it aims, its lens and damping.
struct CameraPlacement {
    Engine::Vector3 offset{0, 6, -10};
    Engine::Vector3 aimOffset{0, 0, 6};
    float fieldOfView = 60;
    float damping = 0.3f;
};

struct LevelCameras {
    CameraPlacement start{{1.2f, 5, -9.5f}, {0, 0, 12}, 55, 0.3f};
    CameraPlacement inGame{{0, 7, -10}, {0, 0, 12}, 60, 0.2f};
    CameraPlacement shot{{0, 5, -9}, {0, 0, 6}, 62, 0.25f};
    CameraPlacement finisher{{5, 6, -5}, {0, 0, 0}, 55, 0.5f};
    CameraPlacement won{{4, 6, 9}, {0, 0, 0}, 50, 0.6f};
    CameraPlacement failed{{0, 11, -5}, {0, 0, 0}, 55, 0.6f};
};

struct LevelDefinition {
    std::string file; // where it was read from, for messages
    std::string name;
    std::optional<int> theme; // a fixed theme of the catalogue; none follows the rotation
    std::optional<int>
        upgrade; // what the upgrader sells, by its place in Level::kUpgradeNames; none draws one
    TrackDefinition track;
    SlingshotTuning slingshot;
    ArrivalDefinition arrival;
    // The car's loss of wheel speed, degrees per second every second: lower runs slower and further.
    float speedLoss = 1000;
    float goalAlong = 0; // progress is measured to here; defaults to the arrival's start
    std::vector<PickupPlacement> coins;
    std::vector<PickupPlacement> keys;
    std::vector<ObstaclePlacement> obstacles;
    std::vector<VolumeDefinition> outOfMap; // volumes beyond the automatic borders
    LevelCameras cameras;

    float TrackLength() const;
};

} // namespace Kestro::Content
