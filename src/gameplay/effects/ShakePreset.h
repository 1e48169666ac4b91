#pragma once

namespace Kestro::Helpers {

// The named strengths of a screen shake.
enum class ShakePreset { Light = 0, Subtle = 1, Hard = 2, Explosion = 3 };

} // namespace Kestro::Helpers
