// The renderer's main-thread cost per frame with a backend that takes the passes and draws nothing
// (building passes: culling, sorting, lines and sprites), with its heap allocations per frame; and,
// with --empty-window, the baseline for start-up: an SDL window with a GL context that shows one
// cleared frame and exits (bench/window-bench.sh times it against the game).
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/AllocationCounter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Engine;

namespace {

std::shared_ptr<Mesh> Box() {
    auto mesh = std::make_shared<Mesh>("Box");
    for (int i = 0; i < 24; ++i)
        mesh->positions.push_back(Vector3(i % 2, (i / 2) % 2, (i / 4) % 2) - 0.5f);
    for (std::uint32_t i = 0; i + 2 < 24; i += 3)
        mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + 2});
    mesh->Finish();
    return mesh;
}

// Takes every pass as a GPU would and draws nothing: the null backend would spare building them.
class DiscardingBackend : public RenderBackend {
public:
    void BeginFrame(int, int) override {}
    void DrawCamera(const CameraPass& pass, const LightingState&) override {
        benchmark::DoNotOptimize(pass.opaque.data());
    }
    void DrawUI(const OverlayDrawList&, int, int) override {}
    void EndFrame() override {}
};

void BM_RendererFrame(benchmark::State& state) {
    World world;
    GameObject& cameraObject = world.CreateGameObject("Camera");
    cameraObject.transform().setPosition({0, 4, -10});
    cameraObject.AddComponent<Camera>();
    world.CreateGameObject("Sun").AddComponent<Light>();
    auto mesh = Box();
    auto material = std::make_shared<Material>("Lit");
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        GameObject& o = world.CreateGameObject("Box");
        o.transform().setPosition({(i % 10) - 5.f, 0, i / 10 * 2.f});
        o.AddComponent<MeshRenderer>(mesh, material);
    }
    for (int i = 0; i < objects / 10; ++i) {
        world.CreateGameObject("Sprite").AddComponent<SpriteRenderer>().billboard = true;
        LineRenderer& line = world.CreateGameObject("Line").AddComponent<LineRenderer>();
        line.SetPositions({{0, 0, 0}, {1, 0, 2}, {2, 0, 4}, {3, 0, 8}});
    }
    Renderer& renderer = world.Service<Renderer>();
    renderer.SetBackend(std::make_unique<DiscardingBackend>());
    renderer.Draw(); // the lists grow once
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        renderer.Draw();
        benchmark::DoNotOptimize(renderer.lastFrame().drawCalls);
        ++frames;
    }
    state.counters["draws"] = renderer.lastFrame().drawCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / frames;
}
BENCHMARK(BM_RendererFrame)->Arg(100)->Arg(500);

int EmptyWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    SDL_GL_SwapWindow(window); // one cleared frame; the window's first picture
    const char* stamp = std::getenv("FROSTSHOT_LAUNCH_NS");
    if (stamp) {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::fprintf(stderr, "empty-window: launch_to_first_frame_ms=%.1f\n",
                     (now - std::atoll(stamp)) / 1e6);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0) return EmptyWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
