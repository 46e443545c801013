// The last stop before a level, where the player picks the boosts to take into it.
#include "core/application/work_priority_queue.h"
#include "core/localization/localization_model.h"
#include "core/ui/fitting/rectangles.h"
#include "core/ui/popups/popup_animation.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "helmsa/mutable.h"
#include "models/difficulty/difficulty.h"
#include "models/game/game_service.h"
#include "models/levels/levels.h"
#include "models/race/race_service.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorial_keys.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/lives/out_of_lives_popup.h"

namespace Corvantis::Tessary {
namespace {

/// In shares of the screen's height.
constexpr float BoostMessageHeight = 0.095f;
// Taken off the window's lower edge before the box is measured downwards, so the box and the popup
// never touch unless the box has to be moved.
constexpr float BoostMessageGap = 0.01f;

// Carries a tap on play through to a level or to the out-of-lives popup, and decides whether a
// boost tutorial may begin. The two meet in _isStartAsked: a tap sets it, and the tutorial check,
// which comes when the entrance animation ends, reads it.
class PlayStartPopupViewModel final : public Plinthos::ViewModel {
public:
    PlayStartPopupViewModel(IGameService& game, ILevelModel& levels, ILocalizationModel& localization,
                            ILevelDifficultyService& difficulty, IRaceService& race, IWorkPriorityQueue& queue,
                            ITutorialsService& tutorials, ITutorialFactory& tutorialFactory)
        : _game(game), _levels(levels), _localization(localization), _difficulty(difficulty), _race(race),
          _queue(queue), _tutorials(tutorials), _tutorialFactory(tutorialFactory) {}

    Helmsa::IBindable<bool> PlayButtonInteractable() const { return _canStart; }
    std::string Header() const { return _localization.Format("START_HEADER", _levels.CurrentLevelNumber()); }

    int Difficulty() const {
        return _levels.CurrentLevel().Value()->GetLevelByGlobalDifficulty(_difficulty.GetGlobalDifficulty()).Difficulty;
    }

    void TryShowRaceStatus(Engine::Node& container) {
        // The state is read once, when the view is set up. A race that begins while the popup is
        // open adds nothing to it.
        if (_race.State().Value() == RaceState::InProcess)
            CreateSubView(ViewNames::RaceStatusPopup, container);
    }

    // The popup has come to rest, but a play tapped before then has had its answer: a level, or a popup over this one.
    // The box lies just under the popup, clear of the boosts and the play button, and the finger points at the boost
    // from the side of the popup that it stands on.
    void TryBeginPregameBoostTutorial(const char* tutorialId, Engine::Node& boostButton, const Engine::Node& window,
                                      const char* messageKey) {
        if (_isStartAsked || !_tutorials.IsCanStartTutorial(tutorialId))
            return;
        // Dividing by the screen size turns pixels into shares. On a screen 2000 high with the
        // window's lower edge at 600, top is 0.3 - 0.01 = 0.29 and the box reaches down to 0.195.
        const Engine::Vec2 screen = window.GetWorld().ScreenSize();
        const float top = Engine::ScreenRect(window).Min.y / screen.y - BoostMessageGap;
        Engine::Vec2 min{0.03f, top - BoostMessageHeight};
        Engine::Vec2 max{0.97f, top};
        // A window whose lower edge is below 0.105 of the height gives a negative min.y, so the
        // corners are corrected here, before the step copies them.
        MoveAnchorsInside(min, max);
        // On a screen 1000 wide, a button at 700 gets the pointer from the right. One at exactly
        // 500 counts as left.
        const bool onTheRight = Engine::ScreenPosition(boostButton).x > screen.x / 2;
        const ClickMaskedRectTransformStepData step{
            .Mask = {boostButton, 2},
            .PointerFrom = onTheRight ? PointerSide::Right : PointerSide::Left,
            .Config = {.Message = TutorialMessageData{min, max, _localization.GetLocalizedString(messageKey), 0, true}},
        };
        _tutorials.BeginTutorial(
            _tutorialFactory.CreateTutorial({.Id = tutorialId, .Layer = TutorialLayer::Popup, .Steps = {step}}));
    }

    Helmsa::Promise<> OnStartClicked() {
        // Set before anything is awaited, so that an entrance animation ending during the start
        // already finds it.
        _isStartAsked = true;
        _canStart.SetValue(false);
        // Runs however the coroutine ends, by a started level, a refusal or an exception, so the
        // button does not stay disabled after an attempt. Until then the disabled button keeps a
        // second tap from starting a second attempt.
        const Helmsa::ScopeExit answered([this] { _canStart.SetValue(true); });
        // The queued lobby work is dropped only if a game can be played. Otherwise the player may
        // still go back to the lobby, and its work is left in place.
        if (_game.CanPlay(true))
            _queue.Clear();
        if (co_await _game.StartGameOnCurrentLevel(true))
            co_return;
        // A sub-view ends with its parent, so the callback can hold on to this.
        CreateSubView(ViewNames::OutOfLivesPopup,
                      std::make_shared<OutOfLivesPopupPayload>(OutOfLivesPopupKeys::HeaderMain, "lobby",
                                                               [this] { OnStartClicked(); }));
    }

private:
    IGameService& _game;
    ILevelModel& _levels;
    ILocalizationModel& _localization;
    ILevelDifficultyService& _difficulty;
    IRaceService& _race;
    IWorkPriorityQueue& _queue;
    ITutorialsService& _tutorials;
    ITutorialFactory& _tutorialFactory;
    Helmsa::Mutable<bool> _canStart{true};
    // Set by the first tap and never cleared, unlike _canStart, which returns to true after each
    // attempt. A refused start therefore still rules out the tutorials for as long as this view
    // model lives.
    bool _isStartAsked = false;
};

class PlayStartPopupView final : public Plinthos::ViewBehaviour<PlayStartPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_play->Clicked, &PlayStartPopupViewModel::OnStartClicked);
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(Model().PlayButtonInteractable(), [this](bool canStart) { _play->SetInteractable(canStart); });
        // The header and the difficulty mark are set once and not bound, so they show the level
        // that was current when the popup opened.
        _header->SetText(Model().Header());
        _mark->SetStyle(std::to_string(Model().Difficulty()));
        Model().TryShowRaceStatus(_window);
        // The tutorial measures the window and the boost button on the screen, so it has to wait
        // until the popup has stopped moving.
        SmartBind(_popupAnimation->AnimationComplete, &PlayStartPopupView::TeachBoosts);
    }

    // The lightning boost is asked about first and so has precedence. Each call makes its own
    // check of whether its tutorial can start.
    void TeachBoosts() {
        Model().TryBeginPregameBoostTutorial(TutorialKeys::PregameBoostLightningTutorial, _lightning, _window,
                                             "PREGAME_BOOST_LIGHTNING_TUTORIAL_MESSAGE");
        Model().TryBeginPregameBoostTutorial(TutorialKeys::PregameBoostTimeTutorial, _clock, _window,
                                             "PREGAME_BOOST_TIME_TUTORIAL_MESSAGE");
    }

    Engine::Ref<Engine::Label> _header{this, "title"};
    Engine::Ref<Engine::Button> _play{this, "play"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<BaseStyle> _mark{this, "difficultyMark"};
    Engine::Ref<Engine::Node> _window{this, "window"};
    Engine::Ref<PopupAnimation> _popupAnimation{this, "popup"};
    Engine::Ref<Engine::Node> _lightning{this, "lightning"};
    Engine::Ref<Engine::Node> _clock{this, "clock"};
};

} // namespace

void InstallPlayStartPopup(Plinthos::Installer& installer) {
    installer.InstallView<PlayStartPopupView>(ViewNames::PlayStartPopup);
}

} // namespace Corvantis::Tessary
