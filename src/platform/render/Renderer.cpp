/*
 * Turns a world's enabled cameras, drawables, lights, volumes and UI sources into passes for a
 * RenderBackend, once per Render phase. Registered objects are held as plain pointers, so each
 * must be removed before it is destroyed. Draw prepares new drawables and collects the UI, then
 * builds, submits and empties one pass per camera in depth order, and finally draws the UI and
 * completes the statistics. Passes and lists are reused between frames to keep their storage.
 */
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {
using UIClock = std::chrono::steady_clock;

double SecondsSince(UIClock::time_point start) {
    return std::chrono::duration<double>(UIClock::now() - start).count();
}
} // namespace

RenderSettings& RenderSettings::Current() {
    return World::Current().Service<Renderer>().settings();
}

Renderer::Renderer(World& world) : m_world(world), m_backend(std::make_unique<NullRenderBackend>()) {}
Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null installs the backend that draws nothing, so the rest of the class can use m_backend
    // without a check.
    m_backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    m_unprepared = m_drawables; // a new backend holds none of them yet
}

void Renderer::SetResolutionScale(float scale) {
    // A request of 0.1 becomes 0.25 and one of 2 becomes 1.
    m_resolutionScale = std::clamp(scale, 0.25f, 1.f);
}

int Renderer::AddUISource(UISource source) {
    // One added while the sources draw waits for the next frame, and the list being called stays put.
    (m_callingUISources ? m_addedUISources : m_uiSources).push_back({m_nextUISource, std::move(source)});
    // The entry above took this same number before the increment. Tokens count up and are not
    // handed out again after a removal.
    return m_nextUISource++;
}

void Renderer::RemoveUISource(int token) {
    if (!m_callingUISources) {
        std::erase_if(m_uiSources, [&](const UISourceEntry& entry) { return entry.token == token; });
        return;
    }
    // A source may remove itself, or another, while it draws: the entry goes once the calls are over.
    for (UISourceEntry& entry : m_uiSources)
        if (entry.token == token) entry.removed = true; // not destroyed: it may be the one running
    // Sources still waiting are not being iterated, so they can be erased at once; one added and
    // removed during the same calls never runs.
    std::erase_if(m_addedUISources, [&](const UISourceEntry& entry) { return entry.token == token; });
}

const std::shared_ptr<Texture>& Renderer::softDiscTexture() {
    if (m_softDisc) return m_softDisc;
    constexpr int size = 64;
    m_softDisc = std::make_shared<Texture>("SoftDisc", size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984 and x = 63
            // gives 0.984.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // The clamp keeps the corners clear: there the distance reaches 1.39, for which the
            // curve below would rise again to about 0.58 instead of staying at 0.
            const float r = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            const float fall = 1 - r * r * (3 - 2 * r); // smooth fall to zero at the rim
            m_softDisc->SetPixel(x, y, Color(1, 1, 1, fall));
        }
    return m_softDisc;
}

void Renderer::AddDrawable(Drawable& d) {
    m_drawables.push_back(&d);
    m_unprepared.push_back(&d);
}
void Renderer::RemoveDrawable(Drawable& d) {
    std::erase(m_drawables, &d);
    // One disabled before its first frame is still waiting here, and would leave
    // PrepareNewDrawables a dangling pointer.
    std::erase(m_unprepared, &d);
}

void Renderer::PrepareNewDrawables() {
    for (Drawable* drawable : m_unprepared)
        drawable->Prepare(*m_backend);
    m_unprepared.clear();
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

void Renderer::SortCameras() {
    m_cameras.clear();
    // The enabled list spares a walk over every object; ties keep the order the objects were made in.
    for (Camera* camera : Camera::allEnabled())
        if (&camera->world() == &m_world && camera->isActiveAndEnabled() && !camera->destroyRequested() &&
            !camera->gameObject().destroyRequested())
            m_cameras.push_back(camera);
    // Lower depth draws first. std::sort is not stable, so without the ids two cameras of equal
    // depth could change places; the camera's own id decides only between cameras on one object.
    std::sort(m_cameras.begin(), m_cameras.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        if (&a->gameObject() != &b->gameObject())
            return a->gameObject().instanceId() < b->gameObject().instanceId();
        return a->instanceId() < b->instanceId();
    });
}

LightingState Renderer::CurrentLighting() const {
    LightingState lighting;
    const Light* brightest = nullptr;
    // Only a strictly greater intensity takes over, so of equally bright lights the one registered
    // first stays.
    for (const Light* light : m_lights)
        if (!brightest || light->intensity > brightest->intensity) brightest = light;
    if (brightest) {
        const Color c = brightest->color;
        const float i = brightest->intensity;
        lighting.lightDirection = brightest->direction();
        // Intensity goes into the colour, as LightingState has no field for it: 0.5 at intensity 3
        // becomes 1.5, with no upper clamp.
        lighting.lightColor = Color(c.r * i, c.g * i, c.b * i, 1);
    }
    lighting.ambient = m_settings.ambientLight;
    lighting.fog = m_settings.fog;
    lighting.fogColor = m_settings.fogColor;
    lighting.fogMode = m_settings.fogMode;
    lighting.fogDensity = m_settings.fogDensity;
    lighting.fogStart = m_settings.fogStartDistance;
    // Keeps the end past the start when the settings are equal or reversed: start 20 with end 10
    // gives 20.001.
    lighting.fogEnd = std::max(m_settings.fogEndDistance, m_settings.fogStartDistance + 1e-3f);
    return lighting;
}

// Gives nothing unless the camera has an enabled layer and some volume is registered. Volumes are
// not mixed with each other: the highest priority wins, the first registered on a tie, and its
// weight only moves it away from neutral.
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
    // The size is half the visible height: 5 on a 200 by 100 texture spans -10..10 across and
    // -5..5 up. Both branches use a right-handed view and clip depth from -1 to 1.
    if (camera.projection == Camera::Projection::Orthographic)
        return glm::orthoRH_NO(-size * aspect, size * aspect, -size, size, camera.nearClipPlane,
                               camera.farClipPlane);
    return glm::perspectiveRH_NO(camera.fieldOfView * Mathf::Deg2Rad, aspect, camera.nearClipPlane,
                                 camera.farClipPlane);
}

void SortForDrawing(CameraPass& pass) {
    // Nearest first, so that a depth test can reject what lies behind surfaces already drawn.
    std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
        return a.order < b.order;
    });
    std::sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        // Sorting order outranks depth: an item of order 1 at depth 50 draws after one of order 0
        // at depth 5. Within one order the farthest comes first, because blending needs what is
        // behind it already in place.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.order < b.order;
    });
}

} // namespace

// Refills a pass that may have served another camera last frame, so each field has to be set
// again, null and empty values included; otherwise an old sky or effect would carry over.
void Renderer::BuildPass(Camera& camera, CameraPass& pass) {
    pass.camera = &camera;
    pass.target = camera.targetTexture;
    pass.width = pass.target ? pass.target->width() : m_world.screenWidth();
    pass.height = pass.target ? pass.target->height() : m_world.screenHeight();
    pass.resolutionScale = pass.target ? 1.f : m_resolutionScale;
    pass.smoothEdges = !pass.target && m_smoothEdges;
    pass.view = camera.viewMatrix();
    pass.projection = ProjectionFor(camera, pass.width, pass.height);
    pass.position = camera.transform().position();
    pass.nearPlane = camera.nearClipPlane;
    pass.farPlane = camera.farClipPlane;
    pass.background = camera.backgroundColor;
    pass.sky = nullptr;
    if (camera.clearToSky && m_settings.skybox) {
        pass.clear = CameraPass::Clear::Sky;
        pass.sky = m_settings.skybox.get();
    } else {
        // A see-through background keeps what earlier cameras drew.
        pass.clear = camera.backgroundColor.a <= 0 ? CameraPass::Clear::DepthOnly : CameraPass::Clear::Color;
    }

    pass.opaque.clear();
    pass.transparent.clear();
    constexpr std::size_t kRoomForItems = 512; // a busy view fits; more grow the lists as needed
    if (pass.opaque.capacity() < kRoomForItems) pass.opaque.reserve(kRoomForItems);
    if (pass.transparent.capacity() < kRoomForItems) pass.transparent.reserve(kRoomForItems);
    const CameraView view = CameraView::From(pass.view, pass.projection);
    // The collector holds references to the pass and the view, so both must outlive it; what
    // drawables add lands in the pass's two lists.
    DrawCollector collector(pass, view);
    for (Drawable* drawable : m_drawables)
        if (camera.cullingMask.Contains(drawable->gameObject().layer())) drawable->Collect(view, collector);
    SortForDrawing(pass);

    pass.effects.clear();
    const auto& components = camera.gameObject().components();
    // An index, with the size read again each turn, keeps working if OnRenderImage adds a
    // component, where a held iterator might not.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* effect = dynamic_cast<ImageEffect*>(components[i].get());
        if (!effect || !effect->isActiveAndEnabled()) continue;
        // Called before the material is looked at, so an effect may create or swap its material
        // here and still be drawn this frame. The pass keeps a raw pointer, so that material must
        // live until the pass is submitted.
        effect->OnRenderImage(camera);
        if (effect->material) pass.effects.push_back({effect->material.get()});
    }
    pass.post = PostFor(camera);
}

void Renderer::CallUISources() {
    // While this is set, AddUISource and RemoveUISource neither insert into nor erase from
    // m_uiSources, so the loop's references and the running callback stay valid.
    m_callingUISources = true;
    for (UISourceEntry& entry : m_uiSources)
        if (!entry.removed) entry.source(m_uiList);
    m_callingUISources = false;
    std::erase_if(m_uiSources, [](const UISourceEntry& entry) { return entry.removed; });
    // New sources join at the end, after the existing ones, and are first called in the next
    // frame.
    for (UISourceEntry& entry : m_addedUISources)
        m_uiSources.push_back(std::move(entry));
    m_addedUISources.clear();
}

void Renderer::CollectOverlay() {
    // This also drops last frame's cover, so a source has to ask for it again in each frame it
    // hides the screen.
    m_uiList.Clear();
    CallUISources();
}

void Renderer::RecordNames(const CameraPass& pass) {
    m_stats.cameraOrder.push_back(pass.camera->gameObject().name());
    std::vector<std::string>& names = m_stats.drawnPerCamera.emplace_back();
    for (const auto* list : {&pass.opaque, &pass.transparent})
        for (const DrawItem& item : *list)
            names.push_back(item.source ? item.source->name() : "");
}

// Reads the sizes of the item lists, so it must run before Draw empties them.
void Renderer::CountPass(const CameraPass& pass) {
    const int items = static_cast<int>(pass.opaque.size() + pass.transparent.size());
    ++m_stats.cameras;
    m_stats.meshDraws += items;
    // Five items, one effect, a sky and post-processing make 5 + 1 + 1 + 1 = 8 calls.
    m_stats.drawCalls +=
        items + static_cast<int>(pass.effects.size()) + (pass.sky ? 1 : 0) + (pass.post ? 1 : 0);
}

void Renderer::Draw() {
    // Reset ahead of the early return, so a frame that builds nothing does not report the previous
    // one's numbers.
    m_stats.cameras = m_stats.drawCalls = m_stats.meshDraws = m_stats.uiBatches = m_stats.uiQuads = 0;
    m_stats.uiScreens = 0;
    m_stats.uiCpuMs = 0;
    m_stats.uiGpuMs = -1;
    m_stats.resolutionScale = m_resolutionScale;
    m_stats.smoothEdges = m_smoothEdges;
    m_stats.cameraOrder.clear();
    m_stats.drawnPerCamera.clear();
    if (!BuildsDrawLists()) { // no picture to make: no GPU, and no test reading the lists
        // Nothing is lost by dropping these: SetBackend fills the list again from all registered
        // drawables.
        m_unprepared.clear();
        return;
    }
    PrepareNewDrawables();
    const int width = m_world.screenWidth(), height = m_world.screenHeight();
    // The UI first: a cover over the whole screen spares drawing the world under it.
    const auto collectStart = UIClock::now();
    CollectOverlay();
    // Taken before the cameras are built, so that only the sources' own time is counted.
    const double uiCpuSeconds = SecondsSince(collectStart);
    const LightingState lighting = CurrentLighting();
    m_backend->BeginFrame(width, height);
    SortCameras();
    // Only ever grows, so passes beyond this frame's cameras keep their storage for a later one.
    if (m_passes.size() < m_cameras.size()) m_passes.resize(m_cameras.size());
    for (std::size_t i = 0; i < m_cameras.size(); ++i) {
        Camera& camera = *m_cameras[i];
        CameraPass& pass = m_passes[i];
        BuildPass(camera, pass);
        // A cover hides the screen but not a render texture, so cameras with a target are still
        // drawn. Rehearsed passes are built in full yet left out of the counts and names.
        if (m_uiList.coversTheScreen() && !camera.targetTexture) {
            m_backend->RehearseCamera(pass, lighting);
        } else {
            m_backend->DrawCamera(pass, lighting);
            CountPass(pass);
            if (m_keepDrawLists) RecordNames(pass);
        }
        // Drawn: the lists keep their storage but not the meshes, which may go before the next frame.
        pass.opaque.clear();
        pass.transparent.clear();
        // The pass outlives the frame, and a kept pointer would hold the texture alive after its
        // camera let go of it.
        pass.target.reset();
    }
    if (!m_uiList.empty()) {
        m_backend->DrawUI(m_uiList, width, height);
        m_stats.uiGpuMs = m_backend->uiPassGpuMs();
    }
    m_stats.uiBatches = static_cast<int>(m_uiList.batches().size());
    m_stats.uiQuads = static_cast<int>(m_uiList.vertices().size() / 4);
    // One quad over the full screen and one over half of it give 1.5. The size test avoids
    // dividing by zero when the screen has no area.
    m_stats.uiScreens = width > 0 && height > 0 ? static_cast<float>(m_uiList.CoveredPixels(width, height) /
                                                                     (static_cast<double>(width) * height))
                                                : 0.f;
    m_stats.uiCpuMs = uiCpuSeconds * 1000;
    // CountPass added only the cameras' share.
    m_stats.drawCalls += m_stats.uiBatches;
    m_backend->EndFrame();
}

} // namespace Engine
