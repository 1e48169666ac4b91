/*
 * Holds the GLSL text for drawing surfaces, the sky, full-screen copies, colour grading and the
 * UI. The sources carry no version line, so one of the two preludes has to come before each. A
 * vertex and a fragment source fit together when their out and in names and types agree, which is
 * why the full-screen vertex shaders hand on the same vUV. Those and the sky take no vertex
 * attributes: they work out their corners from gl_VertexID.
 */
#include "platform/render/gl/GLShaderSources.h"

namespace Engine::GLShaderSources {

// The version directive must come before all other code, and its newline keeps it apart from the
// source that follows.
const char* const kDesktopPrelude = "#version 330 core\n";
// GLSL ES gives fragment shaders no default precision for floats, so it has to be stated.
const char* const kEsPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Attribute locations follow DescribeVertexLayout. The world position is passed on for the fog's
// distance. With tiling 2 and offset 0.5, a u of 0.25 becomes 1.0.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUVTransform; // tiling in xy, offset in zw
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// A fog factor of 1 means clear and 0 fully fogged. Linear fog from 10 to 50 gives (50 - 20) / (50
// - 10) = 0.75 at distance 20, a quarter of the fog's colour; start and end must differ.
// uLightDirection points the way the light travels, hence the minus sign, and back faces turn
// their normal so that they are lit from their own side. Emission is added after lighting, so it
// shows in the dark, but fog still covers it.
const char* const kSurfaceFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uHasTexture; // without one, no texel to fetch
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode; // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams; // density, start, end
uniform int uFogFadesAlpha; // blended shadows fade out instead of taking the fog colour
out vec4 fragColor;

float FogFactor(float distance) {
    if (uFogMode == 1) return clamp((uFogParams.z - distance) / (uFogParams.z - uFogParams.y), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * distance);
    if (uFogMode == 3) { float d = uFogParams.x * distance; return exp(-d * d); }
    return 1.0;
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUV);
    vec3 color = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        color = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    color += uEmission;
    float fog = FogFactor(length(vWorldPosition - uCameraPosition));
    if (uFogFadesAlpha == 1) fragColor = vec4(color, base.a * fog);
    else fragColor = vec4(mix(uFogColor.rgb, color, fog), base.a);
}
)";

// Vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), that is positions (-1,-1), (3,-1) and
// (-1,3). The parts beyond the screen are clipped, and vUV runs from 0 to 1 over what is left.
// Draw it with three vertices.
const char* const kFullScreenVertex = R"(
out vec2 vUV;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Two triangles rather than one: a software renderer fills an upright rectangle by its fast path.
const char* const kScreenRectangleVertex = R"(
out vec2 vUV;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                    vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));
    vec2 corner = corners[gl_VertexID];
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The ray is left unnormalised here, because normalising at the corners would bend its
// interpolation; the fragment shader does it per pixel. Depth comes out as exactly 1.0, so over a
// buffer cleared to 1 the depth test must let equal values pass.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec2 vUV;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    vec2 ndc = corner * 2.0 - 1.0;
    // The ray from the near to the far plane runs linearly over the screen: found at the corners only.
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane, so that it covers only what nothing else drew.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The ray's height is 1 overhead, 0 at the horizon and -1 straight down. With exponent 2, a height
// of 0.5 takes 0.25 of the top colour and the rest from the horizon's. Clouds are at half strength
// at height 0.1 and absent below the horizon.
const char* const kSkyFragment = R"(
in vec2 vUV;
in vec3 vRay;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
uniform vec4 _Tiling;
uniform vec4 _Offset;
uniform vec4 _PreOffset;
uniform vec4 uTint;
uniform int uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float up = normalize(vRay).y;
    // One power for both halves: a software renderer would work out both sides of a choice.
    vec3 away = up >= 0.0 ? _TopColor.rgb : _BottomColor.rgb;
    vec3 color = mix(_HorizonColor.rgb, away, pow(abs(up), _Exponent));
    if (uHasTexture == 1) {
        // A flat picture over the screen that the camera's turning scrolls through the offsets.
        vec4 clouds = texture(uTexture, vUV * _Tiling.xy + _Offset.xy + _PreOffset.xy) * uTint;
        color = mix(color, clouds.rgb, clouds.a * smoothstep(0.0, 0.2, up)); // thinning out at the horizon
    }
    fragColor = vec4(color, 1.0);
}
)";

// Alpha is carried over too, unlike in the post pass, which writes 1.
const char* const kCopyFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUV); }
)";

// The steps do not commute, so their order matters. Exposure counts in doublings, saturation 0
// gives grey, and contrast turns about 0.5: at contrast 2, 0.75 becomes 1.0. For the vignette,
// intensity 0.4 at a distance of 0.5 from the centre gives 0.6, so 1 - 0.36 = 0.64 of the picture
// is kept at smoothness 0.2. The floor of 0.01 keeps the exponent above zero, as pow(0, 0) is
// undefined.
const char* const kPostFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform float uSaturation;
uniform float uContrast;
uniform float uExposure;
uniform vec4 uColorFilter;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec4 uVignetteColor;
uniform vec2 uVignetteCenter;
uniform float uAspect;
out vec4 fragColor;
void main() {
    vec3 color = texture(uSource, vUV).rgb * exp2(uExposure) * uColorFilter.rgb;
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luminance), color, uSaturation);
    color = (color - 0.5) * uContrast + 0.5;
    // Round on the screen whatever its shape; intensity sets how far in it reaches, smoothness its falloff.
    vec2 d = abs(vUV - uVignetteCenter) * uVignetteIntensity * 3.0;
    d.x *= uAspect;
    float keep = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), max(uVignetteSmoothness * 5.0, 0.01));
    color = mix(uVignetteColor.rgb, color, keep);
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// Positions are in the units of uScreen with the origin at the bottom left: on a screen 1920 wide,
// x = 960 lands at 0, the middle.
const char* const kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aLift;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec3 vLift;
void main() {
    vUV = aUV;
    vColor = aColor;
    vLift = aLift;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The lift is added after tinting, so it can brighten even a black texel, which multiplying
// cannot; alpha is left alone.
const char* const kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vLift;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColor;
void main() {
    vec4 tinted = uTextured ? texture(uTexture, vUV) * vColor : vColor;
    fragColor = vec4(tinted.rgb + vLift, tinted.a);
}
)";

} // namespace Engine::GLShaderSources
