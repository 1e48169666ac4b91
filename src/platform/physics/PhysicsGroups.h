#pragma once

namespace Engine::PhysicsGroups {

// Broadphase groups: static-static and trigger-trigger pairs are never tested.
constexpr int StaticSolid = 1 << 0;
constexpr int Body = 1 << 1;
constexpr int StaticTrigger = 1 << 2;
constexpr int BodyTrigger = 1 << 3;
constexpr int StaticSolidMask = Body | BodyTrigger;
constexpr int BodyMask = StaticSolid | Body | StaticTrigger | BodyTrigger;
constexpr int StaticTriggerMask = Body;
constexpr int BodyTriggerMask = StaticSolid | Body;

// What the user pointer of a Bullet object is.
constexpr int ColliderObject = 1;
constexpr int BodyObject = 2;

} // namespace Engine::PhysicsGroups
