#include "platform/render/gl/GLRenderBackend.h"

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GLShaderSources.h"
#include "platform/services/Log.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace S = GLShaderSources;

namespace {
constexpr std::uint64_t kSweepEveryFrames = 120;

void SetColor(GLint location, const Color& c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetVector(GLint location, const Vector4& v) {
    if (location >= 0) glUniform4f(location, v.x, v.y, v.z, v.w);
}

bool IsLitShader(const std::string& shader) {
    return shader == "Lit" || shader == "Water";
}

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

GLRenderBackend::GLRenderBackend()
    : m_surface(std::make_unique<GLProgram>("Surface", S::kSurfaceVertex, S::kSurfaceFragment)),
      m_sky(std::make_unique<GLProgram>("Sky", S::kFullScreenVertex, S::kSkyFragment)),
      m_copy(std::make_unique<GLProgram>("Copy", S::kFullScreenVertex, S::kCopyFragment)),
      m_post(std::make_unique<GLProgram>("PostProcess", S::kFullScreenVertex, S::kPostFragment)),
      m_ui(std::make_unique<GLProgram>("UI", S::kUIVertex, S::kUIFragment)) {
    // The effects known now are built at once, so a program that does not compile stops the start.
    for (const std::string& effect : Shader::EffectNames())
        EffectProgram(effect);
    glGenVertexArrays(1, &m_emptyArray);
    glGenVertexArrays(1, &m_uiArray);
    glGenBuffers(1, &m_uiVertices);
    glGenBuffers(1, &m_uiIndices);
    glBindVertexArray(m_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndices);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
}

GLRenderBackend::~GLRenderBackend() {
    DestroyTarget(m_scene);
    DestroyTarget(m_ping);
    DestroyTarget(m_pong);
    glDeleteVertexArrays(1, &m_emptyArray);
    glDeleteVertexArrays(1, &m_uiArray);
    glDeleteBuffers(1, &m_uiVertices);
    glDeleteBuffers(1, &m_uiIndices);
}

void GLRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderBackend::EndFrame() {
    glBindVertexArray(0);
    if (++m_frames % kSweepEveryFrames == 0) {
        m_meshes.Sweep();
        m_textures.Sweep();
    }
}

void GLRenderBackend::EnsureOffscreen(int width, int height) {
    if (m_scene.width == width && m_scene.height == height) return;
    for (GLTarget* t : {&m_scene, &m_ping, &m_pong}) {
        DestroyTarget(*t);
        *t = CreateTarget(width, height);
    }
}

void GLRenderBackend::BindFinalTarget(const CameraPass& pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? m_textures.TargetFor(pass.target).framebuffer : 0);
    glViewport(0, 0, pass.width, pass.height);
}

void GLRenderBackend::Clear(const CameraPass& pass) {
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraPass::Clear::Color) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    if (pass.clear == CameraPass::Clear::Sky) DrawSky(pass);
}

void GLRenderBackend::DrawSky(const CameraPass& pass) {
    const Material& sky = *pass.sky;
    GLProgram& p = *m_sky;
    p.Use();
    const Matrix4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(p.Location("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    SetColor(p.Location("_TopColor"), Color(0.22f, 0.48f, 0.86f));
    SetColor(p.Location("_HorizonColor"), Color(0.85f, 0.93f, 1.f));
    SetColor(p.Location("_BottomColor"), Color(0.93f, 0.96f, 1.f));
    glUniform1f(p.Location("_Exponent"), 0.6f);
    SetVector(p.Location("_Tiling"), Vector4(1, 1, 0, 0));
    SetVector(p.Location("_Offset"), Vector4(0));
    SetVector(p.Location("_PreOffset"), Vector4(0));
    ApplyMaterialParameters(p, sky);
    SetColor(p.Location("uTint"), sky.color);
    glUniform1i(p.Location("uHasTexture"), sky.texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_textures.Get(sky.texture.get()));
    glUniform1i(p.Location("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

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

void GLRenderBackend::DrawItems(const CameraPass& pass, const LightingState& l,
                                const std::vector<DrawItem>& items, bool blended) {
    if (items.empty()) return;
    GLProgram& p = *m_surface;
    p.Use();
    const Matrix4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(p.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(p.Location("uCameraPosition"), pass.position.x, pass.position.y, pass.position.z);
    const Vector3 direction =
        glm::length(l.lightDirection) > 0 ? glm::normalize(l.lightDirection) : Vector3(0, -1, 0);
    glUniform3f(p.Location("uLightDirection"), direction.x, direction.y, direction.z);
    glUniform3f(p.Location("uLightColor"), l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(p.Location("uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform1i(p.Location("uFogMode"), FogModeIndex(l));
    SetColor(p.Location("uFogColor"), l.fogColor);
    glUniform3f(p.Location("uFogParams"), l.fogDensity, l.fogStart, l.fogEnd);
    glUniform1i(p.Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // A mirroring view turns the screen winding round: the front stays the side the normal points to.
    glFrontFace(glm::determinant(glm::mat3(pass.view)) < 0 ? GL_CW : GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);

    const GLint model = p.Location("uModel"), normalMatrix = p.Location("uNormalMatrix");
    const GLint color = p.Location("uColor"), emission = p.Location("uEmission"), lit = p.Location("uLit");
    const GLint uvTransform = p.Location("uUVTransform"), fadesAlpha = p.Location("uFogFadesAlpha");
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        const GLsizei count = item.streamed ? m_meshes.BindStreamed(*item.mesh) : m_meshes.Bind(item.mesh);
        if (count == 0) continue;
        const bool isLit = IsLitShader(m.shader);
        if (isLit && !m.doubleSided && !blended)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (blended && m.GetFloat("_Additive") > 0.5f)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        SetColor(color, m.color);
        const Color e = m.GetColor("_EmissionColor", Color::Black());
        glUniform3f(emission, e.r, e.g, e.b);
        glUniform1i(lit, isLit ? 1 : 0);
        glUniform1i(fadesAlpha, m.shader == "Shadow" ? 1 : 0);
        const Vector4 tiling = m.GetVector("_Tiling", Vector4(1, 1, 0, 0)), offset = m.GetVector("_Offset");
        SetVector(uvTransform, Vector4(tiling.x, tiling.y, offset.x, offset.y));
        glBindTexture(GL_TEXTURE_2D, m_textures.Get(m.texture.get()));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

GLProgram* GLRenderBackend::EffectProgram(const std::string& shader) {
    if (const auto built = m_effects.find(shader); built != m_effects.end()) return built->second.get();
    const std::string* body = Shader::EffectBody(shader);
    if (!body) return m_copy.get();
    auto program = std::make_unique<GLProgram>(shader, S::kFullScreenVertex, body->c_str());
    return m_effects.emplace(shader, std::move(program)).first->second.get();
}

void GLRenderBackend::DrawCamera(const CameraPass& pass, const LightingState& lighting) {
    if (pass.width <= 0 || pass.height <= 0) return;
    const bool offscreen = !pass.effects.empty() || pass.post.has_value();
    if (offscreen) {
        EnsureOffscreen(pass.width, pass.height);
        if (pass.clear == CameraPass::Clear::DepthOnly) { // start from what earlier cameras drew
            glBindFramebuffer(GL_READ_FRAMEBUFFER,
                              pass.target ? m_textures.TargetFor(pass.target).framebuffer : 0);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_scene.framebuffer);
            glBlitFramebuffer(0, 0, pass.width, pass.height, 0, 0, pass.width, pass.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_scene.framebuffer);
        glViewport(0, 0, pass.width, pass.height);
    } else {
        BindFinalTarget(pass);
    }
    Clear(pass);
    DrawItems(pass, lighting, pass.opaque, false);
    DrawItems(pass, lighting, pass.transparent, true);
    if (offscreen) RunEffects(pass);
}

void GLRenderBackend::RunEffects(const CameraPass& pass) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_emptyArray);
    GLuint source = m_scene.color;
    GLTarget* spare[2] = {&m_ping, &m_pong};
    const Matrix4 clipToView = glm::inverse(pass.projection);
    for (std::size_t i = 0; i < pass.effects.size(); ++i) {
        const Material& material = *pass.effects[i].material;
        const bool last = i + 1 == pass.effects.size() && !pass.post;
        if (last)
            BindFinalTarget(pass);
        else
            glBindFramebuffer(GL_FRAMEBUFFER, spare[i % 2]->framebuffer);
        GLProgram& p = *EffectProgram(material.shader);
        p.Use();
        SetVector(p.Location("_ScreenRes"), Vector4(pass.width, pass.height, 0, 0));
        glUniformMatrix4fv(p.Location("_ClipToView"), 1, GL_FALSE, glm::value_ptr(clipToView));
        ApplyMaterialParameters(p, material);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_scene.depth);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(p.Location("uSource"), 0);
        glUniform1i(p.Location("uDepth"), 1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        source = spare[i % 2]->color;
    }
    if (pass.post) RunPost(*pass.post, source, pass);
    glEnable(GL_DEPTH_TEST);
}

void GLRenderBackend::RunPost(const PostProcessSettings& s, GLuint source, const CameraPass& pass) {
    BindFinalTarget(pass);
    GLProgram& p = *m_post;
    p.Use();
    const bool grade = s.colorGrading;
    glUniform1f(p.Location("uSaturation"), grade ? s.saturation : 1.f);
    glUniform1f(p.Location("uContrast"), grade ? s.contrast : 1.f);
    glUniform1f(p.Location("uExposure"), grade ? s.postExposure : 0.f);
    SetColor(p.Location("uColorFilter"), grade ? s.colorFilter : Color::White());
    glUniform1f(p.Location("uVignetteIntensity"), s.vignette ? s.vignetteIntensity : 0.f);
    glUniform1f(p.Location("uVignetteSmoothness"), s.vignetteSmoothness);
    SetColor(p.Location("uVignetteColor"), s.vignetteColor);
    glUniform2f(p.Location("uVignetteCenter"), s.vignetteCenter.x, s.vignetteCenter.y);
    glUniform1f(p.Location("uAspect"), static_cast<float>(pass.width) / pass.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(p.Location("uSource"), 0);
    glBindVertexArray(m_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GLRenderBackend::DrawUI(const OverlayDrawList& list, int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLProgram& p = *m_ui;
    p.Use();
    glUniform2f(p.Location("uScreen"), static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(p.Location("uTexture"), 0);
    glBindVertexArray(m_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(OverlayVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch& batch : list.batches()) {
        if (batch.clip.enabled) {
            if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, m_textures.Get(batch.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

bool GLRenderBackend::ReadScreen(RgbaImage& out) {
    if (m_screenWidth <= 0 || m_screenHeight <= 0) return false;
    out.width = m_screenWidth;
    out.height = m_screenHeight;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * out.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    for (int y = 0; y < out.height; ++y)
        std::copy_n(&bottomUp[(out.height - 1 - y) * row], row, &out.rgba[y * row]);
    return glGetError() == GL_NO_ERROR;
}

} // namespace Engine
