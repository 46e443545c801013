/*
 * Runs the disco ball's meter as a small state machine. Matched triples fill the meter while the
 * state is `Available`, and `Update` drains it again between them. At full, `TryCreateDiscoBall`
 * drops a ball and starts the cooldown, after which `Update` makes the meter available anew. A
 * configuration or level change can close or lock the feature through `UpdateState`. `Init` must
 * run first, as it loads the configuration and starts following the level.
 */
#include "models/disco_ball/disco_ball.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/application/updater.h"
#include "engine/scene/random.h"
#include "models/disco_ball/disco_ball_config.h"
#include "models/game/game_model.h"
#include "models/game_field/game_field_model.h"
#include "models/game_field/game_field_service.h"
#include "models/items/special_items.h"
#include "models/items/special_items_loader.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

/// The meter does not drain for so long after a triple.
constexpr float DelayAfterMerged = 0.7f;
// Measured from the highest item, so that the ball starts clear of the heap however tall it is.
constexpr float DropHeightAboveHeap = 8;
/// The shares of the field's width and depth within which a ball drops.
constexpr float DropSpreadX = 0.7f;
constexpr float DropSpreadZ = 0.8f;

class DiscoBallService final : public IDiscoBallModel, public IDiscoBallService, public IUpdater, public Helmsa::Owner {
public:
    DiscoBallService(IDiscoBallConfigSource& source, IGameFieldModel& field, IGameFieldService& gameFieldService,
                     ISpecialItemsService& specialItemsService, ISpecialItemsLoader& specialItemsLoader,
                     ILevelModel& levelModel, IGameTimeCounter& gameTimeCounter, IAnalyticsService& analyticsService,
                     Engine::Random& random)
        : _source(source), _field(field), _gameFieldService(gameFieldService),
          _specialItemsService(specialItemsService), _specialItemsLoader(specialItemsLoader), _levelModel(levelModel),
          _gameTimeCounter(gameTimeCounter), _analyticsService(analyticsService), _random(random) {
        // Filled here so that the list is complete when `Init` registers it.
        _provider.SpecialItemsToLoad = {DiscoBallItemId};
        _source.Changed.Add(this, &DiscoBallService::UpdateState);
        _field.TriplesMatched.Add(this, &DiscoBallService::IncreaseMergeCount);
        // A loss halts the filling, the draining and the cooldown together; going on with the
        // level resumes them where they stood.
        _field.Lose.Add(this, [this] { _isGameStopped = true; });
        _field.ContinueAfterLose.Add(this, [this] { _isGameStopped = false; });
    }

    Helmsa::IBindable<DiscoBallStateType> StateType() const override { return _state; }
    Helmsa::IBindable<float> MergePercent() const override { return _meter; }
    Helmsa::IBindable<float> CooldownProgress() const override { return _cooldownLeft; }
    int UnlockLevel() const override { return _source.Config().UnlockLevel; }
    int TargetsCount() const override { return _source.Config().TargetsCount; }
    float Cooldown() const override { return _source.Config().Cooldown; }

    void Init() override {
        // Loaded before the level is bound, because `UpdateState` reads the configuration.
        _source.Load();
        _specialItemsLoader.RegisterSpecialItemsProvider(_provider);
        _levelModel.CurrentLevel().Bind(this, &DiscoBallService::UpdateState);
    }

    void TryCreateDiscoBall() override {
        // The HUD's bar may arrive at full after the level has ended.
        if (_state.Value() != DiscoBallStateType::Available || _meter.Value() < 1 || !_field.CurrentLevel().Value())
            return;
        CreateDiscoBall();
        // Leaving `Available` is what keeps a second call from dropping another ball on the same
        // full meter.
        _state.SetValue(DiscoBallStateType::Cooldown);
        _meter.SetValue(0);
        _drainDelayLeft = 0;
        _cooldownLeft.SetValue(Cooldown());
        _analyticsService.FireEvent(
            Events::DiscoBallDropped(_levelModel.CurrentLevelNumber(), _gameTimeCounter.TimePassedInSeconds()));
    }

    // Leaves the meter, the state and the cooldown alone and reports no drop. Its use is still
    // reported, as `Activate` serves both kinds of ball.
    void CreateTutorialDiscoBall() override { CreateDiscoBall(); }

    // The state is not touched. If it is `Cooldown`, the zero left here makes the next `Update`
    // end it.
    void ResetProgression() override {
        _meter.SetValue(0);
        _cooldownLeft.SetValue(0);
        _drainDelayLeft = 0;
        _isGameStopped = false;
    }

    void Update(float deltaTime) override {
        if (_isGameStopped)
            return;
        if (_state.Value() == DiscoBallStateType::Cooldown)
            CoolDown(deltaTime);
        else if (_state.Value() == DiscoBallStateType::Available)
            Drain(deltaTime);
    }

private:
    // The order sets the precedence: a feature switched off is `Closed` even below the unlock
    // level. A running cooldown survives a change of level or configuration as long as neither of
    // the first two cases applies.
    void UpdateState() {
        const LevelTuplePtr level = _levelModel.CurrentLevel().Value();
        if (!_source.Config().IsAvailable)
            _state.SetValue(DiscoBallStateType::Closed);
        else if (!level || level->LevelCorrectNumber < UnlockLevel())
            _state.SetValue(DiscoBallStateType::Lock);
        else if (_state.Value() != DiscoBallStateType::Cooldown)
            _state.SetValue(DiscoBallStateType::Available);
    }

    void IncreaseMergeCount() {
        if (_state.Value() != DiscoBallStateType::Available || _isGameStopped)
            return;
        // The sum is not capped: at 0.4 a triple, three quick ones give 1.2, which still counts as
        // full.
        _meter.SetValue(_meter.Value() + _source.Config().MergePercent);
        // Each triple starts the delay afresh; delays do not add up.
        _drainDelayLeft = DelayAfterMerged;
    }

    // The last step may end a little below zero, as when 0.01 is left and the frame takes 0.016.
    // The meter is emptied before the state changes, so that whoever follows the state finds it at
    // 0.
    void CoolDown(float deltaTime) {
        _cooldownLeft.SetValue(_cooldownLeft.Value() - deltaTime);
        if (_cooldownLeft.Value() <= 0) {
            _meter.SetValue(0);
            _state.SetValue(DiscoBallStateType::Available);
        }
    }

    // `LosePercent` is a loss per second. At 0.1, a meter of 0.5 holds through the delay and
    // stands near 0.3 two seconds later. `max` stops it at 0.
    void Drain(float deltaTime) {
        if (_drainDelayLeft > 0)
            _drainDelayLeft -= deltaTime;
        else
            _meter.SetValue(std::max(0.0f, _meter.Value() - _source.Config().LosePercent * deltaTime));
    }

    void CreateDiscoBall() {
        const BorderData borders = _field.Borders();
        // The factors scale the coordinate itself, so they draw the ball towards zero: borders of
        // -5 and 5 give an x from -3.5 to 3.5.
        const glm::vec3 position{DropSpreadX * _random.Range(borders.LeftBorder, borders.RightBorder),
                                 _gameFieldService.GetHighestItemPosition().y + DropHeightAboveHeap,
                                 DropSpreadZ * _random.Range(borders.BottomBorder, borders.TopBorder)};
        // The callback keeps `this`, so the service must outlive any ball that can still be
        // activated.
        _specialItemsService.CreateSpecialItem(
            DiscoBallItemId, false, [this](IItem3dViewModel& ball) { Activate(ball); }, position);
    }

    void Activate(IItem3dViewModel& ball) {
        _analyticsService.FireEvent(
            Events::DiscoBallUsed(_levelModel.CurrentLevelNumber(), _gameTimeCounter.TimePassedInSeconds()));
        // The number of targets is read at use, so a configuration that changes after the drop
        // applies to a ball already lying in the field.
        _gameFieldService.DestroyNonGoalPairedItems(ball, TargetsCount());
    }

    IDiscoBallConfigSource& _source;
    IGameFieldModel& _field;
    IGameFieldService& _gameFieldService;
    ISpecialItemsService& _specialItemsService;
    ISpecialItemsLoader& _specialItemsLoader;
    ILevelModel& _levelModel;
    IGameTimeCounter& _gameTimeCounter;
    IAnalyticsService& _analyticsService;
    Engine::Random& _random;
    SpecialItemsProvider _provider;
    Helmsa::Mutable<DiscoBallStateType> _state{DiscoBallStateType::Closed};
    Helmsa::Mutable<float> _meter;
    Helmsa::Mutable<float> _cooldownLeft;
    // Seconds until draining resumes. It may end slightly below zero, which counts as over.
    float _drainDelayLeft = 0;
    /// From a loss until the level goes on or its HUD closes.
    bool _isGameStopped = false;
};

} // namespace

void InstallDiscoBall(Plinthos::Installer& installer) {
    // Also bound as `IUpdater`, for the calls to `Update` that drive the drain and the cooldown.
    installer.FastBind<DiscoBallService, IDiscoBallModel, IDiscoBallService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
