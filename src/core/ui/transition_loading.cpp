// The leaf curtain. It hangs above every layer, on a canvas of its own.
#include "core/ui/transition_loading.h"

#include "core/audio/audio_service.h"
#include "engine/clips/animation.h"
#include "engine/scene/templates.h"
#include "helmsa/promise_tool.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using Helmsa::Promise;

/// Plays the curtain's two clips, each up to the event that says it has done its work.
class LeavesTrigger final : public Component {
public:
    // One promise serves both clips, so a second run must not begin before the first has ended.
    // TransitionLoadingService sees to that by waiting for its last process.
    explicit LeavesTrigger(IAudioService& audio) : _audio(audio) {}

    Promise<> StartLoading() { return Run("LeavesTransition3", AudioClipKeys::GrassClose); }
    Promise<> LoadingComplete() { return Run("TransitionBack", AudioClipKeys::GrassOpen); }

private:
    void OnCreated() override {
        // Either event ends the current run. TrySuccess allows for an event that arrives when the
        // promise is already settled.
        for (const char* event : {"LoadingStartCompleted", "LoadingEndCompleted"})
            _animation->On(event, this, [this] { _done.TrySuccess(); });
    }

    Promise<> Run(const char* clip, const char* sound) {
        // The new promise must be in place before the clip starts; otherwise an event raised
        // during Play would settle the old one and this run would go on waiting.
        _done = {};
        _animation->Play(clip);
        _audio.PlayFX(sound);
        return _done;
    }

    IAudioService& _audio;
    Ref<Animation> _animation{this, "animation"};
    Helmsa::ControllablePromise<> _done;
};

class TransitionLoadingService final : public ITransitionLoadingService, public Helmsa::Owner {
public:
    explicit TransitionLoadingService(World& world) : _world(world) {}

    Promise<> StartLoading() override {
        // A loop rather than a single wait: when several callers wait for the same run, the first
        // to resume may start another, and the rest must then wait for that too.
        while (_lastActiveProcess.IsPending())
            co_await Helmsa::Ended(_lastActiveProcess);
        if (!_isHovered)
            co_await (_lastActiveProcess = Hover());
    }

    Promise<> CompleteLoading() override {
        while (_lastActiveProcess.IsPending())
            co_await Helmsa::Ended(_lastActiveProcess);
        if (_isHovered)
            _lastActiveProcess = Unhover();
        // Unhover clears _isHovered at its end, so a flag still set means the opening is running
        // or has failed, and its promise is the one to await. The local copy keeps that promise
        // even if a listener of the event below starts another process.
        const Promise<> opening = _isHovered ? _lastActiveProcess : Helmsa::PromiseTool::GetSuccessful();
        LoadingCompletionStarted();
        co_await opening;
    }

private:
    Promise<> Hover() {
        Leaves().SetActive(true);
        try {
            co_await Leaves().StartLoading();
        } catch (const std::exception&) {
            // A curtain that failed to close is hidden again, and with _isHovered still false the
            // next StartLoading makes a new attempt.
            Leaves().SetActive(false);
            throw;
        }
        _isHovered = true;
    }

    Promise<> Unhover() {
        co_await Leaves().LoadingComplete();
        Leaves().SetActive(false);
        _isHovered = false;
    }

    // Builds the curtain at first use, and again if the handle has become empty.
    LeavesTrigger& Leaves() {
        if (!_leaves)
            _leaves = _world.Get<Templates>().Instantiate("LeafCurtain", _world.Root()).Get<LeavesTrigger>();
        return *_leaves;
    }

    World& _world;
    Handle<LeavesTrigger> _leaves;
    Promise<> _lastActiveProcess;
    /// It changes only when a run succeeds, so a failed one leaves things as they were.
    bool _isHovered = false;
};

} // namespace

void InstallTransitionLoading(Plinthos::Installer& installer) {
    installer.FastBind<TransitionLoadingService, ITransitionLoadingService>();
    installer.InstallComponent<LeavesTrigger>();
}

} // namespace Corvantis::Tessary
