/*
 * Holds the fragment shaders of three screen effects as GLSL text and registers each under its
 * effect class's kShader name. The two debug cameras create their materials by those same names.
 * Uniform names here must match the strings the effects set, letter for letter.
 */
#include "gameplay/visuals/EffectPrograms.h"

#include "gameplay/visuals/Camera_ContrastDebug.h"
#include "gameplay/visuals/Camera_GrayscaleDebug.h"
#include "gameplay/visuals/OutlineEffect.h"
#include "platform/render/ImageEffect.h"

namespace Kestro {

namespace {

// Draws a line where view depth jumps between a pixel and its four neighbours. Raw depth is not
// linear in distance, so ViewDepth unprojects it first and negates z, as the view looks down -z. A
// _Width of 16 reaches 2 pixels at a height of 1080 and 4 at 2160, never less than 1. At depth 50
// with a _ThresholdScale of 2 the threshold doubles, and the line fades in between 1 and 1.5 times
// that threshold.
constexpr const char* kOutlineDepthFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform sampler2D uDepth;
uniform float _Width;
uniform float _DepthThreshold;
uniform float _ThresholdScale;
uniform vec4 _Color;
uniform vec4 _ScreenRes;
uniform mat4 _ClipToView;
out vec4 fragColor;

float ViewDepth(vec2 uv) {
    float d = texture(uDepth, uv).r;
    vec4 view = _ClipToView * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return -view.z / view.w;
}

void main() {
    vec4 source = texture(uSource, vUV);
    // _Width is the line width in pixels of a 1080-pixel-high screen; half of it either side.
    vec2 pixel = 1.0 / max(_ScreenRes.xy, vec2(1.0));
    float reach = max(1.0, _Width * 0.5 * _ScreenRes.y / 1080.0 * 0.25);
    float center = ViewDepth(vUV);
    float largest = 0.0;
    largest = max(largest, abs(ViewDepth(vUV + vec2(reach, 0.0) * pixel) - center));
    largest = max(largest, abs(ViewDepth(vUV - vec2(reach, 0.0) * pixel) - center));
    largest = max(largest, abs(ViewDepth(vUV + vec2(0.0, reach) * pixel) - center));
    largest = max(largest, abs(ViewDepth(vUV - vec2(0.0, reach) * pixel) - center));
    // Far surfaces meet at grazing angles: the threshold grows with depth so they stay clean.
    float threshold = _DepthThreshold * (1.0 + center * _ThresholdScale * 0.01);
    float edge = smoothstep(threshold, threshold * 1.5, largest);
    fragColor = vec4(mix(source.rgb, _Color.rgb, edge * _Color.a), source.a);
}
)";

// Compares luminance with the four neighbours _Width pixels away, at least 1. With a threshold of
// 0.1, 0.8 beside 0.65 is marked on both sides of the border, while a difference equal to the
// threshold is not. Unmarked pixels are halved in brightness so that the marks stand out.
constexpr const char* kContrastDebugFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform float _Width;
uniform float _Threshold;
uniform vec4 _ScreenRes;
uniform vec4 _Color;
out vec4 fragColor;

float Luminance(vec2 uv) { return dot(texture(uSource, uv).rgb, vec3(0.299, 0.587, 0.114)); }

void main() {
    // Shows the picture in dim grey with every luminance step above _Threshold marked in _Color,
    // so one sees which shapes still read against their background.
    vec2 pixel = max(_Width, 1.0) / max(_ScreenRes.xy, vec2(1.0));
    float center = Luminance(vUV);
    float jump = 0.0;
    jump = max(jump, abs(Luminance(vUV + vec2(pixel.x, 0.0)) - center));
    jump = max(jump, abs(Luminance(vUV - vec2(pixel.x, 0.0)) - center));
    jump = max(jump, abs(Luminance(vUV + vec2(0.0, pixel.y)) - center));
    jump = max(jump, abs(Luminance(vUV - vec2(0.0, pixel.y)) - center));
    vec3 grey = vec3(center * 0.5);
    fragColor = vec4(jump > _Threshold ? _Color.rgb : grey, 1.0);
}
)";

// The weights add up to 1, so white stays 1. In the two-tone map at 0.5, pure green (0.587) turns
// white and pure red (0.299) black; a luminance equal to the threshold counts as white.
constexpr const char* kGrayscaleDebugFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform float _Treshold;
uniform float _Debug;
out vec4 fragColor;
void main() {
    // Grey by luminance; with _Debug on, a two-tone map of what is darker or lighter than _Treshold.
    float luminance = dot(texture(uSource, vUV).rgb, vec3(0.299, 0.587, 0.114));
    vec3 color = _Debug > 0.5 ? vec3(step(_Treshold, luminance)) : vec3(luminance);
    fragColor = vec4(color, 1.0);
}
)";

} // namespace

// Taking the names from the classes keeps registration and material creation in step if a name
// changes.
void RegisterEffectPrograms() {
    Engine::Shader::RegisterEffect(OutlineEffect::kShader, kOutlineDepthFragment);
    Engine::Shader::RegisterEffect(Camera_ContrastDebug::kShader, kContrastDebugFragment);
    Engine::Shader::RegisterEffect(Camera_GrayscaleDebug::kShader, kGrayscaleDebugFragment);
}

} // namespace Kestro
