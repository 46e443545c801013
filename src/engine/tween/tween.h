// A change over time, or a sequence of them. `tweens.h` has the functions that start one.
#pragma once

#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "helmsa/promise.h"

#include <functional>
#include <memory>

namespace Engine {

class Timeline;

enum class LoopType { Restart, Yoyo };

/// A handle. The tween runs whether or not anyone keeps it, and dies with its target or its owner; from then on the
/// handle is like an empty one, on which every call does nothing.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<Timeline> timeline) : _timeline(std::move(timeline)) {}

    // Set a tween up before it first moves, and before it goes into a sequence.

    /// On a sequence it bends the time of the whole.
    Tween SetEase(Ease ease) const;
    /// Waited once, before the first loop.
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Follows real time, whatever the time scale.
    Tween SetUnscaled() const;
    /// It also dies when `scope` ends: `TiedTo(WhileEnabled())`.
    Tween TiedTo(Helmsa::Scope scope) const;
    /// Jumps to `value` now and starts from there. Otherwise a tween starts from what it finds when its turn comes.
    Tween From(Vec3 value) const;
    Tween From(Vec2 value) const { return From(Vec3{value, 0}); }
    Tween From(float value) const { return From(Vec3{value}); }
    /// Runs on reaching the end, also through `Complete`; not when the tween is killed.
    Tween OnComplete(std::function<void()> action) const;

    // For sequences. A step belongs to its sequence from then on.

    /// After everything so far.
    Tween Append(const Tween& step) const;
    /// Together with what was appended last.
    Tween Join(const Tween& step) const;
    Tween Insert(float time, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> action) const;
    Tween InsertCallback(float time, std::function<void()> action) const;

    /// Neither finished nor killed; it may be paused.
    bool IsActive() const;
    /// With its delay and loops.
    float Duration() const;
    float Elapsed() const;

    void Pause() const;
    void Resume() const;
    /// Takes an active tween back to its start values and plays it from there.
    void Restart() const;
    /// Stops it where it stands.
    void Kill() const;
    /// Jumps to the end, running the callbacks on the way. An endless tween has no end, and is killed.
    void Complete() const;

    /// Succeeds when the tween is over, however it ended. One that takes no time lands at once.
    Helmsa::Promise<> Ended() const;
    auto operator co_await() const { return Ended().operator co_await(); }

private:
    Tween Change(auto&& change) const;

    std::weak_ptr<Timeline> _timeline;
};

} // namespace Engine
