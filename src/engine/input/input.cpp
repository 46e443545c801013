// Holds back what is fed until the frame begins.
#include "engine/input/input.h"

#include "engine/scene/world.h"
#include "helmsa/logger.h"

namespace Engine {

// Queues pointer, wheel, key and text input and replays it in the order fed when the world's frame
// begins. Dispatch drains the queue until a press or release takes effect and leaves the rest for
// later frames; Apply turns pointer actions into state and events. Losing focus drops whatever
// still waits.
Input::Input(World& world) {
    world.GetScheduler().FrameBegan.Add(this, &Input::Dispatch);
    world.FocusChanged.Add(this, &Input::OnFocusChanged);
}

void Input::FeedMove(Vec2 position) {
    _queue.emplace_back(PointerAction{Action::Move, position});
}

void Input::FeedPress(Vec2 position) {
    _queue.emplace_back(PointerAction{Action::Press, position});
}

void Input::FeedRelease(Vec2 position) {
    _queue.emplace_back(PointerAction{Action::Release, position});
}

void Input::FeedWheel(float notches) {
    _queue.emplace_back(notches);
}

void Input::FeedKey(Key key) {
    _queue.emplace_back(key);
}

void Input::FeedText(std::string text) {
    _queue.emplace_back(std::move(text));
}

void Input::Dispatch() {
    _wentDown = _wentUp = _keyWentDown = false;
    // A press and a release fed together take two frames, while moves, keys, wheel turns and texts
    // do not end the loop.
    while (!_queue.empty() && !_wentDown && !_wentUp) {
        // Taken off the queue before listeners run, so one that feeds more input cannot disturb
        // the entry in hand.
        const auto next = std::move(_queue.front());
        _queue.pop_front();
        Helmsa::Logger::Guard([&] {
            if (const auto* action = std::get_if<PointerAction>(&next)) {
                Apply(*action);
            } else if (const auto* notches = std::get_if<float>(&next)) {
                WheelTurned(*notches);
            } else if (const auto* key = std::get_if<Key>(&next)) {
                _keyWentDown = true;
                KeyPressed(*key);
            } else {
                TextTyped(std::get<std::string>(next));
            }
        });
    }
}

void Input::Apply(const PointerAction& action) {
    // The new position is stored before Moved is raised, and a press elsewhere raises Moved before
    // Pressed.
    if (std::exchange(_position, action.Position) != action.Position)
        Moved(_position);
    // A second press while held, or a release while not held, changes no flag, so Dispatch carries
    // on with the next entry.
    if (action.Kind == Action::Press && !_isHeld) {
        _isHeld = _wentDown = true;
        Pressed(_position);
    } else if (action.Kind == Action::Release && _isHeld) {
        _isHeld = false;
        _wentUp = true;
        Released(_position);
    }
}

void Input::OnFocusChanged(bool hasFocus) {
    if (hasFocus)
        return;
    _queue.clear();
    // With the hold gone, a release fed later is ignored and raises no Released.
    if (std::exchange(_isHeld, false))
        Cancelled();
}

} // namespace Engine
