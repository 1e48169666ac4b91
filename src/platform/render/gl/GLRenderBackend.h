#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GLProgram.h"
#include "platform/render/gl/GLResources.h"

#include <bitset>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Engine {

// Draws the passes with OpenGL 3.3 core on the context current when it was made. Uniform locations
// are looked up once, when the programs are made; a frame makes no heap allocation of its own.
class GLRenderBackend : public RenderBackend {
public:
    GLRenderBackend();
    ~GLRenderBackend() override;

    void Prepare(const std::shared_ptr<const Mesh>& mesh) override;
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const CameraPass& pass, const LightingState& lighting) override;
    void RehearseCamera(const CameraPass& pass, const LightingState& lighting) override;
    void DrawUI(const OverlayDrawList& list, int screenWidth, int screenHeight) override;
    void EndFrame() override;
    bool ReadScreen(RgbaImage& out) override;
    void MeasureUIPass(bool on) override;
    double uiPassGpuMs() const override { return m_uiPassGpuMs; }

private:
    // Where a pass's picture ends up: its render texture, the screen, or the picture of the screen
    // made off it (at a reduced size, or at any size on a screen without depth) and stretched over it
    // before the UI.
    struct FinalTarget {
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    struct SurfaceUniforms {
        GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogMode, fogColor,
            fogParams, texture, hasTexture, model, normalMatrix, color, emission, lit, uvTransform,
            fadesAlpha;
    };
    // The surface program's material uniforms as last sent; empty: not sent yet.
    struct SurfaceMaterialUniforms {
        std::optional<Color> color;
        std::optional<Vector3> emission;
        std::optional<int> lit, fadesAlpha, hasTexture;
        std::optional<Vector4> uvTransform;
    };
    struct SkyUniforms {
        GLint inverseViewProjection, topColor, horizonColor, bottomColor, exponent, tiling, offset, preOffset,
            tint, hasTexture, texture;
    };
    struct EffectUniforms {
        GLint screenRes, clipToView, source, depth;
    };
    struct PostUniforms {
        GLint saturation, contrast, exposure, colorFilter, vignetteIntensity, vignetteSmoothness,
            vignetteColor, vignetteCenter, aspect, source;
    };

    // A driver builds its code for a draw per kind of target: a draw of a new kind is also made, at a
    // few pixels, into targets of the other kinds, so that changing the picture's size or its smooth
    // edges never has to build that code in play.
    enum class TargetKind { Screen, Plain, Multisampled, None };
    static constexpr int kTargetKinds = 3;
    TargetKind KindOf(const FinalTarget& target) const;
    bool RehearsedInEveryKind(unsigned kind) const;
    template <class Draw>
    void Rehearse(TargetKind drawnInto, unsigned kind, const FinalTarget& current, Draw draw);

    FinalTarget FinalTargetOf(const CameraPass& pass);
    void BindFinalTarget(const FinalTarget& target);
    void Clear(const CameraPass& pass);
    void DrawSky(const CameraPass& pass, const FinalTarget& target);
    void DrawItems(const CameraPass& pass, const LightingState& lighting, const std::vector<DrawItem>& items,
                   bool blended, const FinalTarget& target);
    void RunEffects(const CameraPass& pass, const FinalTarget& final);
    void RunPost(const PostProcessSettings& post, GLuint source, const FinalTarget& final);
    struct EffectProgram {
        std::unique_ptr<GLProgram> program; // null: the shader is not registered, the copy stands in
        EffectUniforms at{};
    };
    static EffectUniforms EffectUniformsOf(GLProgram& program);
    const EffectProgram& EffectProgramFor(const std::string& shader);
    void ApplyMaterialParameters(GLProgram& program, const Material& material);
    void ApplySurfaceMaterial(const Material& material, bool isLit);
    void EnsureOffscreen(int width, int height);
    static void EnsureTarget(GLTarget& target, int width, int height, int samples,
                             bool laidOutAsTheWindow = false);
    void StartPicture(const GLTarget& target);
    void ResolveSmoothPicture();
    void ShowReducedPicture();
    void Stretch(GLuint picture);
    void WarmUpStretching();
    bool BeginUITiming();
    void EndUITiming();

    GLMeshCache m_meshes;
    GLTextureCache m_textures;
    std::unique_ptr<GLProgram> m_surface, m_sky, m_copy, m_stretch, m_post, m_ui;
    std::unordered_map<std::string, EffectProgram> m_effects; // registered programs, by name
    SurfaceUniforms m_surfaceAt{};
    SurfaceMaterialUniforms m_surfaceMaterial;
    SkyUniforms m_skyAt{};
    EffectUniforms m_copyAt{};
    PostUniforms m_postAt{};
    GLint m_stretchSourceAt = -1, m_uiScreenAt = -1, m_uiTextureAt = -1, m_uiTexturedAt = -1;
    GLuint m_emptyArray = 0;
    GLuint m_uiArray = 0, m_uiVertices = 0, m_uiIndices = 0;
    GLTarget m_scene, m_ping, m_pong;
    GLTarget
        m_plain[2]; // the screen's 3D picture made off it, laid out as the window: this frame's, the last
    GLTarget m_resolved;                               // the smooth picture of the next, resolved
    GLTarget m_multisampled;                           // the screen's 3D picture with smooth edges
    GLTarget m_rehearsal, m_multisampledRehearsal;     // a few pixels of the plain and multisampled kinds
    static constexpr std::size_t kDrawKinds = 160;     // of surfaces, then of the sky: see KindOfDraw
    std::bitset<kDrawKinds> m_rehearsed[kTargetKinds]; // kinds of draw already made into each kind of target
    int m_samples = 0;                                 // a pixel's, for smooth edges; 0: none to be had
    bool m_screenHasDepth = true;                      // else every 3D picture of it is made off it
    bool m_rehearsingOnly = false; // a covered pass: its draws go to the rehearsal targets only
    bool m_smoothThisFrame = false;
    int m_plainNow = 0;              // the plain picture this frame draws into
    bool m_plainDrawn = false;       // this frame drew one
    bool m_lastPictureWaits = false; // the last frame's plain picture is still to be shown
    bool m_lastPictureShown = false; // it was stretched over this frame's start
    // A covered frame prepares what fits in this time; the next covered frame goes on with the rest.
    static constexpr std::chrono::milliseconds kRehearsalBudget{8};
    std::chrono::steady_clock::time_point m_rehearsalEnd;
    bool RehearsalTimeLeft() const { return std::chrono::steady_clock::now() < m_rehearsalEnd; }
    // This frame's 3D picture, still to be shown over the screen, is in one of these.
    enum class Picture { OnScreen, Reduced, Multisampled } m_picture = Picture::OnScreen;
    int m_screenWidth = 0, m_screenHeight = 0;
    static constexpr std::uint64_t kUITimedEvery = 8; // frames
    bool m_measuringUI = false;
    std::chrono::steady_clock::time_point m_uiPassStart;
    double m_uiPassGpuMs = -1; // of this frame's UI pass, when it was timed
    std::uint64_t m_frames = 0;
};

} // namespace Engine
