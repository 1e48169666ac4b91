/*
 * Puts together a car for display from separate meshes: painted shell, trim, four wheels and a
 * blob shadow, all under one root object. Part creates each mesh object as a child of the root. A
 * caller that passes a paint gets a car in that fixed colour, and one that passes none gets a car
 * that follows the worn paint through CarPaint.
 */
#include "content/look/ShowroomCar.h"

#include "content/Look.h"
#include "content/Prefabs.h"
#include "content/look/CarPaint.h"
#include "content/models/LowPolyModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Kestro::Content {

using Models::CarDimensions;

namespace {

Engine::GameObject& Part(Engine::GameObject& car, const char* name, std::shared_ptr<Engine::Mesh> mesh,
                         const Engine::Vector3& at) {
    // Parented at creation, so the position set next is relative to the car.
    Engine::GameObject& part = Engine::GameObject::Create(name, &car.transform());
    part.transform().setLocalPosition(at);
    part.AddComponent<Engine::MeshRenderer>(std::move(mesh), VertexColourMaterial());
    return part;
}

} // namespace

Engine::GameObject& BuildShowroomCar(std::optional<Engine::Color> paint) {
    Engine::GameObject& car = Engine::GameObject::Create("ShowroomCar");
    Engine::GameObject& body = Part(car, "Body", Models::CarPaintShell(), Engine::Vector3(0));
    // Part has just added this renderer, so the pointer can't be null.
    auto& shell = *body.GetComponent<Engine::MeshRenderer>();
    // A given paint is written once and no CarPaint is added, so equipping another paint later
    // leaves this car alone.
    if (paint)
        shell.UniqueMaterial().color = *paint;
    else
        car.AddComponent<CarPaint>().m_paintRenderer = &shell;
    Part(car, "Trim", Models::CarTrim(), Engine::Vector3(0));
    // Wheels where the driving car's rest on their suspension.
    const float x = CarDimensions::track * 0.5f, z = CarDimensions::wheelBase * 0.5f;
    // Height of the wheel centres relative to the car's origin, negative when they lie below it.
    // With a ride height of 0.6, a wheel radius of 0.3 and a suspension distance of 0.2, it would
    // be -(0.6 - 0.3 - 0.1) = -0.2. Half the suspension distance lifts the wheels towards the
    // body.
    const float y =
        -(VehicleTuning::rideHeight - CarDimensions::wheelRadius - VehicleTuning::suspensionDistance * 0.5f);
    // Two sides times two ends gives the four wheels, at half the track and half the wheelbase
    // from the centre.
    for (float side : {-x, x})
        for (float end : {-z, z})
            Part(car, "Wheel", Models::Wheel(), {side, y, end});
    Look::AddBlobShadow(car, 1.25f, 0.5f);
    return car;
}

} // namespace Kestro::Content
