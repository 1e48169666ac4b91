#include "platform/app/Platform.h"
#include "platform/app/SdlInput.h"
#include "platform/core/World.h"

#include <SDL.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// A portrait SDL window; input goes through SdlInput (the mouse is touch 0).
class WindowPlatform : public Platform {
public:
    WindowPlatform(World& world, const AppOptions& options) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        m_window = SDL_CreateWindow("Frostshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        m_input = SdlInput(m_window);
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) throw std::runtime_error(std::string("cannot create the OpenGL context: ") + SDL_GetError());
        SDL_GL_SetSwapInterval(1);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        world.SetScreenSize(w, h);
        m_lastTicks = SDL_GetPerformanceCounter();
        world.clock().SetRealtimeSource([start = m_lastTicks] {
            return static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        });
    }

    ~WindowPlatform() override {
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void PollEvents(World& world) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT: world.RequestQuit(); break;
            case SDL_WINDOWEVENT: OnWindowEvent(world, event.window); break;
            default: m_input.Feed(event, world); break;
            }
        }
    }

    double NextFrameDelta(World&) override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta = static_cast<double>(now - m_lastTicks) / SDL_GetPerformanceFrequency();
        m_lastTicks = now;
        return delta;
    }

    void EndFrame(World&) override { SDL_GL_SwapWindow(m_window); }

private:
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
            if (!world.paused()) world.ApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (world.paused()) world.ApplicationPause(false);
            break;
        default: break;
        }
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    Uint64 m_lastTicks = 0;
    SdlInput m_input{nullptr};
};

} // namespace

std::unique_ptr<Platform> CreateWindowPlatform(World& world, const AppOptions& options) {
    return std::make_unique<WindowPlatform>(world, options);
}

} // namespace Engine
