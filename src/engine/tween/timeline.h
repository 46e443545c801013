// What stands behind a `Tween` handle: a motion or a list of steps, shown at any time that it is asked for.
#pragma once

#include "engine/tween/tween.h"

#include <optional>
#include <vector>

namespace Engine {

/// Every animated value travels as four numbers, whatever its type.
struct Motion {
    std::function<Vec4()> Read;
    /// `progress` is already eased, so it can leave 0..1.
    std::function<void(Vec4 start, float progress)> Write;
};

class Timeline {
public:
    struct Settings {
        std::optional<Ease> Easing;
        float Delay = 0;
        int Loops = 1;
        LoopType Looping = LoopType::Restart;
        bool IsUnscaled = false;
        bool IsPaused = false;
        Helmsa::Scope Tie;
        std::function<void()> OnComplete;
    };

    /// Without a motion it is a sequence. The motion is never touched after `owner` has ended.
    Timeline(Helmsa::Scope owner, float seconds, Motion motion = {});

    Settings Setup;

    void StartFrom(Vec4 value);
    void Insert(float time, std::shared_ptr<Timeline> step);
    /// Makes room at the end, and answers where it begins.
    float Extend(float seconds);
    float LastAppendTime() const { return _lastAppendTime; }

    double Duration() const;
    double Elapsed() const { return _elapsed; }
    bool IsStep() const { return _isStep; }
    bool IsAtEnd() const { return _isAtEnd; }
    bool IsOver() const { return _isOver; }
    bool IsActive() const;

    /// Moves on, and ends when there is nothing left to play.
    void Advance(double seconds);
    void Restart();
    void Complete();
    void End();
    Helmsa::Promise<> Ended();

private:
    struct Step {
        float Time;
        std::shared_ptr<Timeline> Content;
    };

    bool IsEndless() const { return Setup.Loops == Tween::Endless && _loopLength > 0; }
    bool IsYoyoBack(int loop) const { return Setup.Looping == LoopType::Yoyo && loop % 2 == 1; }

    void Seek(double time);
    void EnterLoop(int loop);
    void Show(double position);
    void ShowSteps(double position);

    Helmsa::Scope _owner;
    Motion _motion;
    std::optional<Vec4> _start;
    std::vector<Step> _steps;
    std::optional<Helmsa::ControllablePromise<>> _ended;

    float _loopLength;
    float _lastAppendTime = 0;
    double _elapsed = 0;
    /// Within the present loop; negative before its start.
    double _position = -1;
    int _loop = 0;
    bool _isStep = false;
    bool _isAtEnd = false;
    bool _isOver = false;
};

} // namespace Engine
