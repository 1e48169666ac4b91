#include "platform/app/Platform.h"
#include "platform/app/Screenshot.h"
#include "platform/app/SdlInput.h"
#include "platform/app/SdlRumble.h"
#include "platform/app/WindowFrameTimer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/DeviceMixer.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/UIPassTotals.h"
#include "platform/render/gl/GL.h"
#include "platform/render/gl/GLRenderBackend.h"
#include "platform/storage/DataDirectory.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// Without a display SDL would fall back to drawing off the screen, and the game would run unseen.
// A video driver named in SDL_VIDEODRIVER is the user's own choice and is kept.
void RequireDisplay() {
#ifdef __linux__
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
    throw DataError("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                    "run it in a desktop session, or with --headless");
#endif
}

namespace {

// A portrait SDL window; input goes through SdlInput (the mouse is touch 0).
class WindowPlatform : public Platform {
public:
    // Opens the window and its GL context and shows the opening colour, leaving the world alone: the
    // world may be building its first scene meanwhile. `Attach` hands both over.
    WindowPlatform(World&, const AppOptions& options)
        : m_options(options), m_timer(options.identity.launchStampVariable) {
        RequireDisplay();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The 3D picture is made off the screen, with a depth buffer of its own: on a screen without one a
        // software renderer stretches that picture over it by its fast path for upright rectangles.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // A plain window opens at once: smooth edges are drawn off the screen, when the frames have room.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        if (!OpenWindowAndContext(options))
            throw std::runtime_error(std::string("cannot open the window with its OpenGL context: ") +
                                     SDL_GetError());
        m_input = SdlInput(m_window);
        SDL_GL_SetSwapInterval(options.unthrottled ? 0 : 1);
        ShowOpeningPicture(options.identity.openingColor);
        m_backend = std::make_unique<GLRenderBackend>();
        m_backend->MeasureUIPass(options.timeUI);
        // Without a rumbling controller the impulses are only recorded.
        m_rumble = OpenRumbleDevice();
    }

    void Attach(World& world) override {
        m_renderer = &world.Service<Renderer>();
        m_renderer->SetBackend(std::move(m_backend));
        // A screenshot is of the full picture, whatever the machine's load.
        m_fixedScale = m_options.resolutionScale
                           ? m_options.resolutionScale
                           : (m_options.screenshot.empty() ? std::nullopt : std::optional(1.f));
        m_renderer->SetResolutionScale(m_fixedScale.value_or(m_scaler.scale()));
        m_renderer->SetSmoothEdges(m_fixedScale ? *m_fixedScale >= 1 : m_scaler.smoothEdges());
        if (m_rumble) {
            Haptics::SetDevice(std::move(m_rumble));
            m_rumbleInstalled = true;
        }
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        world.SetScreenSize(w, h);
        m_lastTicks = SDL_GetPerformanceCounter();
        // Real time goes on from where the first frames left it.
        world.clock().SetRealtimeSource([start = m_lastTicks, before = world.clock().realtimeSinceStartup()] {
            return before +
                   static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        });
    }

    // A window with its context for the attributes set now; false (and nothing left open) when either fails.
    bool OpenWindowAndContext(const AppOptions& options) {
        m_window = SDL_CreateWindow(options.identity.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) return false;
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context) return true;
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }

    ~WindowPlatform() override {
        if (m_options.stats && m_renderer) m_timer.Report(ResolutionReport() + " " + m_uiPass.Report());
        m_backend.reset(); // never attached: its GL objects go while the context is still there
        m_rumble.reset();
        if (m_soundDevice.valid()) m_soundDevice.get().reset(); // a device still opening closes here
        if (m_rumbleInstalled) Haptics::SetDevice(nullptr);     // closes the controller while SDL still runs
        if (m_mixerInstalled) AudioMixer::SetMain(nullptr); // closes the sound device while SDL still runs
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    void PollEvents(World& world) override {
        m_timer.BeginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_KEYDOWN && OnWindowKey(event.key)) continue;
            switch (event.type) {
            case SDL_QUIT:
                world.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(world, event.window);
                break;
            default:
                m_input.Feed(event, world);
                break;
            }
        }
    }

    double NextFrameDelta(World&) override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta = static_cast<double>(now - m_lastTicks) / SDL_GetPerformanceFrequency();
        m_lastTicks = now;
        return delta;
    }

    void EndFrame(World& world) override {
        m_timer.EndMainThreadWork();
        ++m_framesShown;
        // The picture a run was asked for is its result: without it the run has failed.
        if (!m_options.screenshot.empty() && m_options.frames && m_framesShown == *m_options.frames &&
            !SaveScreenshot(m_options.screenshot))
            world.RaiseExitCode(1);
        if (std::exchange(m_screenshotAsked, false))
            SaveScreenshot(NextScreenshotPath(DataDirectory::path()));
        SDL_GL_SwapWindow(m_window);
        m_timer.FrameShown();
        const RenderStats& drawn = m_renderer->lastFrame();
        if (drawn.meshDraws > 0 && drawn.uiQuads > 0) m_timer.ContentShown();
        m_uiPass.Add(drawn);
        m_smoothEdgesDrawn = drawn.smoothEdges;
        if (m_framesShown == 1) m_soundDevice = std::async(std::launch::async, CreateDeviceMixer);
        InstallSoundDeviceWhenOpen();
        if (!m_fixedScale) {
            const int rate = world.targetFrameRate() > 0 ? world.targetFrameRate() : 60;
            m_scaler.Feed(m_timer.lastFrameSeconds(), 1.0 / rate, m_timer.lastIntervalSeconds());
            m_renderer->SetResolutionScale(m_scaler.scale());
            m_renderer->SetSmoothEdges(m_scaler.smoothEdges());
        }
        if (!m_options.unthrottled) m_timer.WaitForFrameRate(world.targetFrameRate());
    }

private:
    // The window's colour at once, while the game builds its first frame behind it.
    void ShowOpeningPicture(const Color& color) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(color.r, color.g, color.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(m_window);
        m_timer.OpeningShown();
    }

    // Opening the sound device and making its clips takes a tenth of a second or more, so it is done
    // beside the frames, from the first one shown; the levels the game gave the silent mixer until then
    // and its loops (the music) carry over. Without a device the silent mixer stays in place and the game
    // plays on mute.
    void InstallSoundDeviceWhenOpen() {
        if (!m_soundDevice.valid() ||
            m_soundDevice.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        std::unique_ptr<AudioMixer> mixer = m_soundDevice.get();
        if (!mixer) return;
        AudioMixer::Main().HandOverTo(*mixer);
        AudioMixer::SetMain(std::move(mixer));
        m_mixerInstalled = true;
    }

    std::string ResolutionReport() const {
        char text[128];
        std::snprintf(text, sizeof text,
                      "resolution_scale=%.2f resolution_scale_min=%.2f resolution_changes=%d smooth_edges=%d",
                      m_fixedScale.value_or(m_scaler.scale()), m_fixedScale.value_or(m_scaler.lowestScale()),
                      m_scaler.changes(), m_smoothEdgesDrawn ? 1 : 0);
        return text;
    }

    // F11 toggles fullscreen, F12 writes a screenshot into the data directory; other keys go to input.
    bool OnWindowKey(const SDL_KeyboardEvent& key) {
        if (key.repeat) return false;
        if (key.keysym.sym == SDLK_F11) {
            const bool fullscreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            return true;
        }
        if (key.keysym.sym == SDLK_F12) {
            m_screenshotAsked = true; // taken after the next frame is drawn, before it is shown
            return true;
        }
        return false;
    }

    bool SaveScreenshot(const std::filesystem::path& file) {
        RgbaImage image;
        std::string error;
        if (!m_renderer->backend().ReadScreen(image)) error = "the screen cannot be read";
        if (error.empty() && WritePng(file, image, error)) {
            Log::Info("Screenshot written to ", file.string());
            return true;
        }
        Log::Error("Screenshot not written: ", error);
        return false;
    }

    void OnWindowEvent(World& world, const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(m_window, &w, &h);
            world.SetScreenSize(w, h);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_input.ReleaseAll(world);
            AudioMixer::Main().SetPaused(true);
            if (!world.paused()) world.ApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            AudioMixer::Main().SetPaused(false);
            if (world.paused()) world.ApplicationPause(false);
            break;
        default:
            break;
        }
    }

    AppOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    Uint64 m_lastTicks = 0;
    SdlInput m_input{nullptr};
    Renderer* m_renderer = nullptr;
    std::unique_ptr<GLRenderBackend> m_backend; // made with the window, until the world takes it
    std::unique_ptr<HapticDevice> m_rumble;     // likewise
    WindowFrameTimer m_timer;
    ResolutionScaler m_scaler;
    UIPassTotals m_uiPass;
    std::optional<float> m_fixedScale; // set: the 3D picture's size does not follow the frame times
    std::future<std::unique_ptr<AudioMixer>> m_soundDevice; // while it opens
    std::int64_t m_framesShown = 0;
    bool m_screenshotAsked = false;
    bool m_smoothEdgesDrawn = false; // kept: the report comes after the world, and its renderer, are gone
    bool m_rumbleInstalled = false;
    bool m_mixerInstalled = false;
};

} // namespace

std::unique_ptr<Platform> CreateWindowPlatform(World& world, const AppOptions& options) {
    return std::make_unique<WindowPlatform>(world, options);
}

} // namespace Engine
