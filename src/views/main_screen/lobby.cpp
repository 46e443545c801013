// The glade: the main screen's page from which a level is started.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "core/application/work_priority_queue.h"
#include "core/camera/camera_service.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "models/difficulty/difficulty.h"
#include "models/levels/levels.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

class LobbyViewModel final : public Plinthos::ViewModel {
public:
    LobbyViewModel(ILevelModel& levels, ICameraService& camera, ILevelDifficultyService& difficulty,
                   IWorkPriorityQueue& queue, IAnalyticsService& analytics, IProceduralAnimationService& flyOuts)
        : _levels(levels), _camera(camera), _difficulty(difficulty), _queue(queue), _analytics(analytics),
          _flyOuts(flyOuts) {}

    /// The number on the play button, which the label keeps with its key so that it follows a change of language.
    Helmsa::IBindable<int> ShownLevel() const {
        return _levels.CurrentLevel().ConvertTo([](const LevelTuplePtr& level) { return level->LevelCorrectNumber; });
    }

    int Difficulty() const {
        return _levels.CurrentLevel().Value()->GetLevelByGlobalDifficulty(_difficulty.GetGlobalDifficulty()).Difficulty;
    }

    void OnPlayClicked() {
        _flyOuts.StopAnimation();
        _flyOuts.SetAnimationsGlobalState(StateType::Game);
        _analytics.FireEvent(Events::PlayPressed());
        OpenView(LayerNames::PopupLayer, ViewNames::PlayStartPopup);
    }

    void OnSettingsClicked() {
        _analytics.FireEvent(Events::SettingsPressed());
        OpenView(LayerNames::PopupLayer, ViewNames::Settings);
    }

private:
    // Work left from an earlier main screen goes here, so every view that queues work must be nested in the lobby.
    void Initialize() override {
        _camera.CreateTemporalCameraIfNeeded();
        _queue.Clear();
    }

    ILevelModel& _levels;
    ICameraService& _camera;
    ILevelDifficultyService& _difficulty;
    IWorkPriorityQueue& _queue;
    IAnalyticsService& _analytics;
    IProceduralAnimationService& _flyOuts;
};

class LobbyView final : public Plinthos::ViewBehaviour<LobbyViewModel> {
    void OnViewModelSet() override {
        SmartBind(_play->Clicked, &LobbyViewModel::OnPlayClicked);
        SmartBind(_settings->Clicked, &LobbyViewModel::OnSettingsClicked);
        SmartBind(Model().ShownLevel(),
                  [this](int level) { _levelTitle->SetKey("START_BUTTON_LEVEL", {std::to_string(level)}); });
        _look->SetStyle(std::to_string(Model().Difficulty()));
    }

    Engine::Ref<Engine::Label> _levelTitle{this, "levelTitle"};
    Engine::Ref<Engine::Button> _play{this, "play"};
    Engine::Ref<Engine::Button> _settings{this, "settings"};
    Engine::Ref<StyleSetter> _look{this, "difficultyLook"};
};

} // namespace

void InstallLobby(Plinthos::Installer& installer) {
    installer.InstallView<LobbyView>();
}

} // namespace Corvantis::Tessary
