/*
 * Plays out the three removals as coroutines bound to the level's scope. Lightning and the disco
 * ball first doom their targets, which takes them out of play at once, and then act on them step
 * by step through the sources' commands. The disco ball also holds the countdown and the input
 * until it finishes, while the sweep paces itself by real time.
 */
#include "models/game_field/item_strikes.h"

#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "engine/scene/world.h"
#include "models/disco_ball/disco_ball_timing.h"
#include "models/game_field/game_field_model.h"
#include "models/game_input/game_input.h"
#include "models/item3d/item3d.h"
#include "plinthos/installer.h"

#include <numbers>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

constexpr float LightningStepSeconds = 0.2f;
constexpr float DiscoCircleHeight = 30;
constexpr float SweepSeconds = 1.5f;
constexpr float SweptItemSeconds = 0.05f;

void Doom(const ItemSources& items) {
    for (const auto& item : items)
        item->Doom();
}

// Spreads the points evenly at a fixed height. Of 4, index 0 lies at angle 0, on the positive x
// side, and index 1 a quarter turn on, on the positive z side. The count must not be zero.
glm::vec3 PointOnDiscoCircle(size_t index, size_t count) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(count);
    const float radius = DiscoBallTiming.CircleRadius;
    return {std::cos(angle) * radius, DiscoCircleHeight, std::sin(angle) * radius};
}

class ItemStrikes final : public IItemStrikes, public Helmsa::Owner {
public:
    ItemStrikes(IGameFieldMutableModel& field, IGameInputService& gameInputService, IAudioService& audioService,
                Engine::Scheduler& scheduler, Engine::Random& random)
        : _field(field), _gameInputService(gameInputService), _audioService(audioService), _scheduler(scheduler),
          _random(random) {}

    void StrikeWithLightning(ItemSources targets) override { RunLightning(_field.LevelScope(), std::move(targets)); }

    void DrawIntoDiscoBall(IItem3dViewModel& discoBall, ItemSources targets) override {
        std::erase_if(targets, [](const auto& target) { return !target->GameObject; });
        RunDiscoBall(_field.LevelScope(), &discoBall, std::move(targets));
    }

    Promise<> SweepLeftovers() override {
        const Scope level = _field.LevelScope();
        const ItemSources items = _field.GetLeftoverItems();
        // Due times count from this one start, so a late frame is made up by the next items and
        // delays do not add up. Ten items are 0.15 s apart; 300 are 0.005 s apart, so about three
        // go in a frame of 1/60 s. An empty field ends at once.
        const double start = _scheduler.RealTime();
        for (size_t swept = 0; swept < items.size();) {
            items[swept++]->DestroyInTheEnd(SweptItemSeconds);
            // A wait lasts a frame at least, so in a big heap several items go in each.
            const double due = start + SweepSeconds * static_cast<double>(swept) / static_cast<double>(items.size());
            if (due > _scheduler.RealTime())
                co_await _scheduler.DelayRealtime(level, due - _scheduler.RealTime());
        }
    }

private:
    Promise<> RunLightning(Scope level, ItemSources targets) {
        // Dooming the whole list before the first wait keeps other choices and taps off items
        // whose turn is still to come. For three targets the marks come at about 0, 0.2 and 0.4 s
        // and the destructions at 0.6, 0.8 and 1 s.
        Doom(targets);
        for (const auto& target : targets) {
            target->SetLightningEffect();
            co_await _scheduler.Delay(level, LightningStepSeconds);
        }
        for (const auto& target : targets) {
            target->DestroyByLightning();
            co_await _scheduler.Delay(level, LightningStepSeconds);
        }
    }

    /// The ball lasts as long as the field, and the field closes only after the level has ended.
    Promise<> RunDiscoBall(Scope level, IItem3dViewModel* ball, ItemSources targets) {
        HoldPlay(true);
        // Runs on leaving the coroutine, so play resumes after a normal end and also when the
        // level ends during a wait.
        const Helmsa::ScopeExit resume([&] {
            HoldPlay(false);
            if (level.IsEnded())
                _audioService.StopFX(AudioClipKeys::DiscoballLoop);
        });
        Doom(targets);

        const DiscoBallTimingModel& timing = DiscoBallTiming;
        co_await _scheduler.Delay(level, timing.DiscoBallFlightTime + timing.DiscoBallFlightScaleTime);
        co_await SelectTargets(level, ball, targets);
        co_await _scheduler.Delay(level, timing.DelayAfterAllItemsSelected);

        _audioService.PlayFX(AudioClipKeys::DiscoballClose);
        // Items leave one delay apart without waiting for the flight before. The reaction is timed
        // for the arrival and tied to the life of the ball's node, because the callback keeps a
        // bare pointer to the ball.
        for (const auto& target : targets) {
            target->FlyToDiscoBall(ball->ItemGameObject(), timing);
            _scheduler.After(ball->ItemGameObject()->Life(), timing.ItemsFlyToDiscoBallAnimationTime,
                             [ball] { ball->DiscoBallReactOnItem(); });
            co_await _scheduler.Delay(level, timing.DelayFlyingToDiscoBall);
        }
        ball->ReleaseDiscoBallLightnings();
        ball->DestroyDiscoBall();
    }

    Promise<> SelectTargets(Scope level, IItem3dViewModel* ball, ItemSources targets) {
        auto colors = DiscoBallTiming.LightningColors;
        size_t selected = 0;
        for (const auto& target : targets) {
            // A view may have gone during the waits since the targets were filtered. The counter
            // leaves such a target out, so the unused place falls at the end of the circle.
            if (!target->GameObject)
                continue;
            // No colour comes again before all have been used.
            if (selected % colors.size() == 0)
                _random.Shuffle(colors);
            const Engine::Color color = colors[selected % colors.size()];

            _audioService.PlayFX(AudioClipKeys::DiscoballSelect);
            ball->ActivateDiscoBallChainLightning(target->GameObject, color);
            target->SetItemSelectedByDiscoBall(PointOnDiscoCircle(selected++, targets.size()), color, DiscoBallTiming);
            co_await _scheduler.Delay(level, DiscoBallTiming.LightningDelay);
        }
    }

    void HoldPlay(bool isHeld) {
        _field.SetTimeState(isHeld);
        _gameInputService.SetAreItemsInteractable(!isHeld);
    }

    IGameFieldMutableModel& _field;
    IGameInputService& _gameInputService;
    IAudioService& _audioService;
    Engine::Scheduler& _scheduler;
    Engine::Random& _random;
};

} // namespace

void InstallItemStrikes(Plinthos::Installer& installer) {
    installer.FastBind<ItemStrikes, IItemStrikes>();
}

} // namespace Corvantis::Tessary
