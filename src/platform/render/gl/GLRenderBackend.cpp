/*
 * Draws a frame with OpenGL: camera passes with their sky, effects and post-processing, and then
 * the UI. BeginFrame comes first, then DrawCamera for the passes, DrawUI, and EndFrame.
 * FinalTargetOf decides whether a pass goes to a texture, straight to the screen, or into a
 * picture made off it; m_picture remembers which, until ShowReducedPicture sets it back to
 * OnScreen. Rehearse repeats the first draw of a kind into tiny targets, so that the driver builds
 * its code for the other target kinds early, and RehearseCamera does nothing but that. Everything
 * here needs the GL context current.
 */
#include "platform/render/gl/GLRenderBackend.h"

#include "platform/core/Log.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GLShaderSources.h"

#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <utility>

namespace Engine {

namespace S = GLShaderSources;

namespace {
// True, with the held value updated, when the wanted one differs and must be sent.
template <class T> bool SendIfChanged(std::optional<T>& held, const std::optional<T>& wanted) {
    // An empty held value differs from one that is set, so a uniform that was never sent goes out
    // the first time, whatever its value.
    if (held == wanted) return false;
    held = wanted;
    return true;
}

// Counted in frames, not time: at 60 frames a second the sweep in EndFrame comes every two
// seconds.
constexpr std::uint64_t kSweepEveryFrames = 120;

void SetColor(GLint location, const Color& c) {
    // Location -1 means the program has no such uniform. Material parameters rely on this: a name
    // the program does not know is dropped here.
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetVector(GLint location, const Vector4& v) {
    if (location >= 0) glUniform4f(location, v.x, v.y, v.z, v.w);
}

// Shader names and parameters a draw looks at, made once rather than for every draw.
const std::string kLitShader = "Lit", kWaterShader = "Water", kShadowShader = "Shadow";
const std::string kAdditive = "_Additive", kEmissionColor = "_EmissionColor", kTiling = "_Tiling",
                  kOffset = "_Offset";

// Side in pixels of the rehearsal targets. EndFrame also compares with it to tell the small
// multisampled target made at the start from a full one.
constexpr int kRehearsalSize = 8;
constexpr int kSmoothEdgeSamples = 4;

// What, besides its program, decides the driver's code for a surface draw: blending, culling, winding
// and the sampling of its texture (none: the white one).
unsigned KindOfDraw(bool blended, bool additive, bool culled, bool clockwise, const Texture* texture) {
    // Runs from 0 for no texture to 4 for linear and repeating (1 + 2 + 1). Shifted past the four
    // flag bits, it keeps two different combinations from sharing a number: culled with such a
    // texture is 4 + 64 = 68.
    unsigned sampling = 0;
    if (texture)
        sampling = 1 + (texture->filter == Texture::Filter::Linear ? 2u : 0u) +
                   (texture->wrap == Texture::Wrap::Repeat ? 1u : 0u);
    return (blended ? 1u : 0u) | (additive ? 2u : 0u) | (culled ? 4u : 0u) | (clockwise ? 8u : 0u) |
           sampling << 4;
}
// A sky with a linear, repeating texture gets 80 + 64 = 144, the highest kind there is, so the
// m_rehearsed sets must hold more than 144 bits. A new flag or sampling choice in KindOfDraw moves
// this start too.
constexpr unsigned kSkyKinds = 80; // the sky's, past every surface kind (up to 15 | 4 << 4)

// A screen without a depth buffer gets no 3D drawn on it: the picture is made off it, with its own.
bool ScreenHasDepth() {
    // The query is about the framebuffer bound at the time, so the screen's must be bound first;
    // it stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint kind = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &kind);
    return kind != GL_NONE;
}

// A shader other than these two is drawn unlit, and DrawItems never culls its back faces.
bool IsLitShader(const std::string& shader) {
    return shader == kLitShader || shader == kWaterShader;
}

// The result goes to uFogMode, where 0 stands for no fog. It is also what a mode outside the three
// cases gives.
int FogModeIndex(const LightingState& l) {
    if (!l.fog) return 0;
    switch (l.fogMode) {
    case FogMode::Linear:
        return 1;
    case FogMode::Exponential:
        return 2;
    case FogMode::ExponentialSquared:
        return 3;
    }
    return 0;
}
} // namespace

// Builds the programs, looks up their uniforms once, sets up the UI's vertex layout and ends with
// the warm-up. The warm-up comes last because it already draws with m_stretch and m_emptyArray.
GLRenderBackend::GLRenderBackend()
    : m_surface(std::make_unique<GLProgram>("Surface", S::kSurfaceVertex, S::kSurfaceFragment)),
      m_sky(std::make_unique<GLProgram>("Sky", S::kSkyVertex, S::kSkyFragment)),
      m_copy(std::make_unique<GLProgram>("Copy", S::kFullScreenVertex, S::kCopyFragment)),
      m_stretch(std::make_unique<GLProgram>("Stretch", S::kScreenRectangleVertex, S::kCopyFragment)),
      m_post(std::make_unique<GLProgram>("PostProcess", S::kFullScreenVertex, S::kPostFragment)),
      m_ui(std::make_unique<GLProgram>("UI", S::kUIVertex, S::kUIFragment)) {
    GLProgram& s = *m_surface;
    // Filled by position: the order must be that of the fields in the struct. All of them are
    // plain locations, so two swapped entries would compile and send values to the wrong uniforms.
    // The same holds for the other tables below.
    m_surfaceAt = {
        s.Location("uViewProjection"), s.Location("uCameraPosition"), s.Location("uLightDirection"),
        s.Location("uLightColor"),     s.Location("uAmbient"),        s.Location("uFogMode"),
        s.Location("uFogColor"),       s.Location("uFogParams"),      s.Location("uTexture"),
        s.Location("uHasTexture"),     s.Location("uModel"),          s.Location("uNormalMatrix"),
        s.Location("uColor"),          s.Location("uEmission"),       s.Location("uLit"),
        s.Location("uUVTransform"),    s.Location("uFogFadesAlpha")};
    GLProgram& k = *m_sky;
    m_skyAt = {k.Location("uInverseViewProjection"),
               k.Location("_TopColor"),
               k.Location("_HorizonColor"),
               k.Location("_BottomColor"),
               k.Location("_Exponent"),
               k.Location("_Tiling"),
               k.Location("_Offset"),
               k.Location("_PreOffset"),
               k.Location("uTint"),
               k.Location("uHasTexture"),
               k.Location("uTexture")};
    m_copyAt = EffectUniformsOf(*m_copy);
    m_stretchSourceAt = m_stretch->Location("uSource");
    GLProgram& p = *m_post;
    m_postAt = {
        p.Location("uSaturation"),    p.Location("uContrast"),          p.Location("uExposure"),
        p.Location("uColorFilter"),   p.Location("uVignetteIntensity"), p.Location("uVignetteSmoothness"),
        p.Location("uVignetteColor"), p.Location("uVignetteCenter"),    p.Location("uAspect"),
        p.Location("uSource")};
    m_uiScreenAt = m_ui->Location("uScreen");
    m_uiTextureAt = m_ui->Location("uTexture");
    m_uiTexturedAt = m_ui->Location("uTextured");
    // The effects known now are built at once, so a program that does not compile stops the start.
    for (const std::string& effect : Shader::EffectNames())
        EffectProgramFor(effect);

    // Holds no attributes. The full-screen draws take no vertex data, but a core profile refuses
    // to draw without a vertex array bound.
    glGenVertexArrays(1, &m_emptyArray);
    glGenVertexArrays(1, &m_uiArray);
    glGenBuffers(1, &m_uiVertices);
    glGenBuffers(1, &m_uiIndices);
    glBindVertexArray(m_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    // The index buffer binding is stored in the vertex array, so DrawUI gets it back by binding
    // m_uiArray alone. The GL_ARRAY_BUFFER binding is not stored there, which is why DrawUI binds
    // m_uiVertices again before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndices);
    const GLsizei stride = sizeof(OverlayVertex);
    // The offsets follow OverlayVertex by themselves, but the float counts (2, 2, 4, 3) and
    // attribute numbers are written by hand: a change to a field's size, or to the inputs of the
    // UI vertex shader, must be repeated here.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, lift)));
    // Unbound so that a later index buffer binding does not replace the one stored in m_uiArray.
    glBindVertexArray(0);
    m_screenHasDepth = ScreenHasDepth();
    WarmUpStretching();
}

// A driver builds its code for resolving the smooth picture and for stretching each picture on first
// use, a long frame: better now than in play. The corner of the screen drawn into is cleared by the
// first frame.
void GLRenderBackend::WarmUpStretching() {
    // Kept for the backend's whole life: Rehearse draws into it on behalf of the plain pictures,
    // so it must be created with the same layout flag as they are.
    m_rehearsal = CreateTarget(kRehearsalSize, kRehearsalSize, true); // of the plain picture's kind
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // At most four samples, fewer if the driver allows fewer: a limit of 8 gives 4, a limit of 2
    // gives 2. A single sample smooths nothing, so it becomes 0, which the rest of the class reads
    // as no smooth edges.
    m_samples = std::min<int>(kSmoothEdgeSamples, maxSamples);
    if (m_samples < 2) m_samples = 0;
    const int screen[2] = {m_screenWidth, m_screenHeight};
    // Stretch takes its viewport from the screen size, so for the warm-up the screen is declared 8
    // by 8 and only that corner is drawn. The real values are put back at the end.
    m_screenWidth = m_screenHeight = kRehearsalSize;
    m_plain[0] = CreateTarget(2, 2, true);
    StartPicture(m_plain[0]);
    // Set by hand because ShowReducedPicture returns at once while m_picture is OnScreen. It
    // resets the value itself, so it is set again for the smooth picture below.
    m_picture = Picture::Reduced;
    ShowReducedPicture();
    m_plainDrawn = false; // not a picture to show
    if (m_samples > 0) {
        m_multisampledRehearsal = CreateMultisampledTarget(kRehearsalSize, kRehearsalSize, m_samples);
        // Only there to be resolved and stretched once. The first smooth pass of another size has
        // it replaced by EnsureTarget.
        m_multisampled = CreateMultisampledTarget(kRehearsalSize, kRehearsalSize, m_samples);
        StartPicture(m_multisampled);
        m_picture = Picture::Multisampled;
        ShowReducedPicture();
    }
    m_screenWidth = screen[0];
    m_screenHeight = screen[1];
    // GL calls may only be queued by now; waiting here makes the driver do the work during the
    // start instead of in the first frame.
    glFinish();
}

// The context must still be current here. The programs are held by unique pointers and go after
// this body, with the other members.
GLRenderBackend::~GLRenderBackend() {
    DestroyTarget(m_rehearsal);
    DestroyTarget(m_multisampledRehearsal);
    DestroyTarget(m_multisampled);
    DestroyTarget(m_plain[0]);
    DestroyTarget(m_plain[1]);
    DestroyTarget(m_resolved);
    DestroyTarget(m_scene);
    DestroyTarget(m_ping);
    DestroyTarget(m_pong);
    glDeleteVertexArrays(1, &m_emptyArray);
    glDeleteVertexArrays(1, &m_uiArray);
    glDeleteBuffers(1, &m_uiVertices);
    glDeleteBuffers(1, &m_uiIndices);
}

// Binds the mesh once ahead of its first draw. The vertex array is then unbound directly, without
// m_meshes knowing, so what it remembers as bound is dropped; otherwise a later Bind of the same
// mesh could take it as still in place.
void GLRenderBackend::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    m_meshes.ForgetBinding();
    m_meshes.Bind(mesh);
    glBindVertexArray(0);
    m_meshes.ForgetBinding();
}

void GLRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // Clearing obeys the scissor rectangle and the depth mask, so both are reset before the clear
    // below; a leftover rectangle would also cut the stretched picture.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // EndFrame has already swapped the pair, so the picture finished last frame is the one
    // m_plainNow does not point to. Stretching it covers every pixel, which replaces the colour
    // clear, and a picture only waits when the screen has no depth buffer to clear.
    m_lastPictureShown = m_lastPictureWaits;
    if (m_lastPictureShown)
        Stretch(m_plain[m_plainNow ^ 1].color);
    else
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderBackend::EndFrame() {
    ShowReducedPicture(); // a frame without UI
    // On a software renderer, stretching a picture still being drawn waits for it on this thread. So the
    // plain picture is shown a frame late instead, as the next frame's first draw, when it is done.
    m_lastPictureWaits = m_plainDrawn && !m_screenHasDepth;
    // The next frame draws into the other picture of the pair, so the one just finished stays
    // untouched until BeginFrame has shown it.
    if (m_plainDrawn) m_plainNow ^= 1;
    m_plainDrawn = false;
    glBindVertexArray(0);
    // The smooth picture's buffers are several times the screen: kept only while they are drawn into.
    if (!std::exchange(m_smoothThisFrame, false) && m_multisampled.width > kRehearsalSize) {
        DestroyTarget(m_multisampled);
        DestroyTarget(m_resolved);
    }
    if (++m_frames % kSweepEveryFrames == 0) {
        m_meshes.Sweep();
        m_textures.Sweep();
    }
}

// The three targets are made together and so always share one size; checking m_scene alone is
// enough. Passes with effects at different sizes in one frame make them anew at each change.
void GLRenderBackend::EnsureOffscreen(int width, int height) {
    if (m_scene.width == width && m_scene.height == height) return;
    for (GLTarget* t : {&m_scene, &m_ping, &m_pong}) {
        DestroyTarget(*t);
        *t = CreateTarget(width, height);
    }
}

// Keeps the target if it exists in this size, else replaces it and loses its contents. The sample
// count and layout are not compared, so a given target must be asked for with the same ones each
// time.
void GLRenderBackend::EnsureTarget(GLTarget& target, int width, int height, int samples,
                                   bool laidOutAsTheWindow) {
    if (target.framebuffer && target.width == width && target.height == height) return;
    DestroyTarget(target);
    target = samples > 0 ? CreateMultisampledTarget(width, height, samples)
                         : CreateTarget(width, height, laidOutAsTheWindow);
}

// The first pass of the frame starts from black, as the screen does.
void GLRenderBackend::StartPicture(const GLTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // With the depth mask off, as a blended pass would have it, the clear would leave the old
    // depth values in place.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Picks where a pass ends up, and in which size. A render texture wins over everything and ignores
// resolutionScale; an 800 by 600 pass at scale 0.5 gets a 400 by 300 picture. The first pass to
// need a picture creates and clears it, and later passes of the same sort draw on top of it, since
// m_picture then already matches.
GLRenderBackend::FinalTarget GLRenderBackend::FinalTargetOf(const CameraPass& pass) {
    if (pass.target) return {m_textures.TargetFor(pass.target).framebuffer, pass.width, pass.height};
    // Rounded to the nearest pixel but never below 1, so a tiny scale cannot ask for an empty
    // target.
    const int width = std::max(1, static_cast<int>(std::lround(pass.width * pass.resolutionScale)));
    const int height = std::max(1, static_cast<int>(std::lround(pass.height * pass.resolutionScale)));
    const bool smooth = pass.smoothEdges && m_samples > 0;
    // Straight to the screen only if nothing speaks for a detour. A scale above 1 does not enlarge
    // the picture here: the pass is drawn at its own size.
    if (!smooth && m_screenHasDepth && width >= pass.width && height >= pass.height)
        return {0, pass.width, pass.height};
    GLTarget& target = smooth ? m_multisampled : m_plain[m_plainNow];
    const Picture picture = smooth ? Picture::Multisampled : Picture::Reduced;
    m_smoothThisFrame = m_smoothThisFrame || smooth;
    if (m_picture != picture) {
        EnsureTarget(target, width, height, smooth ? m_samples : 0, !smooth);
        StartPicture(target);
        m_picture = picture;
    }
    return {target.framebuffer, width, height};
}

GLRenderBackend::TargetKind GLRenderBackend::KindOf(const FinalTarget& target) const {
    if (target.framebuffer == 0) return TargetKind::Screen;
    // The picture of the screen is drawn over the whole screen afterwards: the corner drawn into is covered.
    if (target.framebuffer == m_plain[m_plainNow].framebuffer) return TargetKind::Plain;
    if (target.framebuffer == m_multisampled.framebuffer) return TargetKind::Multisampled;
    // Render textures and the offscreen picture of the effects end here, and draws into them start
    // no rehearsal.
    return TargetKind::None;
}

// Lets rehearsal skip an item before its mesh is bound. Smooth edges count as done when there are
// none, as that target kind is then never used.
bool GLRenderBackend::RehearsedInEveryKind(unsigned kind) const {
    return m_rehearsed[static_cast<int>(TargetKind::Screen)].test(kind) &&
           m_rehearsed[static_cast<int>(TargetKind::Plain)].test(kind) &&
           (m_samples == 0 || m_rehearsed[static_cast<int>(TargetKind::Multisampled)].test(kind));
}

// Repeats a draw, with the program, uniforms, texture and blending already set, into each target
// kind that has not seen this kind of draw. For the first culled draw on the screen, the small
// plain and multisampled targets get it too, then all are marked and the real target is bound
// again. The caller does its own draw afterwards, so later draws of that kind pass through without
// GL calls.
template <class Draw>
void GLRenderBackend::Rehearse(TargetKind drawnInto, unsigned kind, const FinalTarget& current, Draw draw) {
    if (drawnInto == TargetKind::None && !m_rehearsingOnly) return;
    bool rehearsed = false;
    for (int k = 0; k < kTargetKinds; ++k) {
        const auto into = static_cast<TargetKind>(k);
        auto& done = m_rehearsed[k];
        if (into == drawnInto || done.test(kind)) continue;
        // The time limit holds for RehearseCamera alone. It is checked before the mark, so a draw
        // there was no time for stays open for a later call.
        if (m_rehearsingOnly && !RehearsalTimeLeft()) break;
        // Marked even if one of the two checks below skips the draw. Without the mark on a screen
        // that has no depth buffer, RehearsedInEveryKind would never become true and the item
        // would be tried again in each rehearsal.
        done.set(kind);
        if (into == TargetKind::Multisampled && m_samples == 0) continue;
        if (into == TargetKind::Screen && !m_screenHasDepth) continue; // no 3D is drawn on it
        const GLuint framebuffer = into == TargetKind::Screen  ? 0
                                   : into == TargetKind::Plain ? m_rehearsal.framebuffer
                                                               : m_multisampledRehearsal.framebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kRehearsalSize, kRehearsalSize);
        draw();
        rehearsed = true;
    }
    // The caller is about to draw this kind into this target for real, which makes the driver
    // build the code just as well.
    if (drawnInto != TargetKind::None) m_rehearsed[static_cast<int>(drawnInto)].set(kind);
    if (rehearsed) BindFinalTarget(current);
}

void GLRenderBackend::BindFinalTarget(const FinalTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

// The smooth picture, resolved into a plain one of its size and format (as a resolve must be) to be
// drawn over the screen.
void GLRenderBackend::ResolveSmoothPicture() {
    EnsureTarget(m_resolved, m_multisampled.width, m_multisampled.height, 0);
    // Reading and drawing are bound to different framebuffers from here on; Stretch binds both to
    // the screen again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved.framebuffer);
    glBlitFramebuffer(0, 0, m_multisampled.width, m_multisampled.height, 0, 0, m_resolved.width,
                      m_resolved.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The picture drawn off the screen, stretched over it with filtering, under the UI still to come; or,
// when the last frame's picture was stretched over this one's start, kept for the next frame.
void GLRenderBackend::ShowReducedPicture() {
    if (m_picture == Picture::OnScreen) return;
    if (m_picture == Picture::Multisampled) {
        ResolveSmoothPicture();
        Stretch(m_resolved.color);
    } else {
        // Tells EndFrame to swap the pair and, on a screen without depth, to have this picture
        // shown by the next BeginFrame.
        m_plainDrawn = true;
        if (!m_lastPictureShown) Stretch(m_plain[m_plainNow].color);
    }
    m_picture = Picture::OnScreen;
}

void GLRenderBackend::Stretch(GLuint picture) {
    // Drawn rather than blitted: a blit cannot write into a multisampled screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_screenWidth, m_screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_stretch->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glUniform1i(m_stretchSourceAt, 0);
    glBindVertexArray(m_emptyArray);
    // Two triangles whose corners the vertex shader makes without any vertex data. Depth testing
    // is switched back on afterwards, while blending and culling stay off.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glEnable(GL_DEPTH_TEST);
}

void GLRenderBackend::Clear(const CameraPass& pass) {
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraPass::Clear::Color) {
        // The background's own alpha is ignored: the target starts opaque.
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClear(GL_DEPTH_BUFFER_BIT); // the sky, if any, is drawn after the opaque surfaces
}

// Draws the sky as one triangle over the whole target. It must come after the opaque surfaces,
// whose depth keeps it out of the pixels they cover, and before the transparent ones, which blend
// over it.
void GLRenderBackend::DrawSky(const CameraPass& pass, const FinalTarget& target) {
    const Material& sky = *pass.sky;
    const unsigned kind = kSkyKinds + KindOfDraw(false, false, false, false, sky.texture.get());
    if (m_rehearsingOnly && (RehearsedInEveryKind(kind) || !RehearsalTimeLeft())) return;
    GLProgram& p = *m_sky;
    const SkyUniforms& at = m_skyAt;
    p.Use();
    const Matrix4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(at.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    // The program keeps values from the sky before, and ApplyMaterialParameters sends only what
    // the material holds. Sending defaults first keeps a parameter missing from this material from
    // showing the previous sky's value.
    SetColor(at.topColor, Color(0.22f, 0.48f, 0.86f));
    SetColor(at.horizonColor, Color(0.85f, 0.93f, 1.f));
    SetColor(at.bottomColor, Color(0.93f, 0.96f, 1.f));
    glUniform1f(at.exponent, 0.6f);
    SetVector(at.tiling, Vector4(1, 1, 0, 0));
    SetVector(at.offset, Vector4(0));
    SetVector(at.preOffset, Vector4(0));
    ApplyMaterialParameters(p, sky);
    SetColor(at.tint, sky.color);
    glUniform1i(at.hasTexture, sky.texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_textures.Get(sky.texture.get()));
    glUniform1i(at.texture, 0);
    // On the far plane behind everything drawn: only the pixels the opaque surfaces left are shaded.
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, the same depth the buffer is cleared to, so a strict
    // less-than test would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_emptyArray);
    Rehearse(m_rehearsingOnly ? TargetKind::None : KindOf(target), kind, target,
             [] { glDrawArrays(GL_TRIANGLES, 0, 3); });
    if (!m_rehearsingOnly) glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Sends whatever the material holds, by name. The program must already be in use, as glUniform
// calls go to the current one, and a name without a uniform is passed over.
void GLRenderBackend::ApplyMaterialParameters(GLProgram& p, const Material& m) {
    for (const auto& [name, value] : m.floats())
        if (const GLint at = p.Location(name); at >= 0) glUniform1f(at, value);
    for (const auto& [name, value] : m.vectors())
        SetVector(p.Location(name), value);
    for (const auto& [name, value] : m.colors())
        SetColor(p.Location(name), value);
    for (const auto& [name, value] : m.matrices())
        if (const GLint at = p.Location(name); at >= 0)
            glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

// Draws a list of surfaces with one program: first the values all items share, then for each item
// only the state that differs from the item before. While rehearsing, the same path runs but the
// real draw at the end of the loop is left out, and items with nothing left to rehearse are
// skipped.
void GLRenderBackend::DrawItems(const CameraPass& pass, const LightingState& l,
                                const std::vector<DrawItem>& items, bool blended, const FinalTarget& target) {
    if (items.empty()) return;
    const TargetKind drawnInto = m_rehearsingOnly ? TargetKind::None : KindOf(target);
    const SurfaceUniforms& at = m_surfaceAt;
    m_surface->Use();
    const Matrix4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(at.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
    // Normalizing a zero vector divides by zero and would fill the lighting with NaN, so a missing
    // direction becomes straight down.
    const Vector3 direction =
        glm::length(l.lightDirection) > 0 ? glm::normalize(l.lightDirection) : Vector3(0, -1, 0);
    glUniform3f(at.lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(at.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(at.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform1i(at.fogMode, FogModeIndex(l));
    SetColor(at.fogColor, l.fogColor);
    glUniform3f(at.fogParams, l.fogDensity, l.fogStart, l.fogEnd);
    glUniform1i(at.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // A mirroring view turns the screen winding round: the front stays the side the normal points to.
    const bool clockwise = glm::determinant(glm::mat3(pass.view)) < 0;
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blended surfaces are tested against the opaque ones but write no depth, or a near
    // transparent one would hide another drawn after it.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);

    // Neighbours often share a material (the vertex-coloured models all do): its state is set once, and
    // of that only what differs from the one before. Turned models share their normal matrix.
    const Material* applied = nullptr;
    // -1 is neither false nor true, so the first item sets culling and the blend function whatever
    // an earlier pass left behind.
    int cullSet = -1, additiveSet = -1;
    GLuint boundTexture = 0;
    // NaN is unequal to everything, itself included, so the first item always sends its normal
    // matrix.
    glm::mat3 turned(std::numeric_limits<float>::quiet_NaN());
    m_meshes.ForgetBinding();
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        const bool isLit = IsLitShader(m.shader);
        const bool culled = isLit && !m.doubleSided && !blended;
        const bool additive = blended && m.GetFloat(kAdditive) > 0.5f;
        const unsigned kind = KindOfDraw(blended, additive, culled, clockwise, m.texture.get());
        if (m_rehearsingOnly && (RehearsedInEveryKind(kind) || !RehearsalTimeLeft())) continue;
        const GLsizei count = item.streamed ? m_meshes.BindStreamed(*item.mesh) : m_meshes.Bind(item.mesh);
        // Skipped before any of the remembered state changes, so an empty mesh leaves the
        // comparisons for the next item intact.
        if (count == 0) continue;
        if (std::exchange(cullSet, culled) != culled) {
            if (culled)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (std::exchange(additiveSet, additive) != additive)
            glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(item.model));
        // Only the upper 3 by 3 part is compared, so items that differ just in position keep the
        // matrix already sent.
        if (const glm::mat3 turn(item.model); turn != turned) {
            turned = turn;
            // The inverse transpose keeps normals at right angles to a surface under uneven
            // scaling: a scale of (2, 1, 1) turns into (0.5, 1, 1) for the normals.
            const glm::mat3 normals = glm::transpose(glm::inverse(turn));
            glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        }
        // Compared by address. Two materials with equal contents still get here, but
        // ApplySurfaceMaterial then finds nothing to send.
        if (std::exchange(applied, &m) != &m) {
            ApplySurfaceMaterial(m, isLit);
            if (const GLuint texture = m_textures.Get(m.texture.get()); texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
            }
        }
        // The null pointer is an offset of 0 into the index buffer of the mesh just bound.
        const auto drawItem = [count] { glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr); };
        // Comes after all of the item's state is set, because the rehearsal draws with exactly
        // that state, and before the real draw, for which it binds the target again.
        Rehearse(drawnInto, kind, target, drawItem);
        if (!m_rehearsingOnly) drawItem();
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// The program keeps its uniforms' values from draw to draw and frame to frame: only a change is sent.
void GLRenderBackend::ApplySurfaceMaterial(const Material& m, bool isLit) {
    // m_surfaceMaterial mirrors what the program holds. These six uniforms must therefore be set
    // nowhere else, or a needed change would be taken as already sent.
    const SurfaceUniforms& at = m_surfaceAt;
    SurfaceMaterialUniforms& held = m_surfaceMaterial;
    const Color e = m.GetColor(kEmissionColor, Color::Black());
    const Vector4 tiling = m.GetVector(kTiling, Vector4(1, 1, 0, 0)), offset = m.GetVector(kOffset);
    // Tiling and offset travel in one vector: a tiling of (2, 2) with an offset of (0.5, 0) is
    // sent as (2, 2, 0.5, 0). A material without tiling gets 1 by 1.
    const SurfaceMaterialUniforms wanted{m.color,           Vector3(e.r, e.g, e.b),
                                         isLit ? 1 : 0,     m.shader == kShadowShader ? 1 : 0,
                                         m.texture ? 1 : 0, Vector4(tiling.x, tiling.y, offset.x, offset.y)};
    if (SendIfChanged(held.color, wanted.color)) SetColor(at.color, *wanted.color);
    if (SendIfChanged(held.emission, wanted.emission))
        glUniform3f(at.emission, wanted.emission->x, wanted.emission->y, wanted.emission->z);
    if (SendIfChanged(held.lit, wanted.lit)) glUniform1i(at.lit, *wanted.lit);
    if (SendIfChanged(held.fadesAlpha, wanted.fadesAlpha)) glUniform1i(at.fadesAlpha, *wanted.fadesAlpha);
    if (SendIfChanged(held.hasTexture, wanted.hasTexture)) glUniform1i(at.hasTexture, *wanted.hasTexture);
    if (SendIfChanged(held.uvTransform, wanted.uvTransform)) SetVector(at.uvTransform, *wanted.uvTransform);
}

GLRenderBackend::EffectUniforms GLRenderBackend::EffectUniformsOf(GLProgram& program) {
    return {program.Location("_ScreenRes"), program.Location("_ClipToView"), program.Location("uSource"),
            program.Location("uDepth")};
}

// Builds an effect's program on its first use and hands out the stored one after that. A shader
// name without an effect body gives an entry with a null program, which RunEffects must check for.
const GLRenderBackend::EffectProgram& GLRenderBackend::EffectProgramFor(const std::string& shader) {
    if (const auto built = m_effects.find(shader); built != m_effects.end()) return built->second;
    static const EffectProgram none{};
    const std::string* body = Shader::EffectBody(shader);
    if (!body) return none; // drawn through the copy program
    auto program = std::make_unique<GLProgram>(shader, S::kFullScreenVertex, body->c_str());
    // Read before the program is moved into the map, since the move leaves the local pointer null.
    const EffectUniforms at = EffectUniformsOf(*program);
    return m_effects.emplace(shader, EffectProgram{std::move(program), at}).first->second;
}

// Draws one camera: opaque surfaces, sky, transparent surfaces, then the effects. With effects or
// post-processing the scene goes into m_scene first, at the size of the final target, and
// RunEffects carries it over; otherwise it is drawn into the final target directly.
void GLRenderBackend::DrawCamera(const CameraPass& pass, const LightingState& lighting) {
    // Also keeps the height above zero for the aspect ratio in RunPost.
    if (pass.width <= 0 || pass.height <= 0) return;
    const FinalTarget final = FinalTargetOf(pass);
    const bool offscreen = !pass.effects.empty() || pass.post.has_value();
    if (offscreen) {
        EnsureOffscreen(final.width, final.height);
        // Only this clear mode keeps the colours already there; the other two cover the whole
        // picture, so they need no copy. Depth is not copied, as Clear wipes it just below.
        if (pass.clear == CameraPass::Clear::DepthOnly) { // start from what earlier cameras drew
            glBindFramebuffer(GL_READ_FRAMEBUFFER, final.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_scene.framebuffer);
            glBlitFramebuffer(0, 0, final.width, final.height, 0, 0, final.width, final.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_scene.framebuffer);
        glViewport(0, 0, final.width, final.height);
    } else {
        BindFinalTarget(final);
    }
    Clear(pass);
    // Into the offscreen picture of the effects, nothing is rehearsed: it is of neither kind.
    const FinalTarget drawnInto =
        offscreen ? FinalTarget{m_scene.framebuffer, final.width, final.height} : final;
    DrawItems(pass, lighting, pass.opaque, false, drawnInto);
    if (pass.clear == CameraPass::Clear::Sky) DrawSky(pass, drawnInto);
    DrawItems(pass, lighting, pass.transparent, true, drawnInto);
    if (offscreen) RunEffects(pass, final);
}

// The screen is covered by the UI still to come this frame, its corner included.
void GLRenderBackend::RehearseCamera(const CameraPass& pass, const LightingState& lighting) {
    // Passes into a render texture are left out, because that target is none of the rehearsed
    // kinds.
    if (pass.target || pass.width <= 0 || pass.height <= 0) return;
    const FinalTarget screen{0, m_screenWidth, m_screenHeight};
    m_rehearsingOnly = true;
    // One deadline for the three lists together. What does not fit is still unmarked, and a later
    // call goes on with it.
    m_rehearsalEnd = std::chrono::steady_clock::now() + kRehearsalBudget;
    DrawItems(pass, lighting, pass.opaque, false, screen);
    if (pass.clear == CameraPass::Clear::Sky) DrawSky(pass, screen);
    DrawItems(pass, lighting, pass.transparent, true, screen);
    // Left on, this would make DrawCamera set everything up and draw nothing.
    m_rehearsingOnly = false;
    BindFinalTarget(screen);
}

// Runs the effects as a chain in which each reads what the one before wrote. With three effects
// and post-processing: scene to m_ping, m_ping to m_pong, m_pong to m_ping, and RunPost takes
// m_ping to the final target. Swapping between two targets means none is read while it is written.
void GLRenderBackend::RunEffects(const CameraPass& pass, const FinalTarget& final) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_emptyArray);
    GLuint source = m_scene.color;
    GLTarget* spare[2] = {&m_ping, &m_pong};
    const Matrix4 clipToView = glm::inverse(pass.projection);
    for (std::size_t i = 0; i < pass.effects.size(); ++i) {
        const Material& material = *pass.effects[i].material;
        // Post-processing, if there is any, takes the last step into the final target. The spare
        // targets need no viewport call, because they have the scene's size and DrawCamera has set
        // it.
        const bool last = i + 1 == pass.effects.size() && !pass.post;
        if (last)
            BindFinalTarget(final);
        else
            glBindFramebuffer(GL_FRAMEBUFFER, spare[i % 2]->framebuffer);
        const EffectProgram& effect = EffectProgramFor(material.shader);
        GLProgram& p = effect.program ? *effect.program : *m_copy;
        const EffectUniforms& at = effect.program ? effect.at : m_copyAt;
        p.Use();
        SetVector(at.screenRes, Vector4(final.width, final.height, 0, 0));
        if (at.clipToView >= 0) glUniformMatrix4fv(at.clipToView, 1, GL_FALSE, glm::value_ptr(clipToView));
        ApplyMaterialParameters(p, material);
        glActiveTexture(GL_TEXTURE1);
        // Each effect gets the depth of the scene itself, not of the step before. Unit 0 is made
        // active again right after, since the rest of the class binds its textures there.
        glBindTexture(GL_TEXTURE_2D, m_scene.depth);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(at.source, 0);
        glUniform1i(at.depth, 1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        source = spare[i % 2]->color;
    }
    if (pass.post) RunPost(*pass.post, source, final);
    glEnable(GL_DEPTH_TEST);
}

// Draws the last picture into the final target with grading and vignette. It relies on RunEffects
// having switched off depth testing, blending and culling.
void GLRenderBackend::RunPost(const PostProcessSettings& s, GLuint source, const FinalTarget& final) {
    BindFinalTarget(final);
    const PostUniforms& at = m_postAt;
    m_post->Use();
    const bool grade = s.colorGrading;
    // With grading off the neutral values are sent instead of nothing, because the program would
    // otherwise go on with those of the previous camera.
    glUniform1f(at.saturation, grade ? s.saturation : 1.f);
    glUniform1f(at.contrast, grade ? s.contrast : 1.f);
    glUniform1f(at.exposure, grade ? s.postExposure : 0.f);
    SetColor(at.colorFilter, grade ? s.colorFilter : Color::White());
    glUniform1f(at.vignetteIntensity, s.vignette ? s.vignetteIntensity : 0.f);
    glUniform1f(at.vignetteSmoothness, s.vignetteSmoothness);
    SetColor(at.vignetteColor, s.vignetteColor);
    glUniform2f(at.vignetteCenter, s.vignetteCenter.x, s.vignetteCenter.y);
    // The cast comes before the division: 1920 by 1080 gives about 1.78, where whole numbers would
    // give 1.
    glUniform1f(at.aspect, static_cast<float>(final.width) / final.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(at.source, 0);
    glBindVertexArray(m_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GLRenderBackend::MeasureUIPass(bool on) {
    m_measuringUI = on;
}

// A timer query is not what a software driver spends on the pass: the pass is timed from an idle GPU to
// its end, in one frame of every few, so the waits barely slow the run.
bool GLRenderBackend::BeginUITiming() {
    // -1 says that this frame has no measurement; EndUITiming replaces it when the pass is timed.
    m_uiPassGpuMs = -1;
    if (!m_measuringUI || m_frames % kUITimedEvery != 0) return false;
    // Waits for the work queued so far, so that the cameras' drawing is not counted as the UI's.
    glFinish();
    m_uiPassStart = std::chrono::steady_clock::now();
    return true;
}

void GLRenderBackend::EndUITiming() {
    glFinish();
    m_uiPassGpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_uiPassStart).count();
}

// Uploads the whole list once and then draws it batch by batch, in list order, as later batches
// blend over earlier ones. The camera picture is dealt with before timing begins, so stretching it
// is not part of the measured time.
void GLRenderBackend::DrawUI(const OverlayDrawList& list, int screenWidth, int screenHeight) {
    ShowReducedPicture();
    const bool timed = BeginUITiming();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_ui->Use();
    glUniform2f(m_uiScreenAt, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(m_uiTextureAt, 0);
    glBindVertexArray(m_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    // The buffers get new storage with each call, so the driver need not wait for a draw that
    // still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(OverlayVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Batches follow each other mostly unclipped and often on one atlas: only changes are sent.
    int clipping = -1, texturing = -1, blending = -1;
    GLuint boundTexture = 0;
    for (const OverlayBatch& batch : list.batches()) {
        // Nothing would be visible, and glScissor raises an error for a negative size.
        if (batch.clip.enabled && (batch.clip.width <= 0 || batch.clip.height <= 0)) continue;
        if (std::exchange(clipping, batch.clip.enabled) != batch.clip.enabled) {
            if (batch.clip.enabled)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
        }
        if (batch.clip.enabled) glScissor(batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height);
        if (const GLuint texture = m_textures.Get(batch.texture); texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        // Plain colour skips the texture's filtering, which is most of a software driver's cost a pixel.
        if (const int textured = batch.texture ? 1 : 0; std::exchange(texturing, textured) != textured)
            glUniform1i(m_uiTexturedAt, textured);
        if (std::exchange(blending, !batch.opaque) != !batch.opaque) {
            if (batch.opaque)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
        }
        // The start is given in bytes: a first index of 6 is byte 24. The indices count from the
        // start of the whole vertex list, not of the batch.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
    // Left on, the last batch's rectangle would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    if (timed) EndUITiming();
}

// Copies the screen's back buffer into an image with its top row first. It has to run before the
// buffers are swapped, as the back buffer's contents are undefined afterwards. Before a screen
// size is known it returns false and leaves the image alone.
bool GLRenderBackend::ReadScreen(RgbaImage& out) {
    if (m_screenWidth <= 0 || m_screenHeight <= 0) return false;
    out.width = m_screenWidth;
    out.height = m_screenHeight;
    // Widened before multiplying, so that the sizes and row offsets below are computed without int
    // overflow.
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * out.height);
    // GL_SAMPLES is answered for the framebuffer bound for drawing, so the screen's must be bound
    // before the query.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    GLTarget resolved; // a multisampled screen cannot be read: it is resolved into a plain picture first
    if (samples > 0) {
        resolved = CreateTarget(out.width, out.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
        glBlitFramebuffer(0, 0, out.width, out.height, 0, 0, out.width, out.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.framebuffer);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    // Rows are written without padding, which the row size above counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    DestroyTarget(resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.rgba.resize(bottomUp.size());
    // OpenGL delivers the bottom row first. With a height of 3, row 0 of the image comes from row
    // 2 of what was read, and row 2 from row 0.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(&bottomUp[(out.height - 1 - y) * row], row, &out.rgba[y * row]);
    // By this point the image has been filled in whatever the answer, so a caller must go by the
    // result and not by the image's size.
    return glGetError() == GL_NO_ERROR;
}

} // namespace Engine
