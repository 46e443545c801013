// Game time: the phases of a frame, and waiting.
#pragma once

#include "engine/scene/clock.h"
#include "helmsa/event.h"
#include "helmsa/promise.h"

#include <cstdint>
#include <functional>
#include <list>

namespace Engine {

class Scheduler {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    /// A stall or a suspension counts as no more than this much game time.
    static constexpr float MaxDeltaTime = 0.1f;

    explicit Scheduler(const Clock& clock);
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    // The phases of a frame, in order. A float argument is the game seconds that the step covers.
    Helmsa::Event<> TimeAdvanced;     ///< The frame's time is taken, before anything of the frame reads it.
    Helmsa::Event<> FrameBegan;       ///< Input is dispatched.
    Helmsa::Event<float> FixedStep;   ///< None or more a frame, each followed by `PhysicsStep`.
    Helmsa::Event<float> PhysicsStep; ///< Waits that are due end after the last of these.
    Helmsa::Event<float> EveryFrame;
    Helmsa::Event<float> Animate; ///< Tweens, clips and particles move.
    Helmsa::Event<float> AfterFrame;
    Helmsa::Event<> Settle;     ///< Nodes that were destroyed die, and the UI is laid out.
    Helmsa::Event<> FrameEnded; ///< Nothing changes after this; the frame is saved and shown.

    float DeltaTime() const { return _unscaledDeltaTime * _timeScale; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// The real time since the last frame, however long: for what must keep pace with the clock on the wall.
    float RealDeltaTime() const { return _realDeltaTime; }
    /// The sum of all `DeltaTime`s.
    double GameTime() const { return _gameTime; }
    /// Real seconds since the start, read from the clock now.
    double RealTime() const { return _clock.ElapsedSeconds(); }
    /// How much of the next fixed step has already passed, from 0 to 1.
    float FixedStepFraction() const { return float(_fixedTimeOwed / FixedDeltaTime); }
    std::int64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    /// Whether a picture is drawn of each frame once it has ended, so that work for the next frame can run meanwhile.
    bool DrawsFrames() const { return _drawsFrames; }
    void SetDrawsFrames(bool drawsFrames) { _drawsFrames = drawsFrames; }

    // A wait ends in a later frame, never at once, and is cancelled when its scope ends.
    Helmsa::Promise<> Delay(Helmsa::Scope scope, double gameSeconds);
    Helmsa::Promise<> DelayRealtime(Helmsa::Scope scope, double realSeconds);
    Helmsa::Promise<> NextFrame(Helmsa::Scope scope);
    /// Asks `condition` once a frame, from the next frame on.
    Helmsa::Promise<> WaitUntil(Helmsa::Scope scope, std::function<bool()> condition);
    /// Calls `action` after a delay in game time, unless the scope has ended.
    void After(Helmsa::Scope scope, double gameSeconds, std::function<void()> action);

    void RunFrame();
    /// Cancels every wait, so that the coroutines behind them unwind.
    void CancelWaits();

private:
    struct Wait {
        Helmsa::Scope Scope;
        Helmsa::Scope::Ticket Ticket;
        std::int64_t Frame;
        std::function<bool()> IsDue;
        Helmsa::ControllablePromise<> Done;
    };

    void AdvanceTime();
    void RunFixedSteps();
    void EndDueWaits();

    const Clock& _clock;
    Clock::Duration _lastFrame;
    float _unscaledDeltaTime = 0;
    float _realDeltaTime = 0;
    float _timeScale = 1;
    bool _drawsFrames = false;
    double _gameTime = 0;
    double _fixedTimeOwed = 0;
    std::int64_t _frameCount = 0;
    std::list<Wait> _waits;
};

} // namespace Engine
