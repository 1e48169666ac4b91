#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GLProgram.h"
#include "platform/render/gl/GLResources.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

// Draws the passes with OpenGL 3.3 core on the context current when it was made.
class GLRenderBackend : public RenderBackend {
public:
    GLRenderBackend();
    ~GLRenderBackend() override;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const CameraPass& pass, const LightingState& lighting) override;
    void DrawUI(const OverlayDrawList& list, int screenWidth, int screenHeight) override;
    void EndFrame() override;
    bool ReadScreen(RgbaImage& out) override;

private:
    void BindFinalTarget(const CameraPass& pass);
    void Clear(const CameraPass& pass);
    void DrawSky(const CameraPass& pass);
    void DrawItems(const CameraPass& pass, const LightingState& lighting, const std::vector<DrawItem>& items,
                   bool blended);
    void RunEffects(const CameraPass& pass);
    void RunPost(const PostProcessSettings& post, GLuint source, const CameraPass& pass);
    GLProgram* EffectProgram(const std::string& shader);
    void ApplyMaterialParameters(GLProgram& program, const Material& material);
    void EnsureOffscreen(int width, int height);

    GLMeshCache m_meshes;
    GLTextureCache m_textures;
    std::unique_ptr<GLProgram> m_surface, m_sky, m_copy, m_post, m_ui;
    std::unordered_map<std::string, std::unique_ptr<GLProgram>> m_effects; // registered programs, by name
    GLuint m_emptyArray = 0;
    GLuint m_uiArray = 0, m_uiVertices = 0, m_uiIndices = 0;
    GLTarget m_scene, m_ping, m_pong;
    int m_screenWidth = 0, m_screenHeight = 0;
    std::uint64_t m_frames = 0;
};

} // namespace Engine
