// The handle forwards to its timeline for as long as that is active.
#include "engine/tween/tween.h"

#include "engine/tween/timeline.h"
#include "helmsa/promise_tool.h"

namespace Engine {
namespace {

// A callback is a step of no length whose completion runs the action. It is not handed to
// `Tweener` and its scope is empty, so the sequence that takes it in is what keeps it and moves
// it.
std::shared_ptr<Timeline> Callback(std::function<void()> action) {
    auto step = std::make_shared<Timeline>(Helmsa::Scope{}, 0);
    step->Setup.OnComplete = std::move(action);
    return step;
}

} // namespace

// The setters and commands below go through here. The locked pointer keeps the timeline alive
// while `change` runs, even if that ends the tween, and a dead or empty handle skips `change`
// altogether. Returning the same handle lets calls be chained in either case.
Tween Tween::Change(auto&& change) const {
    if (const auto timeline = _timeline.lock(); timeline && timeline->IsActive())
        change(*timeline);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return Change([&](Timeline& timeline) { timeline.Setup.Easing = std::move(ease); });
}

Tween Tween::SetDelay(float seconds) const {
    // A negative delay counts as none: -0.5 is stored as 0.
    return Change([&](Timeline& timeline) { timeline.Setup.Delay = std::max(seconds, 0.0f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Change([&](Timeline& timeline) {
        timeline.Setup.Loops = count;
        timeline.Setup.Looping = type;
    });
}

Tween Tween::SetUnscaled() const {
    return Change([](Timeline& timeline) { timeline.Setup.IsUnscaled = true; });
}

Tween Tween::TiedTo(Helmsa::Scope scope) const {
    return Change([&](Timeline& timeline) { timeline.Setup.Tie = std::move(scope); });
}

Tween Tween::From(Vec3 value) const {
    // The fourth number is 1 because `ColorTo` takes its start alpha from there; tweens of a
    // single number read only the first.
    return Change([&](Timeline& timeline) { timeline.StartFrom({value, 1}); });
}

Tween Tween::OnComplete(std::function<void()> action) const {
    return Change([&](Timeline& timeline) { timeline.Setup.OnComplete = std::move(action); });
}

Tween Tween::Append(const Tween& step) const {
    return Change([&](Timeline& timeline) { Insert(timeline.Extend(0), step); });
}

Tween Tween::Join(const Tween& step) const {
    return Change([&](Timeline& timeline) { Insert(timeline.LastAppendTime(), step); });
}

Tween Tween::Insert(float time, const Tween& step) const {
    return Change([&](Timeline& timeline) {
        // `Tweener` drops a timeline from its list once that has become a step, so the sequence
        // must be given an owning pointer. An empty `step` is passed over.
        if (auto content = step._timeline.lock())
            timeline.Insert(time, std::move(content));
    });
}

Tween Tween::AppendInterval(float seconds) const {
    return Change([&](Timeline& timeline) { timeline.Extend(seconds); });
}

Tween Tween::AppendCallback(std::function<void()> action) const {
    return Change([&](Timeline& timeline) { timeline.Insert(timeline.Extend(0), Callback(std::move(action))); });
}

Tween Tween::InsertCallback(float time, std::function<void()> action) const {
    return Change([&](Timeline& timeline) { timeline.Insert(time, Callback(std::move(action))); });
}

bool Tween::IsActive() const {
    const auto timeline = _timeline.lock();
    // A timeline that stands at its end is over for the caller, even while it still counts as
    // active itself and `Change` can reach it.
    return timeline && timeline->IsActive() && !timeline->IsAtEnd();
}

float Tween::Duration() const {
    const auto timeline = _timeline.lock();
    return timeline ? float(timeline->Duration()) : 0;
}

float Tween::Elapsed() const {
    return IsActive() ? float(_timeline.lock()->Elapsed()) : 0;
}

void Tween::Pause() const {
    Change([](Timeline& timeline) { timeline.Setup.IsPaused = true; });
}

void Tween::Resume() const {
    Change([](Timeline& timeline) { timeline.Setup.IsPaused = false; });
}

void Tween::Restart() const {
    Change([](Timeline& timeline) { timeline.Restart(); });
}

void Tween::Kill() const {
    Change([](Timeline& timeline) { timeline.End(); });
}

void Tween::Complete() const {
    Change([](Timeline& timeline) { timeline.Complete(); });
}

Helmsa::Promise<> Tween::Ended() const {
    const auto timeline = _timeline.lock();
    // With the timeline gone there is nothing left to wait for, so awaiting an empty handle goes
    // on at once.
    return timeline ? timeline->Ended() : Helmsa::PromiseTool::GetSuccessful();
}

} // namespace Engine
