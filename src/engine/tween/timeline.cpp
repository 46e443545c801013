// Playing is seeking: a frame, a loop, a restart and a jump to the end all take the same road.
#include "engine/tween/timeline.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {

// `Show` and `ShowSteps` take any negative position as not yet started.
constexpr double BeforeStart = -1;
/// Times are sums of floats; without this slack, sixty frames could fall a hair short of a second.
constexpr double Slack = 1e-5;

} // namespace

Timeline::Timeline(Helmsa::Scope owner, float seconds, Motion motion)
    : _owner(std::move(owner)), _motion(std::move(motion)), _loopLength(std::max(seconds, 0.0f)) {}

void Timeline::StartFrom(Vec4 value) {
    // With a start value set, `Show` does not read one later.
    _start = value;
    if (_motion.Write)
        _motion.Write(value, 0);
}

void Timeline::Insert(float time, std::shared_ptr<Timeline> step) {
    if (_motion.Write || step->IsStep() || step->IsEndless())
        throw std::logic_error("Only a sequence takes steps, each once and none endless");
    time = std::max(time, 0.0f);
    step->_isStep = true;
    // The step's duration is read here once, so its delay and loops must be set before it is
    // inserted.
    _loopLength = std::max(_loopLength, time + float(step->Duration()));
    // Steps with the same time keep the order in which they were inserted.
    _steps.insert(std::ranges::upper_bound(_steps, time, {}, &Step::Time), {time, std::move(step)});
}

float Timeline::Extend(float seconds) {
    _lastAppendTime = _loopLength;
    _loopLength += std::max(seconds, 0.0f);
    return _lastAppendTime;
}

double Timeline::Duration() const {
    if (IsEndless())
        return std::numeric_limits<double>::infinity();
    // The delay passes once, before the first loop: a delay of 0.5 and three loops of 2 seconds
    // last 6.5.
    return Setup.Delay + double(_loopLength) * std::max(Setup.Loops, 1);
}

bool Timeline::IsActive() const {
    return !_isOver && !_owner.IsEnded() && !Setup.Tie.IsEnded();
}

void Timeline::Advance(double seconds) {
    Seek(_elapsed + seconds);
    // Checked after `Seek`, so an `OnComplete` that calls `Restart` clears `_isAtEnd` and the
    // timeline plays on. Steps are only sought, not advanced, so they can be wound back until
    // their sequence ends.
    if (_isAtEnd || !IsActive())
        End();
}

void Timeline::Restart() {
    Seek(BeforeStart);
    _elapsed = 0;
    Setup.IsPaused = false;
}

void Timeline::Complete() {
    if (!IsEndless())
        Seek(Duration());
    End();
}

void Timeline::End() {
    if (std::exchange(_isOver, true))
        return;
    for (const Step& step : _steps)
        step.Content->End();
    if (_ended)
        _ended->TrySuccess();
}

Helmsa::Promise<> Timeline::Ended() {
    if (!_ended)
        _ended.emplace();
    // Something without length completes at once, without waiting for a frame. A step leaves that
    // to its sequence.
    if (!IsStep() && Duration() <= 0)
        Complete();
    if (_isOver)
        _ended->TrySuccess();
    return *_ended;
}

void Timeline::Seek(double time) {
    const bool reachesEnd = time + Slack >= Duration();
    // A step that stays at its end while the sequence plays on is not shown again, so its
    // `OnComplete` does not repeat.
    if (!IsActive() || (reachesEnd && _isAtEnd))
        return;
    _elapsed = time;
    _isAtEnd = reachesEnd;

    const double played = (reachesEnd ? Duration() : time) - Setup.Delay;
    if (played + Slack < 0) {
        _loop = 0;
        // Before the first showing there is nothing to undo, and `Show` would read the start value
        // while the delay still runs.
        if (_position >= 0)
            Show(BeforeStart);
        return;
    }

    if (_loopLength > 0)
        EnterLoop(reachesEnd ? std::max(Setup.Loops, 1) - 1 : int(played / _loopLength));
    const double position = reachesEnd ? _loopLength : std::max(played - double(_loopLength) * _loop, 0.0);
    Show(IsYoyoBack(_loop) ? _loopLength - position : position);

    if (reachesEnd && IsActive() && Setup.OnComplete)
        Setup.OnComplete();
}

/// A long frame may pass several loops; each is played out, so that no callback is lost.
void Timeline::EnterLoop(int loop) {
    for (; _loop < loop; ++_loop) {
        Show(IsYoyoBack(_loop) ? 0 : _loopLength);
        // Winds the steps back to their start, so that the next loop plays them again.
        if (Setup.Looping == LoopType::Restart)
            Show(BeforeStart);
    }
    _loop = loop;
}

void Timeline::Show(double position) {
    if (!IsActive())
        return;
    const float fraction = position < 0 ? 0.0f : _loopLength > 0 ? float(position / _loopLength) : 1.0f;
    if (_motion.Write) {
        // Read when first shown and then kept, so loops and restarts begin from the same value.
        if (!_start)
            _start = _motion.Read();
        _position = position;
        _motion.Write(*_start, Setup.Easing.value_or(Ease{})(fraction));
    } else {
        // The exact start and end bypass the ease. In between, an ease that dips below zero is
        // held at 0, since a negative position would undo the steps.
        const bool isBent = Setup.Easing && position > 0 && position < _loopLength;
        ShowSteps(isBent ? std::max((*Setup.Easing)(fraction), 0.0f) * _loopLength : position);
    }
}

/// Going back, later steps are undone first, so that each finds the value it started from.
void Timeline::ShowSteps(double position) {
    const bool goesBack = position < std::exchange(_position, position);
    for (size_t done = 0; done < _steps.size() && IsActive(); ++done) {
        // A copy, so the step stays alive if a callback inserts another and the vector moves its
        // contents.
        const Step step = _steps[goesBack ? _steps.size() - 1 - done : done];
        step.Content->Seek(position - step.Time);
    }
}

} // namespace Engine
