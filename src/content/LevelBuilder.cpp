/*
 * Builds playable levels out of level definitions. LoadPrefabs reads and checks every level file
 * at the start, but each prefab it returns constructs its level only when called, through a
 * one-level cache shared by them all. The Build class does the construction: Run makes the root
 * and its Level component, then adds the parts in an order where later steps rely on pointers that
 * earlier ones stored. Places on the track are given as a distance along it and an offset to the
 * side, which the path turns into points. Ice, pickups and obstacles hang under stretch holders
 * that can be switched off when far away.
 */
#include "content/LevelBuilder.h"

#include "content/LevelLoader.h"
#include "content/Look.h"
#include "content/MainScene.h"
#include "content/Prefabs.h"
#include "content/TrackObjects.h"
#include "content/look/Spin.h"
#include "content/models/LowPolyModels.h"
#include "content/models/MeshBuilder.h"
#include "core/GameLayers.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/TrackLookAhead.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/audio/HitSound.h"
#include "gameplay/input/TapTarget.h"
#include "gameplay/slingshot/DrawSligshotRope.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/slingshot/SlingshotFeel.h"
#include "gameplay/track/Arrival.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/IceGroundGenerator.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/track/OutOfMap.h"
#include "gameplay/track/TrackStretches.h"
#include "gameplay/vehicle/CarController.h"
#include "gameplay/visuals/LookAt.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/WorldText.h"

#include <cmath>

namespace Kestro::Content {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The game's car with this level's loss of speed.
Engine::Prefab VehicleWithSpeedLoss(float speedLoss) {
    Engine::Prefab car = VehiclePrefab();
    // The original build function is copied into the closure before car.build is replaced; calling
    // car.build from inside would call the closure itself. The speed loss is then set on each car
    // as it is made.
    car.build = [build = car.build, speedLoss]() -> GameObject& {
        GameObject& object = build();
        // A car without a CarController is returned as it was built.
        if (CarController* controller = object.GetComponent<CarController>())
            controller->m_torquePowerDrecreaseBySec = speedLoss;
        return object;
    };
    return car;
}

// Position and yaw are relative to the parent, with yaw in degrees.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& localPosition = Vector3(0),
                  float yaw = 0) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.transform().setLocalPosition(localPosition);
    if (yaw != 0) child.transform().setLocalEulerAngles({0, yaw, 0});
    return child;
}

Engine::MeshRenderer& AddModel(GameObject& object, std::shared_ptr<Engine::Mesh> mesh) {
    return object.AddComponent<Engine::MeshRenderer>(std::move(mesh), VertexColourMaterial());
}

// Center and size are in the object's own space, so the box turns with the object's yaw. As a
// trigger it reports the car without stopping it.
Engine::BoxCollider& AddTriggerBox(GameObject& object, const Vector3& center, const Vector3& size) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setCenter(center);
    box.setSize(size);
    return box;
}

// Builds one level from its definition; every call makes a fresh copy.
class Build {
public:
    // Keeps a reference to the definition, so the definition must outlive this object; both prefab
    // closures hold it by shared pointer while Run works.
    Build(const LevelDefinition& level) : m_def(level), m_path(Segments(level), level.track.width) {}

    // The order of steps is part of the contract. The Level comes first because most steps store
    // pointers in it, and BuildSlingshot must precede BuildCameras, which starts from the rope's
    // middle.
    GameObject& Run() {
        m_root = &GameObject::Create("Level " + m_def.name);
        m_level = &m_root->AddComponent<Level>();
        m_level->m_fixedTheme = m_def.theme;
        auto& layout = m_root->AddComponent<TrackLayout>();
        layout.path = m_path;
        layout.arrivalAlong = m_def.arrival.along;
        layout.arrivalLength = m_def.arrival.length;
        layout.goalAlong = m_def.goalAlong;
        BuildWater();
        BuildFakeGround();
        BuildIcePieces();
        BuildBorders();
        BuildSlingshot();
        BuildArrivalAndGoal();
        BuildPickups();
        BuildObstacles();
        BuildCameras();
        m_level->m_finisher = &Child(*m_root, "Finisher").AddComponent<Finisher>();
        BuildUpgrader();
        // Must follow the ice, pickups and obstacles, since a holder made later would be missing
        // from the list. Null entries are copied too, so a position in this list still equals the
        // index from TrackStretches::IndexOf.
        auto& stretches = m_root->AddComponent<TrackStretches>();
        for (GameObject* stretch : m_stretches)
            stretches.m_stretches.emplace_back(stretch);
        return *m_root;
    }

private:
    static std::vector<TrackPath::Segment> Segments(const LevelDefinition& level) {
        std::vector<TrackPath::Segment> segments;
        for (const auto& s : level.track.segments)
            segments.push_back({s.length, s.turn});
        return segments;
    }

    // The holder of the ice, pickups and obstacles at `along`: asleep while out of sight of the slingshot.
    GameObject& StretchAt(float along) {
        const std::size_t index = TrackStretches::IndexOf(along);
        // Holders are made on first use. If the first request is for index 3, the list grows to
        // four entries and 0 to 2 stay null until something is placed there.
        if (index >= m_stretches.size()) m_stretches.resize(index + 1, nullptr);
        if (!m_stretches[index]) {
            // The holder sits at the root's origin without any turn, so points from At can serve
            // directly as local positions of its children. Moving it would shift everything it
            // holds.
            m_stretches[index] = &Child(*m_root, "Stretch");
            m_stretches[index]->SetActive(TrackStretches::AwakeFor(index, 0));
        }
        return *m_stretches[index];
    }

    Vector3 At(float along, float side, float height = 0) const {
        return m_path.PointAt(along, side) + Vector3(0, height, 0);
    }

    void BuildWater() {
        // The surface lies 0.35 below the track's height. The deep layer is a child of it, so its
        // depth is counted from the surface and not from the ice.
        GameObject& water = Child(*m_root, "Water", {0, -0.35f, m_path.length() * 0.5f});
        water.setLayer(Layers::Water);
        // A path of 100 gives the minimum of 400, one of 200 gives 600.
        const float size = std::max(400.f, m_path.length() * 3);
        AddModel(water, Models::Water(size));
        // Below the surface nothing but dark water, however deep a sinking car goes.
        AddModel(Child(water, "Deep", {0, -kDeepWater, 0}), Models::DeepWater(size));
    }

    // The invisible surface the car drives on: the track's outline widened a little, one mesh.
    void BuildFakeGround() {
        // Wider than the visible ice by the margin on each side, so a car just past the edge still
        // has ground under it.
        const float half = m_def.track.width * 0.5f + kGroundMarginValue;
        MeshBuilder mesh("FakeGround");
        for (std::size_t i = 0; i < m_path.segments().size(); ++i) {
            const float heading = m_path.SegmentHeading(i);
            const Vector3 a = m_path.SegmentStart(i);
            // The end of the segment, which is also the centre of the disc added below. The last
            // segment gets a disc too, so the ground ends in a half circle past the track.
            const Vector3 b = a + TrackPath::Direction(heading) * m_path.segments()[i].length;
            const Vector3 r = TrackPath::Right(heading) * half;
            mesh.Quad(a - r, a + r, b + r, b - r, Engine::Color::White());
            // A disc of quads at every joint fills the gap on the outside of a turn.
            constexpr int sides = 12;
            // Twelve slices of 30 degrees: k = 0 covers 0 to 30 and k = 11 closes the circle at
            // 360.
            for (int k = 0; k < sides; ++k) {
                const float a0 = 2 * Engine::Mathf::PI * static_cast<float>(k) / sides;
                const float a1 = 2 * Engine::Mathf::PI * static_cast<float>(k + 1) / sides;
                // The a1 point comes before the a0 point on purpose: their order decides which way
                // the triangle faces, and swapping them would turn the disc over.
                mesh.Triangle(b, b + Vector3(std::sin(a1), 0, std::cos(a1)) * half,
                              b + Vector3(std::sin(a0), 0, std::cos(a0)) * half, Engine::Color::White());
            }
        }
        GameObject& ground = Child(*m_root, "FakeGround");
        ground.setLayer(Layers::Ground);
        ground.AddComponent<Engine::MeshCollider>().setMesh(mesh.Build());
        m_level->m_fakeGround = &ground;
    }

    // The visible ice, piece by piece along each segment, with floes at the sides.
    void BuildIcePieces() {
        const TrackDefinition& track = m_def.track;
        std::vector<IceGroundGenerator*> pieces;
        unsigned variant = 0;
        for (std::size_t i = 0; i < m_path.segments().size(); ++i) {
            const float segmentLength = m_path.segments()[i].length;
            // Rounds up, so no piece is longer than the authored length beyond the small
            // tolerance: a segment of 32 with pieces of 10 gives 4 pieces of 8. Subtracting 0.001
            // keeps a rounding error from adding a piece, as 3.0001 still gives 3, and the maximum
            // guarantees one piece for a very short segment.
            const int count =
                std::max(1, static_cast<int>(std::ceil(segmentLength / track.pieceLength - 1e-3f)));
            const float pieceLength = segmentLength / static_cast<float>(count);
            for (int p = 0; p < count; ++p) {
                const float along = m_path.SegmentStartAlong(i) + pieceLength * static_cast<float>(p);
                // The piece is placed at its near end and reaches forward along its own z axis. It
                // belongs to the stretch of that near end, even when it runs on into the next one.
                GameObject& piece =
                    Child(StretchAt(along), "IceGround", At(along, 0), m_path.SegmentHeading(i));
                piece.setLayer(Layers::Ground);
                auto& renderer =
                    Child(piece, "Ground")
                        .AddComponent<Engine::MeshRenderer>(Models::IceGroundPiece(track.width, pieceLength),
                                                            Look::IceMaterial());
                // Centred one unit up and two high, so the box stands on the ice and covers the
                // whole piece.
                AddTriggerBox(piece, {0, 1, pieceLength * 0.5f}, {track.width, 2, pieceLength});
                auto& generator = piece.AddComponent<IceGroundGenerator>();
                generator.m_groundMeshRenderer = &renderer;
                for (int f = 0; f < track.floesPerSide; ++f) {
                    // Each floe sits in the middle of an equal share of the piece: two floes on a
                    // piece of 8 lie at 2 and 6.
                    const float z =
                        pieceLength * (static_cast<float>(f) + 0.5f) / static_cast<float>(track.floesPerSide);
                    // The counter runs on over both sides and all pieces, so neighbouring floes
                    // differ in size and distance.
                    generator.m_leftSidePieces.push_back(Floe(piece, -1, z, variant++));
                    generator.m_rightSidePieces.push_back(Floe(piece, 1, z, variant++));
                }
                pieces.push_back(&generator);
            }
        }
        // Every authored piece but the last already has its successor; the last one extends the ice.
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
            pieces[i]->m_isTrigger = true;
    }

    // Size and distance from the edge both come from the variant. Number 5 has size 1.9 and lies
    // 3.0 beyond the edge, so on a track 10 wide its x is 8 or -8. The remainders by 4 and by 3
    // together repeat only after 12 floes.
    Engine::RigidBody* Floe(GameObject& piece, float side, float z, unsigned variant) {
        const float size = 1.6f + 0.3f * static_cast<float>(variant % 4);
        const float x = side * (m_def.track.width * 0.5f + 1.2f + 0.9f * static_cast<float>(variant % 3));
        GameObject& floe = Child(piece, "Floe", {x, -0.05f, z});
        floe.setLayer(Layers::Water);
        floe.AddComponent<Engine::MeshRenderer>(Models::Floe(size, variant), Look::IceMaterial());
        auto& body = floe.AddComponent<Engine::RigidBody>();
        // Kinematic and without gravity, the floe stays where it was placed until code moves it or
        // changes the body. The returned pointer is only a handle, as the body belongs to the
        // floe.
        body.setIsKinematic(true);
        body.setUseGravity(false);
        return &body;
    }

    // Water all along both edges and past the end of the track.
    void BuildBorders() {
        const float border = m_def.track.borderWidth;
        // Distance from the track's middle to the middle of a strip: a width of 10 and a border of
        // 6 give 8, so the strip's inner side meets the track's edge at 5.
        const float offset = m_def.track.width * 0.5f + border * 0.5f;
        for (std::size_t i = 0; i < m_path.segments().size(); ++i) {
            const float heading = m_path.SegmentHeading(i);
            const float length = m_path.segments()[i].length;
            // A segment's turn happens where it begins, so the joint at its end takes the next
            // segment's turn. The first segment has no joint before it, and the last has none
            // after it.
            const float turnIn = i > 0 ? m_path.segments()[i].turn : 0.f;
            const float turnOut = i + 1 < m_path.segments().size() ? m_path.segments()[i + 1].turn : 0.f;
            for (float side : {-1.f, 1.f}) {
                // On the outside of a turn the strips reach over the joint, on the inside they stop short.
                const float startExtra = Overhang(turnIn, side, border);
                const float endExtra = Overhang(turnOut, side, border);
                const float stripLength = length + startExtra + endExtra;
                // The middle shifts towards the side with the larger extra. A length of 20 with 2
                // extra at the start and none at the end gives a strip of 22 centred at 9,
                // covering -2 to 20.
                const float centerAlong = (endExtra - startExtra) * 0.5f + length * 0.5f;
                const Vector3 center = m_path.SegmentStart(i) + TrackPath::Direction(heading) * centerAlong +
                                       TrackPath::Right(heading) * (side * offset);
                // On a short segment between sharp turns the inner strip can shrink to nothing or
                // below; the minimum keeps the box's size positive.
                OutOfMapVolume(center, {border, 6, std::max(0.5f, stripLength)}, heading);
            }
        }
        const float end = m_path.length();
        const float endHeading = m_path.HeadingAt(end);
        // The volume is 30 deep and centred 15 past the end, so it begins exactly where the track
        // stops.
        OutOfMapVolume(At(end, 0) + TrackPath::Direction(endHeading) * 15.f,
                       {m_def.track.width + 2 * border + 10, 6, 30}, endHeading);
        // These are placed by plain position and yaw in the level's space, not by distance along
        // the track.
        for (const VolumeDefinition& volume : m_def.outOfMap)
            OutOfMapVolume(volume.center, volume.size, volume.yaw);
    }

    // How far an edge strip reaches past a joint with the given turn: over it on the outside of the
    // turn, short of it on the inside, so the strips neither leave gaps nor poke into the track.
    float Overhang(float turn, float side, float border) const {
        const float half = m_def.track.width * 0.5f;
        // Half the turn, because the two strips meet on the line that halves the corner. For a
        // turn of 90 the tangent is 1, so with a half width of 5 and a border of 6 the outer strip
        // gains 11 and the inner one loses 5.
        const float t = std::tan(std::abs(turn) * 0.5f * Engine::Mathf::Deg2Rad);
        // A positive turn goes to the right, which puts the left side, -1, on the outside.
        const bool outside = (turn > 0 && side < 0) || (turn < 0 && side > 0);
        if (turn == 0) return 0;
        return outside ? (half + border) * t : -half * t;
    }

    void OutOfMapVolume(const Vector3& center, const Vector3& size, float yaw) {
        GameObject& volume = Child(*m_root, "OutOfMap", center, yaw);
        volume.setLayer(Layers::Water);
        AddTriggerBox(volume, Vector3(0), size);
        volume.AddComponent<OutOfMap>();
    }

    void BuildSlingshot() {
        using S = Models::SlingshotDimensions;
        const SlingshotTuning& tuning = m_def.slingshot;
        GameObject& object = Child(*m_root, "Slingshot");
        AddModel(object, Models::Slingshot());
        // A fixed holder at the car's ride height. The middle is its child, so a local position of
        // zero is the rope at rest.
        GameObject& rest = Child(object, "RopeRest", {0, VehicleTuning::rideHeight, 0});
        GameObject& middle = Child(rest, "RopeMiddle");
        AddModel(middle, Models::RopePad());
        // Both inner rope ends are children of the middle and move with it, while the anchors
        // below belong to the slingshot and stay on the posts.
        GameObject& middleLeft = Child(middle, "MiddleLeft", {-0.35f, 0, 0});
        GameObject& middleRight = Child(middle, "MiddleRight", {0.35f, 0, 0});
        GameObject& left = Child(object, "LeftAnchor", {-S::postSpacing * 0.5f, S::anchorHeight, 0});
        GameObject& right = Child(object, "RightAnchor", {S::postSpacing * 0.5f, S::anchorHeight, 0});
        auto& rope = object.AddComponent<DrawSligshotRope>();
        rope.m_leftPoint = &left.transform();
        rope.m_rightPoint = &right.transform();
        rope.m_middlePointLeft = &middleLeft.transform();
        rope.m_middlePointRight = &middleRight.transform();
        rope.m_leftLine = &Strand(object, "LeftStrand");
        rope.m_rightLine = &Strand(object, "RightStrand");
        auto& feel = object.AddComponent<SlingshotFeel>();
        // The same two lines the rope component holds, so both components act on one pair of
        // strands.
        feel.m_leftStrand = rope.m_leftLine;
        feel.m_rightStrand = rope.m_rightLine;
        feel.m_burstPoint = &middle.transform();
        feel.m_launchBurst = LaunchBurstPrefab();

        // Raised a little so the flat marks do not share a plane with the ground, where they would
        // flicker. Arrow, path and stop marker are its children, so switching this one object
        // shows or hides them together.
        GameObject& aim = Child(object, "Aim", {0, 0.03f, 0});
        auto& arrow = AddModel(Child(aim, "Arrow"), Models::AimArrow());
        auto& path = AddModel(Child(aim, "Path"), Models::AimPath());
        path.UniqueMaterial().transparent = true;
        GameObject& stop = Child(aim, "StopMarker");
        auto& stopRenderer = AddModel(stop, Models::StopMarker());
        arrow.UniqueMaterial().transparent = true;
        aim.SetActive(false);

        auto& slingshot = object.AddComponent<Slingshot>();
        // Cars shot from this slingshot carry this level's own speed loss.
        slingshot.m_objectToShootTemplate = VehicleWithSpeedLoss(m_def.speedLoss);
        slingshot.m_templateLength = 0;
        slingshot.m_percentOfScreenWidthUseToAim = tuning.aimWidthPercent;
        slingshot.m_percentOfScreenHeightUseToAim = tuning.aimHeightPercent;
        slingshot.m_minMaxMagnitude = {tuning.minMagnitude, tuning.maxMagnitude};
        slingshot.m_maxDragDistance = tuning.maxDragDistance;
        slingshot.m_maxShootDistance = tuning.maxShootDistance;
        slingshot.m_displayRope = tuning.displayRope;
        slingshot.m_ropeMiddle = &middle.transform();
        slingshot.m_aimVisual = &aim;
        slingshot.m_arrow = &arrow;
        slingshot.m_path = &path;
        slingshot.m_stopMarker = &stop.transform();
        slingshot.m_stopMarkerRenderer = &stopRenderer;
        slingshot.m_arrowMinMaxSize = {tuning.arrowMinSize, tuning.arrowMaxSize};
        // Kept for BuildCameras, which places and aims every camera from this object.
        m_ropeMiddle = &middle;
    }

    // Two points make a single straight line. They are not positioned here; the rope component
    // gets the line together with the transforms of its ends.
    Engine::LineRenderer& Strand(GameObject& slingshot, const char* name) {
        auto& line = Child(slingshot, name).AddComponent<Engine::LineRenderer>();
        line.startWidth = line.endWidth = 0.08f;
        line.startColor = line.endColor = Engine::Color::FromHex(0x5a3a22);
        line.SetPositionCount(2);
        return line;
    }

    void BuildArrivalAndGoal() {
        const ArrivalDefinition& def = m_def.arrival;
        // Taken at the middle of the zone, although the zone is placed at its start, so one that
        // begins right at a joint faces the way of the segment it lies on.
        const float heading = m_path.HeadingAt(def.along + def.length * 0.5f);
        GameObject& zone = Child(*m_root, "Arrival", At(def.along, 0), heading);
        AddModel(Child(zone, "Pad"), Models::ArrivalPad(m_def.track.width, def.length));
        // The zone begins at the object and runs forward: for a length of 10 the centre is at 5
        // and the box covers 0 to 10, from the ice up to 3.
        AddTriggerBox(zone, {0, 1.5f, def.length * 0.5f}, {m_def.track.width, 3, def.length});
        GameObject& marker = Child(zone, "Marker", {0, kMarkerHeight, def.length * 0.5f});
        AddModel(marker, Models::ArrivalMarker());
        marker.AddComponent<Spin>().m_degreesPerSecond = kKeySpin;
        auto& arrival = zone.AddComponent<Arrival>();
        arrival.m_indicator = &marker.transform();
        arrival.m_finalPos = def.markerTravel;
        arrival.m_movingSpeed = def.markerMoveSeconds;
        // The goal has a distance of its own and does not move with the arrival zone.
        m_level->m_goal = &Child(*m_root, "Goal", At(m_def.goalAlong, 0)).transform();
    }

    void BuildPickups() {
        // Used as the coin's starting yaw and never reset between rows: the first coin gets 35
        // degrees, the second 70, and the eleventh 385, which is the same as 25.
        float phase = 0;
        for (const PickupPlacement& coin : m_def.coins) {
            // Each coin of a row a little further round, so the row ripples instead of blinking at once.
            phase += kCoinPhaseStep;
            GameObject& object = Child(StretchAt(coin.along), "Coin",
                                       At(coin.along, coin.side, LevelBuilder::kPickupHeight), phase);
            auto& pickup = object.AddComponent<CollectibleSoftCurrency>();
            pickup.m_renderer = &AddModel(object, Models::Coin());
            pickup.m_collisionPS = &AddPickupBurst(object);
            // Keeps the collider's default radius, whereas the keys below set their own.
            object.AddComponent<Engine::SphereCollider>().setIsTrigger(true);
            object.AddComponent<Spin>().m_degreesPerSecond = kCoinSpin;
        }
        for (const PickupPlacement& key : m_def.keys) {
            GameObject& object = Child(StretchAt(key.along), "Key",
                                       At(key.along, key.side, LevelBuilder::kPickupHeight + 0.2f));
            auto& pickup = object.AddComponent<CollectibleKey>();
            pickup.m_renderer = &AddModel(object, Models::Key());
            object.AddComponent<Spin>().m_degreesPerSecond = kKeySpin;
            pickup.m_collisionPS = &AddPickupBurst(object);
            auto& sphere = object.AddComponent<Engine::SphereCollider>();
            sphere.setIsTrigger(true);
            sphere.setRadius(0.6f);
        }
    }

    static void AddHitSound(GameObject& object, std::string_view clip) {
        object.AddComponent<HitSound>().m_clip = std::string(clip);
    }

    void BuildObstacles() {
        for (const ObstaclePlacement& o : m_def.obstacles) {
            // The model, trigger box, sound, shadow and component all come from this entry; the
            // placement adds only where the object stands, its yaw and its speed loss.
            const TrackObjectKind& kind = TrackObjectKindOf(o.kind);
            // The authored yaw is relative to the track: 15 on a stretch heading 30 gives 45, and
            // 0 faces along the track.
            GameObject& object = Child(StretchAt(o.along), std::string(kind.name), At(o.along, o.side),
                                       m_path.HeadingAt(o.along) + o.yaw);
            object.setLayer(Layers::Obstacle);
            AddModel(object, kind.model());
            auto& trigger = AddTriggerBox(object, kind.triggerCenter, kind.triggerSize);
            AddHitSound(object, kind.hitSound);
            if (kind.shadow) Look::AddBlobShadow(object, kind.shadow->radius, kind.shadow->opacity);
            // The component is made last because it is given the trigger box, which must already
            // exist.
            kind.addComponent(object, trigger).m_percentageOfSpeedToRemoveFromCar = o.speedPercent;
        }
    }

    // Both offsets are measured from the followed transform or, for a camera that follows nothing,
    // from the rope's middle. BuildSlingshot must therefore have run.
    Engine::VirtualCamera& Camera(const char* name, const CameraPlacement& placement,
                                  Engine::Transform* follow, Engine::Transform* lookAt) {
        const Vector3 origin = follow ? follow->position() : m_ropeMiddle->transform().position();
        GameObject& object = Child(*m_root, name, origin + placement.offset);
        // Aims the object at once, so a camera without a follow or look-at target already has its
        // proper view.
        object.transform().LookAt(origin + placement.aimOffset);
        auto& camera = object.AddComponent<Engine::VirtualCamera>();
        camera.follow = follow;
        camera.lookAt = lookAt;
        camera.followOffset = placement.offset;
        // The offset keeps its world direction, so a turn of the followed object does not swing
        // the camera around it.
        camera.followSpace = Engine::VirtualCamera::FollowSpace::World;
        camera.damping = Vector3(placement.damping);
        camera.aimDamping = placement.damping * 0.5f;
        camera.lens.fieldOfView = placement.fieldOfView;
        camera.lens.orthographicSize = kSlideUnitsPerHalfScreen;
        // All the level's cameras start equal, so the choice of the active one is left to code
        // outside this builder.
        camera.setPriority(0);
        return camera;
    }

    void BuildCameras() {
        const LevelCameras& c = m_def.cameras;
        Engine::Transform& rope = m_ropeMiddle->transform();
        // Makes the look-at target a child of the rope's middle, so the aim moves with the rope as
        // the camera's position does.
        auto aimPoint = [&](const char* name, const CameraPlacement& p) {
            return &Child(*m_ropeMiddle, name, p.aimOffset).transform();
        };
        m_level->m_startVirtualCamera = &Camera("StartCamera", c.start, &rope, aimPoint("StartAim", c.start));
        m_level->m_levelVirtualCamera =
            &Camera("InGameCamera", c.inGame, &rope, aimPoint("InGameAim", c.inGame));
        // This camera and the three after the blend setting get no targets here and start from
        // fixed places by the slingshot.
        m_level->m_shotVirtualCamera = &Camera("ShotCamera", c.shot, nullptr, nullptr);
        m_level->m_shotLookAhead = &Child(*m_root, "ShotLookAhead").AddComponent<TrackLookAhead>();
        // A car launched fast at an angle would leave the frame during a longer swing from the aiming view.
        m_level->m_shotVirtualCamera->blendIn =
            Engine::CameraBlend{Engine::CameraBlend::Style::EaseInOut, kShotBlendSeconds};
        m_level->m_finisherVirtualCamera = &Camera("FinisherCamera", c.finisher, nullptr, nullptr);
        m_level->m_levelWonVirtualCamera = &Camera("WonCamera", c.won, nullptr, nullptr);
        m_level->m_levelFailedVirtualCamera = &Camera("FailedCamera", c.failed, nullptr, nullptr);
    }

    void BuildUpgrader() {
        GameObject& upgrader = Child(*m_root, "Upgrader", {2.6f, 2.2f, 1.5f});
        const auto& model = AddModel(upgrader, Models::UpgraderButton());
        // The finger presses it through its bounds, a trigger so the car never bumps into it.
        AddTriggerBox(upgrader, model.mesh->bounds().center, model.mesh->bounds().size());
        // The handler captures the Level pointer and not this object, which is gone once the level
        // is built while the button lives on. The Level sits on the root above the button.
        Level* level = m_level;
        upgrader.AddComponent<InputControllers::TapTarget>().onTap.AddUnowned(
            [level] { level->UpgraderButtonPush(); });
        // Starts hidden; the Level keeps a pointer to it for later.
        upgrader.SetActive(false);
        m_level->m_fakeUpgrader = &upgrader;
        // Without an authored upgrade the Level's member keeps its default.
        if (m_def.upgrade) m_level->m_designedUpgrade = static_cast<Level::E_UPGRADER>(*m_def.upgrade);
        // What it gives over it and its price under it, both turned to the camera.
        m_level->m_upgraderLabel = &UpgraderText(upgrader, "Label", kUpgraderLabelHeight, 0.75f);
        m_level->m_upgraderPrice = &UpgraderText(upgrader, "Price", kUpgraderPriceHeight, -0.5f);
    }

    Engine::WorldText& UpgraderText(GameObject& upgrader, const char* name, float letterHeight, float y) {
        // Two objects are needed because LookAt governs the outer one's rotation; a half turn set
        // on that same object would be lost.
        GameObject& turn = Child(upgrader, name, {0, y, 0});
        turn.AddComponent<LookAt>();
        // Turned to the camera, the object's x axis runs right to left: the text faces the other way.
        GameObject& face = Child(turn, "Text", {0, 0, 0}, 180);
        auto& text = face.AddComponent<Engine::WorldText>();
        text.SetLetterHeight(letterHeight);
        text.SetColor(kUpgraderTextColor);
        text.SetShadow(kUpgraderShadowColor);
        return text;
    }

    static constexpr float kGroundMarginValue = LevelBuilder::kGroundMargin;
    static constexpr float kUpgraderLabelHeight = 0.3f;
    static constexpr float kUpgraderPriceHeight = 0.22f;
    static constexpr Engine::Color kUpgraderTextColor{1.f, 0.84f, 0.2f, 1.f};
    static constexpr Engine::Color kUpgraderShadowColor{0.08f, 0.12f, 0.3f, 0.9f};
    static constexpr float kDeepWater = 4;
    static constexpr float kShotBlendSeconds = 0.35f;
    // Degrees per second: coins flash their faces, keys turn slower so their shape reads.
    static constexpr float kCoinSpin = 180;
    static constexpr float kKeySpin = 90;
    static constexpr float kCoinPhaseStep = 35;
    // High enough that the car turning under it stays in view.
    static constexpr float kMarkerHeight = 3.2f;

    const LevelDefinition& m_def;
    TrackPath m_path;
    GameObject* m_root = nullptr;
    Level* m_level = nullptr;
    GameObject* m_ropeMiddle = nullptr;
    // Handles only, as the holders belong to the root. The list grows on demand and may have gaps.
    std::vector<GameObject*> m_stretches; // by TrackStretches::IndexOf, null where nothing lies
};

} // namespace

Engine::Prefab LevelBuilder::Prefab(std::shared_ptr<const LevelDefinition> level) {
    const std::string name = level->name;
    // The closure shares ownership of the definition, so it lives as long as the prefab does. Each
    // call runs a new Build and gives a separate level.
    return {name, [level]() -> GameObject& { return Build(*level).Run(); }};
}

namespace {

// A level's fixed theme must be one the catalogue has.
void CheckTheme(const LevelDefinition& level, int themeCount) {
    // A level without a fixed theme passes. With 3 themes, index 2 is accepted and 3 is refused.
    if (level.theme && *level.theme >= themeCount)
        throw Engine::DataError(level.file +
                                ": field 'theme': expected the index of one of the catalogue's " +
                                std::to_string(themeCount) + " themes, got " + std::to_string(*level.theme));
}

// The level read last: a level played again after a failure or a trip home is not read again, and
// only one level's definition is held however many the game has.
class LastLevelRead {
public:
    explicit LastLevelRead(int themeCount) : m_themeCount(themeCount) {}

    // The level and its path change together, so a match on the path means the held level is the
    // one asked for. The caller shares ownership and keeps its level even if another replaces it
    // here.
    std::shared_ptr<const LevelDefinition> Get(const std::filesystem::path& file) {
        if (!m_level || m_file != file) {
            // Read into a local and checked again, as the file may have changed since the start.
            // If either step throws, the level held before stays in place.
            LevelDefinition level = LevelLoader::LoadFile(file);
            CheckTheme(level, m_themeCount);
            m_level = std::make_shared<const LevelDefinition>(std::move(level));
            m_file = file;
        }
        return m_level;
    }

private:
    int m_themeCount;
    std::filesystem::path m_file;
    std::shared_ptr<const LevelDefinition> m_level;
};

} // namespace

std::vector<Engine::Prefab> LevelBuilder::LoadPrefabs(const std::filesystem::path& directory,
                                                      int themeCount) {
    // The prefabs come out in the order of this list, so a level's index is its file's position in
    // it.
    const std::vector<std::filesystem::path> files = LevelLoader::ListDirectory(directory);
    // A game without a level has nothing to play: that is a content error, not a quiet start.
    if (files.empty())
        throw Engine::DataError(directory.string() + ": the level directory holds no level (*.json)");
    // One reader shared by all the closures, which keep it alive after this function returns. A
    // reader for each prefab would hold one definition per level played.
    auto lastRead = std::make_shared<LastLevelRead>(themeCount);
    std::vector<Engine::Prefab> prefabs;
    prefabs.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        // Checked now so that a broken file stops the start; built, and read again, when it is played.
        LevelDefinition level = LevelLoader::LoadFile(file);
        CheckTheme(level, themeCount);
        // Only the name is kept from this first read; the rest of the definition is freed at the
        // end of the turn. The path is copied into the closure because the list of files is local.
        prefabs.push_back({std::move(level.name), [lastRead, file]() -> GameObject& {
                               // Held in a local for the whole build, because Build refers to the
                               // definition without owning it.
                               const std::shared_ptr<const LevelDefinition> definition = lastRead->Get(file);
                               return Build(*definition).Run();
                           }});
    }
    return prefabs;
}

} // namespace Kestro::Content
