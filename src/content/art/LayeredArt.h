#pragma once

#include "platform/core/Math.h"
#include "platform/ui/SpriteAtlas.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestro::Content::Art {

// Signed distance to a shape in unit coordinates: the sprite spans -1..1 on both axes, y up,
// negative inside.
using Shape = std::function<float(Engine::Vector2)>;

// One flat colour of a drawing, optionally ringed by the drawing's ink line, so parts drawn over others
// keep their contour as in a cartoon.
struct Layer {
    Shape shape;
    Engine::Color color;
    bool inked = true;
};

// A picture made of layers painted back to front, with one ink colour and width for its contours.
struct Drawing {
    std::vector<Layer> layers;
    Engine::Color ink;
    float inkWidth = 0.05f; // in unit coordinates
};

// Adds the drawing as a square sprite of `side` pixels. Transparent texels take the ink's colour, so
// filtering at the edge fades into the contour instead of into white.
void AddDrawing(Engine::SpriteAtlas& atlas, const std::string& name, int side, const Drawing& drawing);

// Shapes, in unit coordinates.
Shape Circle(Engine::Vector2 centre, float radius);
Shape Ring(Engine::Vector2 centre, float radius, float halfThickness);
Shape Box(Engine::Vector2 centre, Engine::Vector2 half, float cornerRadius = 0);
Shape Capsule(Engine::Vector2 a, Engine::Vector2 b, float radius);
Shape Polygon(std::vector<Engine::Vector2> points);
Shape Star(Engine::Vector2 centre, float outer, float inner, int points = 5, float turnDegrees = 0);
// The corners of that star, outer first, counter-clockwise.
std::vector<Engine::Vector2> StarCorners(Engine::Vector2 centre, float outer, float inner, int points = 5,
                                         float turnDegrees = 0);

Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// The same shape rotated about the origin, counter-clockwise.
Shape Rotate(Shape shape, float degrees);
// Grown outwards by `amount` (shrunk when negative).
Shape Grow(Shape shape, float amount);

} // namespace Kestro::Content::Art
