// The state of the level screen, and the places on it that items and tutorials aim at.
#pragma once

#include "core/analytics/events/popup_events.h"
#include "core/config/warnings_config.h"
#include "engine/scene/node.h"
#include "helmsa/mutable.h"
#include "models/game/level_views.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class IApplicationService;
class IAudioService;
class ICameraModel;
class IDiscoBallModel;
class IDiscoBallService;
class IGameBackgroundService;
class IGameFieldModel;
class IGameModel;
class ILocalizationModel;
class ITransitionLoadingService;
class StashView;
struct GameBackgroundItem;

class GameOverlayViewModel final : public Plinthos::ViewModel, public IPregameAnimations {
public:
    /// The view's own nodes, handed over as it binds.
    struct References {
        std::vector<StashView*> StashSlots;
        Engine::Node* GoalItemsContainer = nullptr;
        Engine::Node* DiscoBallIcon = nullptr;
    };

    GameOverlayViewModel(IGameFieldModel& field, IGameModel& game, ILocalizationModel& localization,
                         IWarningsConfigModel& warnings, IApplicationService& application, IAudioService& audio,
                         ICameraModel& camera, ITransitionLoadingService& transition,
                         IDiscoBallService& discoBallService, IDiscoBallModel& discoBall,
                         IGameBackgroundService& backgrounds);

    Helmsa::Event<> PlayClockFreezeAnimation;
    /// Time was added.
    Helmsa::Event<> PlayClockAnimation;
    Helmsa::Event<> GoalCollected;
    Helmsa::Event<> AllGoalsCompleted;
    Helmsa::Event<> LoseGame;
    Helmsa::Event<> ContinueGame;
    /// Carries the signal for the view to call when its entrance is over.
    Helmsa::Event<std::function<void()>> PregameStarted;

    /// 0 while the field has no time.
    Helmsa::IBindable<float> LeftTime() const { return _leftTime; }
    Helmsa::IBindable<std::string> LevelText() const { return _levelText; }
    /// The stash is nearly full.
    Helmsa::IBindable<bool> WarningShown() const { return _warningShown; }
    /// How far behind the canvas the stash row lies, in canvas units.
    Helmsa::IBindable<float> StashFromCameraDistance() const { return _stashFromCameraDistance; }
    Helmsa::IBindable<bool> TimeFrozen() const;
    /// A banner may cover the bottom of the screen.
    Helmsa::IBindable<bool> NeedChangePosition() const;
    Helmsa::IBindable<const GameBackgroundItem*> SelectedBackgroundItem() const;

    const IDiscoBallModel& DiscoBall() const { return _discoBall; }
    std::string DiscoBallCooldownText() const;
    std::string DiscoBallLockText() const;
    void TryCreateDiscoBall();

    void SetReferences(References references) { _references = std::move(references); }
    const std::vector<StashView*>& GetStashObjects() const { return _references.StashSlots; }
    Engine::Node& GetDiscoBallIconTransform() const { return *_references.DiscoBallIcon; }

    /// Does nothing unless the level is being played: nobody may quit under its start, its win or its loss.
    void Pause(OpenType openType);
    void LoadingCompleted();

    void ShowPregameAnimations() override;
    Helmsa::Promise<> WaitEndShowPregameAnimations() override;

private:
    void Initialize() override;
    void OnOpenedInternal() override;
    void OnDestroyInternal() override;

    void OnLevelChanged(std::optional<int> level);
    void OnTimeChanged(std::optional<float> seconds);
    void OnStashItemsCountChanged(int count);
    void OnTimeFrozenChanged(bool isFrozen);
    void OnCameraChanged();
    void OnFocusChanged(bool hasFocus, float secondsBefore);

    IGameFieldModel& _field;
    IGameModel& _game;
    ILocalizationModel& _localization;
    IWarningsConfigModel& _warnings;
    IApplicationService& _application;
    IAudioService& _audio;
    ICameraModel& _camera;
    ITransitionLoadingService& _transition;
    IDiscoBallService& _discoBallService;
    IDiscoBallModel& _discoBall;
    IGameBackgroundService& _backgrounds;

    Helmsa::Mutable<float> _leftTime;
    Helmsa::Mutable<std::string> _levelText;
    Helmsa::Mutable<bool> _warningShown;
    Helmsa::Mutable<float> _stashFromCameraDistance;
    /// The free slots at or below which the warning shows.
    int _stashThreshold = 0;
    bool _isUnderLatestSeconds = false;
    std::optional<float> _previousTime;
    Helmsa::Promise<> _pregameAnimations;
    References _references;
};

} // namespace Corvantis::Tessary
