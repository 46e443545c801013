#include "views/chests/feature_progress_indicator.h"

#include "engine/tween/tweens.h"
#include "helmsa/promise_tool.h"
#include "kestrow/rounded_fill.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

/// The bar's ends lie under its frame, so progress runs between these fills.
constexpr float StartProgressFill = 0.062f;
constexpr float EndProgressFill = 0.938f;
constexpr float ProgressDelta = EndProgressFill - StartProgressFill;
/// Fill gained in a second while the bar runs up.
constexpr float ProgressSpeed = 1 / 3.0f;
constexpr float SecondsForWholeBar = ProgressDelta / ProgressSpeed;

float CalcFillProgress(float progress) {
    return StartProgressFill + progress * ProgressDelta;
}

} // namespace

// The values run between the ends of the frame of a bar that reaches under it; ours stops at the frame.
void FeatureProgressIndicator::OnCreated() {
    if (_bar)
        if (auto* fill = _bar->GetNode().GetInChildren<Shared::Kestrow::RoundedFill>())
            fill->ShowBetween(StartProgressFill, EndProgressFill);
}

void FeatureProgressIndicator::Follow(Helmsa::Scope bound, IFeatureProgressIndicatorViewModel& model) {
    ShowProgress(model.PreviousProgress());
    model.NewProgress().Bind(bound, this, &FeatureProgressIndicator::ShowProgress, false);
    _button->Clicked.Add(bound, [&model] { model.OnClick(); });
    // The first look sparkles as the view model comes and again as it goes.
    if (model.FirstDisplay()) {
        _firstDisplay->Play();
        bound.OnEnd([sparkles = Engine::Handle<Engine::Particles>(*_firstDisplay)] {
            if (sparkles)
                sparkles->Play();
        });
    }
    const std::shared_ptr<IFeatureProgressIndicatorViewModel> held(
        dynamic_cast<Plinthos::ViewModel&>(model).shared_from_this(), &model);
    _queue.AddAction(
        [self = Engine::Handle(*this), bound, held] {
            if (bound.IsEnded() || !self || !self->GetNode().IsActiveSelf())
                return Helmsa::PromiseTool::GetSuccessful();
            return UpdateProgress(self, held);
        },
        model.UpdatePriority());
}

// Not the component's own coroutine: its view may be destroyed halfway, which stops the bar but not the rest.
Helmsa::Promise<> FeatureProgressIndicator::UpdateProgress(Engine::Handle<FeatureProgressIndicator> self,
                                                           std::shared_ptr<IFeatureProgressIndicatorViewModel> model) {
    const Helmsa::Promise<> bar = self->RunBarTo(model->NewProgress().Value());
    co_await Helmsa::Ended(model->ShowRewardAnimation());
    co_await Helmsa::Ended(bar);
    model->UpdateSeenProgress();
    co_await model->ActivateIfNeeded();
}

Helmsa::Promise<> FeatureProgressIndicator::RunBarTo(float progress) {
    const float shown = _shown.Value();
    if (shown < progress)
        co_await TweenValue(*this, shown, progress, (progress - shown) * SecondsForWholeBar, [this](float value) {
            ShowProgress(value);
        }).SetEase(Engine::Ease::Linear);
    ShowProgress(progress);
}

void FeatureProgressIndicator::ShowProgress(float progress) {
    _shown.SetValue(progress);
    if (_bar)
        _bar->SetValueNonAnim(CalcFillProgress(progress));
}

void InstallFeatureProgressIndicator(Plinthos::Installer& installer) {
    installer.InstallComponent<FeatureProgressIndicator>();
}

} // namespace Corvantis::Tessary
