/*
 * Counts the time without input and answers a long pause in a game with blinking outlines on some
 * items. The idle service raises the start and the end of a pause, and the hints service listens
 * between StartGame and EndGame. One lifetime bounds the subscriptions of a game, the other a
 * single running hint.
 */
#include "models/hints/hints.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "models/game_field/game_field_model.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr float IdleTimeout = 7;
// For three items the outlines take 3 * 0.15 s to appear and stay for 0.55 s more, so a cycle is
// lit for one second and then dark for seven.
constexpr float HintStep = 0.15f;
constexpr float ShownDuration = 0.55f;
constexpr float DelayBetweenCycles = 7;

class IdleService final : public IIdleService, public Helmsa::Owner {
public:
    explicit IdleService(Engine::World& world) : _input(world.Get<Engine::Input>()) {
        world.GetScheduler().EveryFrame.Add(this, &IdleService::Update);
    }

    void StopIdling() override {
        _timer = 0;
        // Input during ordinary play merely resets the timer. The event goes out just when an idle
        // period had begun.
        if (std::exchange(_isIdling, false))
            IdleStopped();
    }

private:
    void Update(float deltaTime) {
        if (_input.AnythingWentDown())
            return StopIdling();
        _timer += deltaTime;
        // The timer keeps growing after the timeout, and the flag set here keeps later frames from
        // raising the event again.
        if (_timer >= IdleTimeout && !std::exchange(_isIdling, true))
            IdleStarted();
    }

    const Engine::Input& _input;
    float _timer = 0;
    bool _isIdling = false;
};

class IngameHintsService final : public IIngameHintsService, public Helmsa::Owner {
public:
    IngameHintsService(IIdleService& idleService, ITutorialsService& tutorialsService, IGameFieldModel& field,
                       Engine::Scheduler& scheduler)
        : _idleService(idleService), _tutorialsService(tutorialsService), _field(field), _scheduler(scheduler) {}

    bool IsActive() const override { return _isActive; }

    void SetIsActive(bool isActive) override {
        _isActive = isActive;
        if (!isActive)
            StopHint();
    }

    void StartGame() override {
        // Drops the subscriptions of an earlier game, so that a repeated call does not leave two
        // of them.
        _game.End();
        if (!_isActive)
            return;
        _idleService.IdleStarted.Add(_game, this, &IngameHintsService::StartHint);
        _idleService.IdleStopped.Add(_game, this, &IngameHintsService::StopHint);
    }

    void EndGame() override {
        _game.End();
        StopHint();
    }

private:
    void StartHint() {
        StopHint();
        // With fewer than three free places in the stash the player could not take the whole
        // triple.
        const bool tripleFits = _field.StashItemsCount().Value() + TripleSize <= StashSize;
        if (!_isActive || !tripleFits || _tutorialsService.IsTutorialInProgress())
            return;
        _items = _field.GetHighestNonGoalItems(TripleSize);
        if (!_items.empty())
            Blink(_hint, _items);
    }

    void StopHint() {
        // The loop ends before the outlines are hidden, or it could light one again afterwards.
        _hint.End();
        for (const auto& item : std::exchange(_items, {})) {
            // One that has gone into the stash meanwhile must keep the size that it has there.
            item->HideOutline(item->IsLive());
        }
    }

    // The items are taken by value because the loop outlives the call, and StopHint empties the
    // member list while the loop may still be suspended.
    Helmsa::Promise<> Blink(Helmsa::Scope hint, ItemSources items) {
        while (true) {
            for (const auto& item : items) {
                item->ShowOutline(false);
                co_await _scheduler.Delay(hint, HintStep);
            }
            co_await _scheduler.Delay(hint, ShownDuration);
            for (const auto& item : items)
                item->HideOutline(false);
            co_await _scheduler.Delay(hint, DelayBetweenCycles);
        }
    }

    IIdleService& _idleService;
    ITutorialsService& _tutorialsService;
    IGameFieldModel& _field;
    Engine::Scheduler& _scheduler;
    bool _isActive = true;
    ItemSources _items;
    Helmsa::Lifetime _game;
    Helmsa::Lifetime _hint;
};

} // namespace

void InstallHints(Plinthos::Installer& installer) {
    installer.FastBind<IdleService, IIdleService>();
    installer.FastBind<IngameHintsService, IIngameHintsService>();
}

} // namespace Corvantis::Tessary
