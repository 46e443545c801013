#include "views/chests/feature_progress_indicator.h"

#include "engine/tween/tweens.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr float SecondsForWholeBar = 2.628f;

} // namespace

void FeatureProgressIndicator::Follow(Helmsa::Scope bound, IFeatureProgressIndicatorViewModel& model) {
    ShowProgress(model.PreviousProgress());
    model.NewProgress().Bind(bound, this, &FeatureProgressIndicator::ShowProgress, false);
    _button->Clicked.Add(bound, [&model] { model.OnClick(); });
    if (model.FirstDisplay())
        _firstDisplay->Play();
    _queue.AddAction([self = Engine::Handle(*this), bound, &model] { return self->UpdateProgress(bound, &model); },
                     model.UpdatePriority());
}

Helmsa::Promise<> FeatureProgressIndicator::UpdateProgress(Helmsa::Scope bound,
                                                           IFeatureProgressIndicatorViewModel* model) {
    if (bound.IsEnded() || !GetNode().IsActiveSelf())
        co_return;
    const Helmsa::Promise<> bar = RunBarTo(model->NewProgress().Value());
    co_await Helmsa::Ended(model->ShowRewardAnimation());
    co_await bar;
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
        _bar->SetValueNonAnim(progress);
}

void InstallFeatureProgressIndicator(Plinthos::Installer& installer) {
    installer.InstallComponent<FeatureProgressIndicator>();
}

} // namespace Corvantis::Tessary
