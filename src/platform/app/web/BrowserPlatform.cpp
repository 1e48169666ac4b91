#include "platform/app/BrowserInputMapping.h"
#include "platform/app/Platform.h"
#include "platform/app/WindowFrameTimer.h"
#include "platform/app/web/BrowserHaptics.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/web/StreamingMixer.h"
#include "platform/core/World.h"
#include "platform/input/FingerIds.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/gl/GL.h"
#include "platform/render/gl/GLRenderBackend.h"
#include "platform/services/Haptics.h"
#include "platform/storage/web/BrowserStorage.h"

#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// ReadCanvasBox looks up the same element by its own literal, so the two must change together.
constexpr const char* kCanvas = "#canvas";
// FingerIds looks a finger up by device and touch identifier; all page touches count as one
// device.
constexpr std::int64_t kTouchDevice = 1;

// Where the canvas is on the page, read from the page itself.
EM_JS(void, ReadCanvasBox, (double* out), {
    var r = document.querySelector('#canvas').getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

// The page's launch is when its loading began, on the wall clock.
EM_JS(double, PageStartMilliseconds, (), { return performance.timeOrigin; });

// The page's canvas with a WebGL 2 context; input comes from the page's events and the frames
// from its animation frames (see BrowserLaunch.cpp).
class BrowserPlatform : public Platform {
public:
    BrowserPlatform(World& world, const AppOptions& options) : m_world(world), m_options(options) {
        m_timer.SetLaunchStamp(static_cast<std::int64_t>(PageStartMilliseconds() * 1e6));
        CreateContext();
        FitCanvas();
        DrawOpeningPicture(options.identity.openingColor);
        m_renderer = &world.Service<Renderer>();
        m_fixedScale = options.resolutionScale;
        m_renderer->SetResolutionScale(m_fixedScale.value_or(m_scaler.scale()));
        m_renderer->SetSmoothEdges(m_fixedScale ? *m_fixedScale >= 1 : m_scaler.smoothEdges());
        Haptics::SetDevice(CreateBrowserVibration());
        if (auto mixer = CreateStreamingMixer()) {
            m_mixer = mixer.get();
            AudioMixer::SetMain(std::move(mixer));
        }
        BrowserStorage::PersistAfterEachWrite();
        ListenToPage();
        m_lastNow = emscripten_get_now();
        world.clock().SetRealtimeSource(
            [start = m_lastNow] { return (emscripten_get_now() - start) / 1000.0; });
    }

    ~BrowserPlatform() override {
        if (m_options.stats) m_timer.Report(ResolutionReport());
        StopListening();
        if (m_mixer) AudioMixer::SetMain(nullptr);
        Haptics::SetDevice(nullptr);
        BrowserStorage::StopPersisting();
        if (m_context > 0) emscripten_webgl_destroy_context(m_context);
    }

    void OpeningShown() override { m_timer.OpeningShown(); }

    void PollEvents(World&) override {
        // The page delivers its events between frames, straight into the input system.
        m_timer.BeginFrame();
        // Made at the first frame rather than as the page opens: its shaders would hold back the opening
        // picture.
        if (!m_backendMade) {
            m_renderer->SetBackend(std::make_unique<GLRenderBackend>());
            m_backendMade = true;
        }
    }

    // Seconds since the previous call, or since the constructor for the first one. The browser's
    // clock is in milliseconds, so a gap of 16 gives 0.016.
    double NextFrameDelta(World&) override {
        const double now = emscripten_get_now();
        const double delta = (now - m_lastNow) / 1000.0;
        m_lastNow = now;
        return delta;
    }

    void EndFrame(World& world) override {
        m_timer.EndMainThreadWork();
        if (m_mixer) m_mixer->Pump();
        m_timer.FrameShown(); // the browser shows the frame when the callback returns
        const RenderStats& drawn = m_renderer->lastFrame();
        if (drawn.meshDraws > 0 && drawn.uiQuads > 0) m_timer.ContentShown();
        FollowFrameTimes(world);
    }

private:
    // The page's GL calls return before the picture is drawn, so what a frame costs shows in the time
    // between the animation frames, not in the callback's own time.
    void FollowFrameTimes(World& world) {
        if (m_fixedScale) return;
        const int rate = world.targetFrameRate() > 0 ? world.targetFrameRate() : 60;
        const double interval = m_timer.lastIntervalSeconds();
        m_scaler.Feed(interval, 1.0 / rate, interval);
        m_renderer->SetResolutionScale(m_scaler.scale());
        m_renderer->SetSmoothEdges(m_scaler.smoothEdges());
    }

    std::string ResolutionReport() const {
        char text[96];
        std::snprintf(text, sizeof text,
                      "resolution_scale=%.2f resolution_scale_min=%.2f resolution_changes=%d",
                      m_fixedScale.value_or(m_scaler.scale()), m_fixedScale.value_or(m_scaler.lowestScale()),
                      m_scaler.changes());
        return text;
    }

    void CreateContext() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        // An opaque canvas, so alpha values left in the drawing buffer do not let the page show
        // through.
        attributes.alpha = false;
        attributes.depth = true;
        attributes.stencil = false;
        attributes.antialias = false;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        m_context = emscripten_webgl_create_context(kCanvas, &attributes);
        // A failed creation returns zero or a negative code, not just zero.
        if (m_context <= 0) throw std::runtime_error("this browser cannot draw with WebGL 2");
        emscripten_webgl_make_context_current(m_context);
    }

    // The page shows it when main returns, while the game is built behind it.
    void DrawOpeningPicture(const Color& color) {
        glViewport(0, 0, m_screen.width, m_screen.height);
        glClearColor(color.r, color.g, color.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // One drawing-buffer pixel per device pixel of the canvas as the page lays it out.
    void FitCanvas() {
        double box[4] = {0, 0, 1, 1};
        ReadCanvasBox(box);
        // The order must match what ReadCanvasBox writes: left, top, width, height, all in CSS
        // pixels relative to the viewport.
        m_box = {box[0], box[1], box[2], box[3]};
        const PixelSize size =
            DevicePixelSize(m_box.width, m_box.height, emscripten_get_device_pixel_ratio());
        // This sets the drawing buffer's size, not the layout size. The same size goes to m_screen
        // and to the world, so that input points and rendering agree; setting only one of them
        // would shift touches.
        emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
        m_screen = size;
        m_world.SetScreenSize(size.width, size.height);
    }

    void ListenToPage() {
        emscripten_set_touchstart_callback(kCanvas, this, true, &BrowserPlatform::OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, &BrowserPlatform::OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, &BrowserPlatform::OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, &BrowserPlatform::OnTouch);
        // Down on the canvas; moves and the release anywhere, so a drag that leaves it still ends.
        emscripten_set_mousedown_callback(kCanvas, this, true, &BrowserPlatform::OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                          &BrowserPlatform::OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                        &BrowserPlatform::OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &BrowserPlatform::OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &BrowserPlatform::OnKey);
        emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                         &BrowserPlatform::OnKeyPress);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                       &BrowserPlatform::OnResize);
        emscripten_set_visibilitychange_callback(this, false, &BrowserPlatform::OnVisibility);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &BrowserPlatform::OnFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &BrowserPlatform::OnFocus);
        emscripten_set_webglcontextlost_callback(kCanvas, this, false, &BrowserPlatform::OnContextLost);
    }

    // Removes every listener registered through Emscripten's HTML5 API in the whole module,
    // including any that other code has added.
    void StopListening() { emscripten_html5_remove_all_event_listeners(); }

    static BrowserPlatform& Self(void* data) { return *static_cast<BrowserPlatform*>(data); }

    // Handlers run between frames, so the world is made current here before its input system is
    // touched.
    InputSystem& Input() {
        m_world.MakeCurrent();
        return InputSystem::Of(m_world);
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
        BrowserPlatform& self = Self(data);
        InputSystem& input = self.Input();
        const CanvasBox atOrigin{0, 0, self.m_box.width,
                                 self.m_box.height}; // touch points are canvas-relative
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            // The list holds all fingers, not just those behind this event. If a second finger
            // lands while the first rests, both are listed but only the second is changed; without
            // this check the first would be pressed again.
            if (!touch.isChanged) continue;
            const Vector2 at = PagePointToScreen(touch.targetX, touch.targetY, atOrigin, self.m_screen);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                input.PressTouch(self.m_fingers.Press(kTouchDevice, touch.identifier), at);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                // A negative id means a finger with no known press, for example one forgotten by
                // SetInBackground; its moves and its release are dropped.
                if (const int id = self.m_fingers.Find(kTouchDevice, touch.identifier); id >= 0)
                    input.MoveTouch(id, at);
            } else if (const int id = self.m_fingers.Release(kTouchDevice, touch.identifier); id >= 0) {
                input.ReleaseTouch(id, at);
            }
        }
        return true; // no scrolling, zooming or imitated mouse events
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
        BrowserPlatform& self = Self(data);
        // Only the main button acts as a finger. Moves pass whatever the field says, because a
        // move is not caused by a button.
        if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
        // Mouse positions are relative to the viewport, like m_box, so here the real box is used
        // and its left and top count.
        const Vector2 at = PagePointToScreen(event->clientX, event->clientY, self.m_box, self.m_screen);
        InputSystem& input = self.Input();
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            self.m_mouseDown = true;
            input.PressTouch(0, at);
        } else if (!self.m_mouseDown) {
            // With no press begun on the canvas, moves and releases belong to the rest of the
            // page.
            return false;
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            input.MoveTouch(0, at);
        } else {
            self.m_mouseDown = false;
            input.ReleaseTouch(0, at);
        }
        // Returning true suppresses the browser's default action, here only for the press on the
        // canvas.
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
        Key key{};
        // Held keys repeat their keydown; only the first one changes the key state. Codes with no
        // Key are left to the page.
        if (event->repeat || !KeyFromDomCode(event->code, key)) return false;
        Self(data).Input().SetKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
        // Arrows would scroll the page; other keys keep their typing, which arrives as key presses.
        return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    }

    static EM_BOOL OnKeyPress(int, const EmscriptenKeyboardEvent* event, void* data) {
        // A printable key names its character; named keys ("Enter") are longer than one character.
        const std::string text = event->key;
        // The text is UTF-8, so a character can take several bytes. One byte must be printable
        // ASCII; longer text must open with a lead byte of 0xc0 or more. "é" (0xc3 0xa9) passes,
        // while "Enter" starts with 0x45 and fails.
        const bool oneCharacter =
            !text.empty() && (text.size() == 1 ? text[0] >= ' ' && text[0] != 0x7f
                                               : (static_cast<unsigned char>(text[0]) >= 0xc0));
        // Ctrl and Meta combinations are shortcuts, not typing, and stay with the browser.
        if (!oneCharacter || event->ctrlKey || event->metaKey) return false;
        Self(data).Input().AddText(text);
        return true;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
        Self(data).FitCanvas();
        return false;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        Self(data).SetInBackground(event->hidden);
        return false;
    }

    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
        Self(data).SetInBackground(type == EMSCRIPTEN_EVENT_BLUR);
        return false;
    }

    // The GPU's objects are gone with the context: the game pauses and saves as a hidden tab does,
    // draws no more, and the page offers a new start.
    static EM_BOOL OnContextLost(int, const void*, void* data) {
        Self(data).SetInBackground(true);
        emscripten_pause_main_loop();
        EM_ASM({
            if (Module.onContextLost) Module.onContextLost();
        });
        return true;
    }

    // A hidden tab or a page that lost focus pauses the game, as a window that loses focus does.
    void SetInBackground(bool background) {
        m_world.MakeCurrent();
        if (background) {
            // The releases may happen while the page is not listening, so held fingers, the mouse
            // button and the input state are let go together. A later mouse release then finds
            // m_mouseDown false and is ignored.
            m_fingers.Clear();
            m_mouseDown = false;
            InputSystem::Of(m_world).ReleaseAll();
        }
        AudioMixer::Main().SetPaused(background);
        // Leaving a tab can raise both blur and a visibility change; the comparison forwards only
        // a real change of state.
        if (m_world.paused() != background) m_world.ApplicationPause(background);
    }

    World& m_world;
    AppOptions m_options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context = 0;
    Renderer* m_renderer = nullptr;
    bool m_backendMade = false;
    ResolutionScaler m_scaler;
    std::optional<float> m_fixedScale; // set: the 3D picture's size does not follow the frame times
    CanvasBox m_box;
    PixelSize m_screen;
    FingerIds m_fingers;
    bool m_mouseDown = false;
    // Not owned: the main slot of AudioMixer holds it, so replacing the main mixer elsewhere would
    // leave this pointer dangling.
    StreamingMixer* m_mixer = nullptr;
    WindowFrameTimer m_timer;
    double m_lastNow = 0;
};

} // namespace

std::unique_ptr<Platform> CreateWindowPlatform(World& world, const AppOptions& options) {
    return std::make_unique<BrowserPlatform>(world, options);
}

} // namespace Engine
