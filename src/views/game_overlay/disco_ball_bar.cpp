/*
 * Draws the meter and lets its fill set the moment the ball is made. A rise in the model's percent
 * is tweened into the slider, and the tween's end calls TryCreateDiscoBall. Bind must come first,
 * as it stores the model that the other methods use.
 */
#include "views/game_overlay/disco_ball_bar.h"

#include "engine/tween/tweens.h"
#include "plinthos/installer.h"
#include "views/game_overlay/game_overlay_view_model.h"

namespace Corvantis::Tessary {
namespace {

constexpr float FillDuration = 0.7f;

} // namespace

void DiscoBallBar::Bind(GameOverlayViewModel& model) {
    _model = &model;
    const IDiscoBallModel& discoBall = model.DiscoBall();
    const DiscoBallStateType state = discoBall.StateType().Value();
    if (state == DiscoBallStateType::Closed || state == DiscoBallStateType::Lock)
        return ShowState(state);

    _cooldown->SetMaxValue(discoBall.Cooldown());
    discoBall.CooldownProgress().Bind(this, [this](float seconds) { _cooldown->SetValue(seconds); });
    discoBall.StateType().Bind(this, &DiscoBallBar::ShowState);
    discoBall.MergePercent().Bind(this, &DiscoBallBar::ShowMergePercent);
}

void DiscoBallBar::ShowState(DiscoBallStateType state) {
    using enum DiscoBallStateType;
    SetActive(state != Closed);
    _lock->SetActive(state == Lock);
    _progress->SetActive(state == Available);
    _cooldown->SetActive(state == Cooldown);

    if (state == Lock) {
        _lockText->SetText(_model->DiscoBallLockText());
    } else if (state == Cooldown) {
        _cooldownText->SetText(_model->DiscoBallCooldownText());
        _progress->SetValue(0);
    }
}

void DiscoBallBar::ShowMergePercent(float percent) {
    // The exchange stores the new percent and compares it with the old one. A fall, say from 0.8
    // to 0.1, is shown at once and asks for no ball.
    if (percent < std::exchange(_previousPercent, percent))
        return _progress->SetValue(percent);

    // Two fills must not write to the slider together; the new one starts from the value now
    // shown.
    _fill.Kill();
    _fill = Engine::TweenValue(*this, _progress->Value(), percent, FillDuration,
                               [this](float value) { _progress->SetValue(value); })
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this] { _model->TryCreateDiscoBall(); });
    _flash->StopAnim();
    _flash->PlayAnim(FillDuration);
}

void InstallDiscoBallBar(Plinthos::Installer& installer) {
    installer.InstallComponent<DiscoBallBar>();
}

} // namespace Corvantis::Tessary
