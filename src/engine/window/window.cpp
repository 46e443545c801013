/*
 * Opens an SDL window with an OpenGL surface and runs a world in it. `Display` owns the window and
 * the renderer, while `Loop` borrows it together with the world for the length of `Run`. Each
 * frame fits the screen into the window, feeds the waiting events to the input, steps the world,
 * shows the result and sleeps until the next frame is due. The rectangle fitted at the start of a
 * frame serves both to place the mouse and to place the picture, so the two agree.
 */
#include "engine/window/window.h"

#include "engine/assets/picture.h"
#include "engine/input/input.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/surface.h"
#include "engine/scene/world.h"
#include "engine/window/letterbox.h"
#include "helmsa/logger.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace Engine {
namespace {

constexpr auto FrameLength = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
/// Nobody sees a minimised window, so a few frames a second keep its timers going.
constexpr int HiddenFrameMilliseconds = 100;
constexpr int TallestDefaultHeight = 1080;
/// Leaves room for the title bar.
constexpr float DefaultShareOfDisplay = 0.92f;
constexpr glm::ivec2 SmallestSize{180, 320};
constexpr Color BarColor = Color::FromRgb(0x071F20);

glm::ivec2 DefaultSize() {
    // A usable height of 1000 gives a window of 460 by 920. If the display cannot be measured, it
    // is 540 by 1080. Half as wide as high lies within the letterbox's limits, so there are no
    // bars.
    int height = TallestDefaultHeight;
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0)
        height = std::min(height, static_cast<int>(static_cast<float>(usable.h) * DefaultShareOfDisplay));
    return {height / 2, height};
}

// Empty for any other key, which the loop then ignores. Typed characters arrive separately, as
// text events.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_b: return Key::B;
    case SDLK_i: return Key::I;
    case SDLK_j: return Key::J;
    case SDLK_p: return Key::P;
    default: return {};
    }
}

} // namespace

class Window::Display {
public:
    Display(const std::string& title, std::optional<glm::ivec2> size)
        : _surface(_video, title.c_str(), size.value_or(DefaultSize()),
                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) {
        SDL_SetWindowMinimumSize(_surface.Window(), SmallestSize.x, SmallestSize.y);
        // The first finger arrives as the mouse, and the click that gives the window focus is a tap like any other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Asks SDL for the text events that `Loop` feeds to the input.
        SDL_StartTextInput();

        // A frame that is late should not also wait for the display's next refresh.
        constexpr int SyncUnlessLate = -1;
        // Not every driver can do this. Where it fails, syncing is turned off and
        // `WaitForNextFrame` alone sets the pace.
        if (SDL_GL_SetSwapInterval(SyncUnlessLate) != 0)
            SDL_GL_SetSwapInterval(0);
    }

    void ShowWarning(const std::string& title, const std::string& text) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), _surface.Window());
    }

    Vec2 PixelSize() const {
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(_surface.Window(), &size.x, &size.y);
        return size;
    }

    /// The system counts points from the top left, and on a dense display a point is more than a pixel.
    Vec2 ToPixels(int x, int y) const {
        glm::ivec2 points;
        SDL_GetWindowSize(_surface.Window(), &points.x, &points.y);
        // Flips y and aims at the middle of the point. In a window of 400 by 800 points and 800 by
        // 1600 pixels, the top left point (0, 0) becomes (0.5, 799.5) and then (1, 1599).
        return (Vec2(x, points.y - 1 - y) + 0.5f) * PixelSize() / Vec2(points);
    }

    void SetIcon(const Picture& icon) {
        // The surface made below refers to these pixels without copying them, so they must outlive
        // it. `SDL_SetWindowIcon` makes its own copy, after which the surface can go.
        Pixels pixels = icon.Decode();
        const glm::ivec2 size = icon.Size();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, 4 * size.x, SDL_PIXELFORMAT_RGBA32);
        SDL_SetWindowIcon(_surface.Window(), surface);
        SDL_FreeSurface(surface);
    }

    bool IsVisible() const {
        return (SDL_GetWindowFlags(_surface.Window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
    }

    void Show(const DrawQueue& queue, const Rect& screen) {
        const Gl::Framebuffer& frame = _renderer.Render(queue, screen.Size());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The picture does not cover the whole window, so the bars are painted first; otherwise
        // they would show whatever the back buffer held.
        if (screen.Size() != PixelSize()) {
            glClearColor(BarColor.R, BarColor.G, BarColor.B, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        const glm::ivec2 min = screen.Min;
        const glm::ivec2 max = screen.Max;
        glBlitFramebuffer(0, 0, frame.Size().x, frame.Size().y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        SDL_GL_SwapWindow(_surface.Window());
    }

private:
    // Members are built in this order and destroyed in reverse: the surface needs the video
    // system, and the renderer comes after both.
    Gl::VideoSystem _video{Gl::VideoSystem::Output::Display};
    Gl::Surface _surface;
    Gl::Renderer _renderer;
};

class Window::Loop {
public:
    Loop(Display& display, World& world) : _display(display), _world(world), _input(world.Get<Input>()) {}

    void RunFrame() {
        // Comes before the events, because `ToScreen` subtracts the corner found here.
        FitScreen();
        for (SDL_Event event; SDL_PollEvent(&event);)
            Handle(event);
        if (_world.HasQuit())
            return;

        // A hidden window is not drawn. It waits for an event instead, and the null pointer leaves
        // that event in the queue for the next frame's poll.
        _world.GetScheduler().SetDrawsFrames(_display.IsVisible());
        _world.Step();
        if (_display.IsVisible())
            Helmsa::Logger::Guard([&] { _display.Show(_world.Get<DrawQueue>(), _screen); });
        else
            SDL_WaitEventTimeout(nullptr, HiddenFrameMilliseconds);
        WaitForNextFrame();
    }

private:
    void FitScreen() {
        _screen = _world.Get<Letterbox>().Fit(_display.PixelSize());
        // A corner that moves while the size stays needs no call, as `_screen` is already new.
        if (_screen.Size() != _world.ScreenSize())
            _world.SetScreen(_screen.Size());
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: return _world.Quit();
        case SDL_WINDOWEVENT: return HandleFocus(event.window);
        case SDL_MOUSEMOTION: return _input.FeedMove(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
        case SDL_MOUSEWHEEL: return _input.FeedWheel(event.wheel.preciseY);
        case SDL_TEXTINPUT: return _input.FeedText(event.text.text);
        case SDL_KEYDOWN:
            // A held key repeats this event, and each repeat is fed too.
            if (const std::optional<Key> key = KeyOf(event.key.keysym.sym))
                _input.FeedKey(*key);
            return;
        default: return;
        }
    }

    void HandleFocus(const SDL_WindowEvent& event) {
        if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_RESTORED)
            _world.SetFocus(true);
        else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED)
            _world.SetFocus(false);
    }

    void HandleButton(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT)
            return;
        if (event.state == SDL_PRESSED)
            _input.FeedPress(ToScreen(event.x, event.y));
        else
            _input.FeedRelease(ToScreen(event.x, event.y));
    }

    // Over a bar the result lies outside the screen: pixel 100 with the corner at 125 gives -25.
    Vec2 ToScreen(int x, int y) const { return _display.ToPixels(x, y) - _screen.Min; }

    /// Time that a slow frame has lost is not made up for by hurrying the next ones.
    void WaitForNextFrame() {
        const Clock::Duration now = _world.GetClock().Elapsed();
        // With a frame due at 100 ms, the next is due at about 116.7. At 110 this sleeps 6.7 ms;
        // at 150 it does not sleep, and the following frame counts from 150.
        _nextFrame = std::max(_nextFrame + FrameLength, now);
        std::this_thread::sleep_for(_nextFrame - now);
    }

    Display& _display;
    World& _world;
    Input& _input;
    Rect _screen;
    Clock::Duration _nextFrame{};
};

Window::Window(const std::string& title, std::optional<glm::ivec2> size)
    : _display(std::make_unique<Display>(title, size)) {}

// Defined here, where `Display` is complete, as the `unique_ptr` needs that to delete it.
Window::~Window() = default;

Vec2 Window::ScreenSize() const {
    // A new letterbox holds no shape, so while the world's own one does, this size can differ from
    // the one in use.
    return Letterbox().Fit(_display->PixelSize()).Size();
}

void Window::SetIcon(const Picture& icon) {
    _display->SetIcon(icon);
}

void Window::ShowWarning(const std::string& title, const std::string& text) {
    _display->ShowWarning(title, text);
}

void Window::Run(World& world) {
    Loop loop(*_display, world);
    while (!world.HasQuit())
        loop.RunFrame();
}

bool ShowErrorBox(const std::string& title, const std::string& text) {
    // There is no parent window, so this also works when a `Window` could not be made.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

} // namespace Engine
