// The overlay that walks through a tutorial's steps.
#include "models/tutorials/tutorial.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/tutorial_events.h"
#include "core/audio/audio_service.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "models/game_field/game_field_model.h"
#include "models/game_input/game_input.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/tutorials/tutorial_elements.h"
#include "views/tutorials/tutorial_shade.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

// Runs a tutorial's steps strictly one after another in a single coroutine, `Begin`, while
// `TutorialView` draws them. `RunStep` sets the input, raises `ShowStep` and waits on the step's
// `Completion`, which a tap, a timer or the message's lifetime can resolve from the view or from
// here. `EndStep` then clears the view and gives the input back before the next step starts.
// `TutorialClosedHandle` tells the outcome: true after the last step, false if the view model is
// destroyed first.
class TutorialViewModel final : public Plinthos::ViewModel {
public:
    TutorialViewModel(std::shared_ptr<Tutorial> tutorial, ITutorialsService& tutorials, IGameFieldModel& field,
                      IGameInputService& gameInput, IAnalyticsService& analytics, Engine::Scheduler& scheduler)
        : _tutorial(std::move(tutorial)), _tutorials(tutorials), _field(field), _gameInput(gameInput),
          _analytics(analytics), _scheduler(scheduler) {}

    Helmsa::Event<const TutorialMessageData&> ShowOutsideStepMessage;
    Helmsa::Event<> CloseOutsideStepMessage;
    /// The view ends the step through its `Completion`.
    Helmsa::Event<const TutorialStep&> ShowStep;
    Helmsa::Event<> ClearCurrentStep;

private:
    void OnOpenedInternal() override {
        // A failure does not resolve `TutorialClosedHandle` here; that is left to
        // `OnDestroyInternal`, which finds it still pending.
        Begin(this).OnFail(this, [this](const std::exception_ptr& error) {
            Helmsa::Logger::LogException(error);
            Close();
        });
    }

    void OnDestroyInternal() override {
        if (!_tutorial->TutorialClosedHandle.IsPending())
            return;
        // The field is freed and the steps' listeners are ended before the handle resolves, so
        // that whoever awaits it does not resume under this tutorial's restrictions.
        ReleaseField();
        for (TutorialStep& step : _tutorial->Steps)
            step.Listening.End();
        _tutorial->TutorialClosedHandle.Success(false);
    }

    Promise<> Begin(Scope alive) {
        if (_tutorial->OutsideStepMessage) {
            // It stands for the whole tutorial rather than for one step, so no mascot speaks it.
            TutorialMessageData outside = *_tutorial->OutsideStepMessage;
            // Changed on a copy, so the tutorial's own data stay as they were given.
            outside.ShowMascot = false;
            ShowOutsideStepMessage(outside);
        }
        for (std::size_t index = 0; index < _tutorial->Steps.size(); ++index) {
            co_await RunStep(alive, _tutorial->Steps[index]);
            EndStep(index);
        }
        // `EndStep` has already given the input back, but a last step with a target item leaves
        // the rest of the field uncollectable until this call.
        ReleaseField();
        // Stored first: whoever awaits the tutorial may ask for it again at once.
        _tutorials.SetTutorialPassed(_tutorial->Id);
        _tutorial->TutorialClosedHandle.TrySuccess(true);
    }

    Promise<> RunStep(Scope alive, TutorialStep& step) {
        const TutorialStepConfig& config = step.Config;
        _wereItemsInteractable = _gameInput.AreItemsInteractable();
        // A step that does not block collection turns interaction on even where it was off before,
        // hence the value saved just above.
        _gameInput.SetAreItemsInteractable(!config.CollectionBlocked);
        if (config.PreDelayCallback)
            config.PreDelayCallback();
        // The input changes before the delay, collectability only after it: until then the setting
        // of the previous step holds.
        if (config.Delay > 0)
            co_await _scheduler.DelayRealtime(alive, config.Delay);

        // The switch for the whole field goes first, so that the target's own flag, set after it,
        // has the last word. Without a target everything becomes collectable.
        _field.SetItemsCollectable(!step.TargetCollectionItem);
        if (step.TargetCollectionItem)
            step.TargetCollectionItem->IsCollectable = true;
        ShowStep(step);
        // With no delay set the comparison is false, so the value is read only where there is one.
        // The timer hangs on `Listening`, which `EndStep` ends if the step passes sooner.
        if (config.AutoCompleteDelay > 0)
            _scheduler.DelayRealtime(step.Listening, *config.AutoCompleteDelay).OnSuccess([&step] {
                step.Completion.TrySuccess();
            });
        co_await step.Completion;
    }

    void EndStep(std::size_t index) {
        TutorialStep& step = _tutorial->Steps[index];
        step.Listening.End();
        // The last step sends no event here: of three steps, the first two report 1 and 2.
        if (index + 1 < _tutorial->Steps.size())
            _analytics.FireEvent(Events::TutorialStepCompleted(_tutorial->Id, _tutorial->EventId, int(index) + 1));
        if (step.Config.CloseOutsideStepMessage)
            CloseOutsideStepMessage();
        ClearCurrentStep();
        // Comes before the callback, so that a callback which switches interaction itself is not
        // overwritten.
        RestoreInput();
        if (step.Config.PostStepCallback)
            step.Config.PostStepCallback();
    }

    void RestoreInput() {
        // The exchange empties the saved value, so a second call does nothing. `ReleaseField` can
        // therefore follow `EndStep` without undoing what a `PostStepCallback` set.
        if (const auto wereInteractable = std::exchange(_wereItemsInteractable, std::nullopt))
            _gameInput.SetAreItemsInteractable(*wereInteractable);
    }

    void ReleaseField() {
        RestoreInput();
        _field.SetItemsCollectable(true);
    }

    std::shared_ptr<Tutorial> _tutorial;
    ITutorialsService& _tutorials;
    IGameFieldModel& _field;
    IGameInputService& _gameInput;
    IAnalyticsService& _analytics;
    Engine::Scheduler& _scheduler;
    /// Set for the length of a step.
    std::optional<bool> _wereItemsInteractable;
};

class TutorialView final : public Plinthos::ViewBehaviour<TutorialViewModel> {
public:
    explicit TutorialView(IAudioService& audio) : _audio(audio) {}

private:
    void OnViewModelSet() override {
        SmartBind(Model().ShowOutsideStepMessage, [this](const auto& message) {
            _outsideStepMessage->Setup(message);
            _outsideStepMessage->Show();
        });
        SmartBind(Model().CloseOutsideStepMessage, [this] { HideElement(*_outsideStepMessage, false); });
        SmartBind(Model().ShowStep, &TutorialView::ShowStep);
        SmartBind(Model().ClearCurrentStep, &TutorialView::ClearStep);
    }

    void OnViewModelClear() override { _step.End(); }

    // The tap through a hole may itself close the overlay. Lingering for a frame lets that tap still pass the step.
    Promise<> Close() override { return NextFrame(); }

    void ShowStep(const TutorialStep& step) {
        _tapToContinue->SetActive(step.Config.TapToContinue);
        if (step.Config.TapToContinue && step.Config.Message)
            PlaceHint(*step.Config.Message);
        // An empty finger is skipped rather than hidden; one already shown stays until
        // `ClearStep`.
        step.Finger.Bind(_step, [this](const std::shared_ptr<const TutorialFinger>& finger) {
            if (!finger)
                return;
            _finger->Setup(*finger);
            _finger->Show();
        });
        // With a power of zero there is no shade and no tap handler, so the step must be completed
        // in another way.
        if (step.HighlightPower > 0) {
            _shade->Show(step.Holes, step.HighlightPower, step.PassesSwipes);
            _shade->Tapped.Add(_step, [completion = step.Completion] { completion.TrySuccess(); });
        }
        if (step.Config.Message)
            ShowMessage(_step, *step.Config.Message, step.Completion);
    }

    // Message and promise are taken by value because the coroutine runs on after `ShowStep` has
    // returned.
    Promise<> ShowMessage(Scope step, TutorialMessageData message, Helmsa::ControllablePromise<> completion) {
        _message->Setup(message);
        co_await _message->Show();
        // The lifetime counts from the end of the box's appearance: with 5, the step passes five
        // seconds after `Show` finishes. With 0 the message never ends the step.
        if (message.LifeTime < 1)
            co_return;
        GetScheduler().After(step, double(message.LifeTime), [completion] { completion.TrySuccess(); });
    }

    // The hint stands over the box on every step, where no button along the foot of the screen can be.
    void PlaceHint(const TutorialMessageData& message) {
        // Both anchors share one point, the middle of the screen's width at the box's top edge, so
        // `_hintRise` alone sets the distance above it.
        const Engine::Vec2 anchor{0.5f, message.MaxAnchors.y};
        _tapToContinue->SetAnchors(anchor, anchor);
        _tapToContinue->SetAnchoredPosition({0, *_hintRise});
    }

    void ClearStep() {
        _step.End();
        // Must be asked before the shade is switched off below, or the click would never sound.
        // Steps without a shade end silently.
        if (_shade->GetNode().IsActiveSelf())
            _audio.PlayFX(AudioClipKeys::ButtonClick);
        _shade->SetActive(false);
        HideElement(*_finger, true);
        HideElement(*_message, true);
        _tapToContinue->SetActive(false);
    }

    template <class Data>
    static void HideElement(OverlayElementComponent<Data>& element, bool immediately) {
        if (element.IsShown())
            element.Hide(immediately);
    }

    IAudioService& _audio;
    Engine::Ref<TutorialShade> _shade{this, "shade"};
    Engine::Ref<PointSelectComponent> _finger{this, "finger"};
    Engine::Ref<MessageAtPointComponent> _message{this, "message"};
    Engine::Ref<MessageAtPointComponent> _outsideStepMessage{this, "outsideMessage"};
    Engine::Ref<Engine::Node> _tapToContinue{this, "tapToContinue"};
    /// From the box's upper edge to the middle of the hint.
    Engine::Param<float> _hintRise{this, "hintRise"};
    // Holds the current step's finger binding, tap handler and message timer. `ClearStep` ends it,
    // and the next step uses it again.
    Helmsa::Lifetime _step;
};

} // namespace

void InstallTutorialView(Plinthos::Installer& installer) {
    installer.InstallView<TutorialView>(TutorialViewName);
    installer.InstallComponent<TutorialShade>();
    installer.InstallComponent<PointSelectComponent>();
    installer.InstallComponent<MessageAtPointComponent>();
}

} // namespace Corvantis::Tessary
