// The pointer and the keyboard. The window or the driver feeds it; the game reads it or listens to it.
#pragma once

#include "engine/math/vector.h"
#include "helmsa/event.h"
#include "helmsa/lifetime.h"

#include <deque>
#include <string>
#include <variant>

namespace Engine {

class World;

enum class Key { Backspace, Enter, Escape, B, I, J, P };

/// The mouse's first button and the first finger are the same pointer. Positions are pixels from the bottom left.
class Input : public Helmsa::Owner {
public:
    explicit Input(World& world);

    // What is fed takes effect as a frame begins, and at most one press or release does in each, so that code which
    // polls sees even the quickest tap.
    void FeedMove(Vec2 position);
    void FeedPress(Vec2 position);
    void FeedRelease(Vec2 position);
    /// In notches, positive away from the player.
    void FeedWheel(float notches);
    void FeedKey(Key key);
    void FeedText(std::string text);

    Vec2 PointerPosition() const { return _position; }
    bool IsPointerHeld() const { return _isHeld; }
    // These three are true for one frame.
    bool PointerWentDown() const { return _wentDown; }
    bool PointerWentUp() const { return _wentUp; }
    bool AnythingWentDown() const { return _wentDown || _keyWentDown; }

    Helmsa::Event<Vec2> Moved;
    Helmsa::Event<Vec2> Pressed;
    Helmsa::Event<Vec2> Released;
    /// The game lost focus while the pointer was held: it is let go, and nothing is tapped.
    Helmsa::Event<> Cancelled;
    Helmsa::Event<float> WheelTurned;
    Helmsa::Event<Key> KeyPressed;
    Helmsa::Event<const std::string&> TextTyped;

private:
    enum class Action { Move, Press, Release };
    struct PointerAction {
        Action Kind;
        Vec2 Position;
    };

    void Dispatch();
    void Apply(const PointerAction& action);
    void OnFocusChanged(bool hasFocus);

    std::deque<std::variant<PointerAction, float, Key, std::string>> _queue;
    Vec2 _position{-1};
    bool _isHeld = false;
    bool _wentDown = false;
    bool _wentUp = false;
    bool _keyWentDown = false;
};

} // namespace Engine
