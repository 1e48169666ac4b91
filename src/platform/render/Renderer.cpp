#include "platform/render/Renderer.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Drawable.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

RenderSettings& RenderSettings::Current() {
    return World::Current().Service<Renderer>().settings();
}

Renderer::Renderer(World& world)
    : m_world(world), m_backend(std::make_unique<NullRenderBackend>()),
      m_canvasQuads(std::make_unique<UIDrawList>()) {}
Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

int Renderer::AddUISource(UISource source) {
    m_uiSources.emplace_back(m_nextUISource, std::move(source));
    return m_nextUISource++;
}

void Renderer::RemoveUISource(int token) {
    std::erase_if(m_uiSources, [&](const auto& entry) { return entry.first == token; });
}

const std::shared_ptr<Texture>& Renderer::softDiscTexture() {
    if (m_softDisc) return m_softDisc;
    constexpr int size = 64;
    m_softDisc = std::make_shared<Texture>("SoftDisc", size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            const float fall = 1 - r * r * (3 - 2 * r); // smooth fall to zero at the rim
            m_softDisc->SetPixel(x, y, Color(1, 1, 1, fall));
        }
    return m_softDisc;
}

void Renderer::AddDrawable(Drawable& d) {
    m_drawables.push_back(&d);
}
void Renderer::RemoveDrawable(Drawable& d) {
    std::erase(m_drawables, &d);
}
void Renderer::AddLight(Light& light) {
    m_lights.push_back(&light);
}
void Renderer::RemoveLight(Light& light) {
    std::erase(m_lights, &light);
}
void Renderer::AddVolume(PostProcessVolume& v) {
    m_volumes.push_back(&v);
}
void Renderer::RemoveVolume(PostProcessVolume& v) {
    std::erase(m_volumes, &v);
}

void Renderer::Run(FramePhase phase) {
    if (phase == FramePhase::Render) Draw();
}

std::vector<Camera*> Renderer::SortedCameras() const {
    std::vector<Camera*> cameras;
    // The enabled list spares a walk over every object; ties keep the order the objects were made in.
    for (Camera* camera : Camera::allEnabled())
        if (&camera->world() == &m_world && camera->isActiveAndEnabled() && !camera->destroyRequested() &&
            !camera->gameObject().destroyRequested())
            cameras.push_back(camera);
    std::sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        if (&a->gameObject() != &b->gameObject())
            return a->gameObject().instanceId() < b->gameObject().instanceId();
        return a->instanceId() < b->instanceId();
    });
    return cameras;
}

LightingState Renderer::CurrentLighting() const {
    LightingState lighting;
    const Light* brightest = nullptr;
    for (const Light* light : m_lights)
        if (!brightest || light->intensity > brightest->intensity) brightest = light;
    if (brightest) {
        const Color c = brightest->color;
        const float i = brightest->intensity;
        lighting.lightDirection = brightest->direction();
        lighting.lightColor = Color(c.r * i, c.g * i, c.b * i, 1);
    }
    lighting.ambient = m_settings.ambientLight;
    lighting.fog = m_settings.fog;
    lighting.fogColor = m_settings.fogColor;
    lighting.fogMode = m_settings.fogMode;
    lighting.fogDensity = m_settings.fogDensity;
    lighting.fogStart = m_settings.fogStartDistance;
    lighting.fogEnd = std::max(m_settings.fogEndDistance, m_settings.fogStartDistance + 1e-3f);
    return lighting;
}

std::optional<PostProcessSettings> Renderer::PostFor(const Camera& camera) const {
    const PostProcessLayer* layer = camera.GetComponent<PostProcessLayer>();
    if (!layer || !layer->isActiveAndEnabled()) return std::nullopt;
    const PostProcessVolume* chosen = nullptr;
    for (const PostProcessVolume* v : m_volumes)
        if (!chosen || v->priority > chosen->priority) chosen = v;
    if (!chosen) return std::nullopt;
    return chosen->settings.Weighted(chosen->weight);
}

namespace {
// The camera's own projection assumes the screen's shape; a render texture has its own.
Matrix4 ProjectionFor(const Camera& camera, int width, int height) {
    if (!camera.targetTexture) return camera.projectionMatrix();
    const float aspect = static_cast<float>(width) / height, size = camera.orthographicSize;
    if (camera.projection == Camera::Projection::Orthographic)
        return glm::orthoRH_NO(-size * aspect, size * aspect, -size, size, camera.nearClipPlane,
                               camera.farClipPlane);
    return glm::perspectiveRH_NO(camera.fieldOfView * Mathf::Deg2Rad, aspect, camera.nearClipPlane,
                                 camera.farClipPlane);
}

void SortForDrawing(CameraPass& pass) {
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.viewDepth > b.viewDepth;
                     });
}
} // namespace

CameraPass Renderer::BuildPass(Camera& camera) {
    CameraPass pass;
    pass.name = camera.gameObject().name();
    pass.target = camera.targetTexture;
    pass.width = pass.target ? pass.target->width() : m_world.screenWidth();
    pass.height = pass.target ? pass.target->height() : m_world.screenHeight();
    pass.view = camera.viewMatrix();
    pass.projection = ProjectionFor(camera, pass.width, pass.height);
    pass.position = camera.transform().position();
    pass.nearPlane = camera.nearClipPlane;
    pass.farPlane = camera.farClipPlane;
    pass.background = camera.backgroundColor;
    if (camera.clearToSky && m_settings.skybox) {
        pass.clear = CameraPass::Clear::Sky;
        pass.sky = m_settings.skybox.get();
    } else {
        // A see-through background keeps what earlier cameras drew.
        pass.clear = camera.backgroundColor.a <= 0 ? CameraPass::Clear::DepthOnly : CameraPass::Clear::Color;
    }

    const CameraView view = CameraView::From(pass.view, pass.projection);
    DrawCollector collector(pass, view);
    for (Drawable* drawable : m_drawables)
        if (camera.cullingMask.Contains(drawable->gameObject().layer())) drawable->Collect(view, collector);
    SortForDrawing(pass);

    for (ImageEffect* effect : camera.gameObject().GetComponents<ImageEffect>()) {
        if (!effect->isActiveAndEnabled()) continue;
        effect->OnRenderImage(camera);
        if (effect->material) pass.effects.push_back({effect->material.get()});
    }
    pass.post = PostFor(camera);
    return pass;
}

void Renderer::CollectOverlay() {
    m_uiList.Clear();
    if (CanvasRegistry* canvases = m_world.FindService<CanvasRegistry>()) {
        canvases->BuildDrawList(*m_canvasQuads);
        for (const UIDrawCommand& command : m_canvasQuads->commands) {
            ClipRect clip;
            if (command.clipped) { // whole pixels that cover the clip rectangle
                const int x0 = static_cast<int>(std::floor(command.clip.x));
                const int y0 = static_cast<int>(std::floor(command.clip.y));
                const int x1 = static_cast<int>(std::ceil(command.clip.x + command.clip.width));
                const int y1 = static_cast<int>(std::ceil(command.clip.y + command.clip.height));
                clip = {x0, y0, x1 - x0, y1 - y0, true};
            }
            for (std::uint32_t q = command.firstQuad; q < command.firstQuad + command.quadCount; ++q) {
                const auto& v = m_canvasQuads->quads[q].vertices;
                const OverlayVertex corners[4] = {{v[0].position, v[0].uv, v[0].color},
                                                  {v[1].position, v[1].uv, v[1].color},
                                                  {v[2].position, v[2].uv, v[2].color},
                                                  {v[3].position, v[3].uv, v[3].color}};
                m_uiList.AddQuad(corners, command.texture, clip);
            }
        }
    }
    const auto sources = m_uiSources; // a source may remove itself while it draws
    for (const auto& [token, source] : sources)
        source(m_uiList);
}

void Renderer::Draw() {
    RenderStats stats;
    const LightingState lighting = CurrentLighting();
    m_backend->BeginFrame(m_world.screenWidth(), m_world.screenHeight());
    for (Camera* camera : SortedCameras()) {
        const CameraPass pass = BuildPass(*camera);
        m_backend->DrawCamera(pass, lighting);
        ++stats.cameras;
        stats.cameraOrder.push_back(pass.name);
        std::vector<std::string>& names = stats.drawnPerCamera.emplace_back();
        for (const auto* list : {&pass.opaque, &pass.transparent})
            for (const DrawItem& item : *list)
                names.push_back(item.source ? item.source->name() : "");
        stats.meshDraws += static_cast<int>(names.size());
        stats.drawCalls +=
            static_cast<int>(names.size() + pass.effects.size()) + (pass.sky ? 1 : 0) + (pass.post ? 1 : 0);
    }
    CollectOverlay();
    if (!m_uiList.empty()) m_backend->DrawUI(m_uiList, m_world.screenWidth(), m_world.screenHeight());
    stats.uiBatches = static_cast<int>(m_uiList.batches().size());
    stats.uiQuads = static_cast<int>(m_uiList.vertices().size() / 4);
    stats.drawCalls += stats.uiBatches;
    m_backend->EndFrame();
    m_stats = std::move(stats);
}

} // namespace Engine
