// The view times the chests: it asks for one when its bar has moved.
#include "views/portal/arch_screen_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/portal_events.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/view_management/view_names.h"
#include "helmsa/logger.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/difficulty/difficulty.h"
#include "models/levels/levels.h"
#include "models/portal/portal_service.h"
#include "models/portal/portal_tutorials.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/view_manager.h"
#include "views/portal/not_enough_payload.h"
#include "views/portal/portal_message.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

constexpr float StartTextDelay = 1;
constexpr float EndTextDelay = 3;
constexpr float CompletedTextDelay = 1.4f;
constexpr float AfterRepairDelay = 4.45f;
constexpr float IconHighlightSize = 3;
constexpr float ButtonHighlightSize = 2;
constexpr Engine::Rect InfoBox{{0.03f, 0.155f}, {0.97f, 0.25f}};
constexpr Engine::Rect ClickBox{{0.23f, 0.155f}, {0.77f, 0.25f}};
constexpr Engine::Rect CompletedBox{{0.23f, 0.205f}, {0.77f, 0.27f}};

PortalArchLevel& CurrentArchOf(const IPortalService& portal) {
    if (!portal.CurrentArch())
        throw std::logic_error("The portal has no arch to show.");
    return *portal.CurrentArch();
}

} // namespace

PortalLevelScreenViewModel::PortalLevelScreenViewModel(IPortalService& portal, IPortalResourcesModel& resources,
                                                       ILevelModel& levels, ILevelDifficultyService& difficulty,
                                                       IProceduralAnimationService& flyOuts,
                                                       ILocalizationModel& localization, ITutorialsService& tutorials,
                                                       ITutorialFactory& tutorialFactory, IAnalyticsService& analytics,
                                                       IAudioService& audio)
    : _portal(portal), _resources(resources), _levels(levels), _difficulty(difficulty), _flyOuts(flyOuts),
      _localization(localization), _tutorials(tutorials), _tutorialFactory(tutorialFactory), _analytics(analytics),
      _audio(audio), _arch(CurrentArchOf(portal)) {}

Helmsa::IBindable<int> PortalLevelScreenViewModel::ResourceCount() const {
    return _resources.GetResource(_arch.ResourceId());
}

std::string PortalLevelScreenViewModel::LevelTitle() const {
    return _localization.Format("START_BUTTON_LEVEL", _levels.CurrentLevelNumber());
}

int PortalLevelScreenViewModel::Difficulty() const {
    return _levels.CurrentLevel().Value()->GetLevelByGlobalDifficulty(_difficulty.GetGlobalDifficulty()).Difficulty;
}

int PortalLevelScreenViewModel::ProgressScale() const {
    int last = 0;
    for (const PortalRewardContainer& step : _arch.PortalRewards())
        last = std::max(last, step.Queue());
    return last > 0 ? last : std::max(_arch.GetTotalLevelsCount(), 1);
}

bool PortalLevelScreenViewModel::TryOpen(PortalLevelItem& item) {
    if (_arch.TryCompleteLevel(item))
        return true;
    _analytics.FireEvent(Events::PortalNotEnoughResources(_levels.CurrentLevelNumber(), _arch.Id()));
    OpenView(LayerNames::PopupLayer, ViewNames::PortalNotEnoughPopup,
             std::make_shared<PortalNotEnoughPayload>(_arch.Id(), _arch.ResourceId(), item.ResourcePrice()));
    return false;
}

Promise<> PortalLevelScreenViewModel::TryGetReward() {
    const std::optional<std::vector<Reward>> rewards = _arch.TryGetReward();
    if (!rewards)
        co_return;
    const ChestType chest =
        _arch.CompletedLevels().Value() < ProgressScale() ? ChestType::Portal : ChestType::Challenge;
    _analytics.FireEvent(Events::PortalRewardCollected(_levels.CurrentLevelNumber(), _arch.Id()));
    co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::OpenChestPopup,
                                       std::make_shared<OpenChestPayload>(chest, [rewards] { return *rewards; }));
    if (IsClosing())
        co_return;
    OnAllJobFinished();
    TryBeginEndTutorials();
}

void PortalLevelScreenViewModel::PlayMatch() {
    _analytics.FireEvent(Events::PortalPlayButtonPressed(_arch.Id()));
    _flyOuts.StopAnimation();
    _flyOuts.SetAnimationsGlobalState(StateType::Game);
    OpenView(LayerNames::PopupLayer, ViewNames::PlayStartPopup);
}

Promise<> PortalLevelScreenViewModel::BackToLobby() {
    // The screen stays up while the curtain closes, and must not be left twice.
    _isInteractable.SetValue(false);
    const Helmsa::ScopeExit unblock([this] { _isInteractable.SetValue(true); });

    _portal.SetShowAvailableArch(false);
    _analytics.FireEvent(Events::PortalExit(_levels.CurrentLevelNumber(), _arch.Id()));
    _flyOuts.StopAnimation();
    _flyOuts.SetAnimationsGlobalState(StateType::Main);
    _audio.PlayFX(AudioClipKeys::Transition);
    co_await OpenView(LayerNames::ScreenLayer, ViewNames::MainScreen);
}

void PortalLevelScreenViewModel::OnOpenedInternal() {
    Greet();
}

Promise<> PortalLevelScreenViewModel::Greet() {
    // The holes of a tutorial are measured when it is made, so the screen must have been laid out.
    co_await NextFrame();
    // A chest is still owed when the game ended between a repair and its reward.
    co_await TryGetReward();
    if (IsClosing())
        co_return;
    TryBeginStatueTutorial();
    for (const ArchStory& story : ArchStories)
        TrySay(story.StartId(),
               {.Delay = StartTextDelay, .Message = Message(story.StartKey, StoryBox(PortalMessageBox))});
}

void PortalLevelScreenViewModel::TryBeginStatueTutorial() {
    if (!_tutorials.IsCanStartTutorial(TutorialKeys::PortalLevelTutrial))
        return;
    // The lesson points at a repair that the player can pay for; without one it waits for a later visit.
    if (!_targets.Hammer)
        return Helmsa::Logger::LogError("There is not hammer rect to show tutorial");
    if (!_targets.PlayButton)
        return Helmsa::Logger::LogError("There is not play button rect to show tutorial");
    _tutorials.SetTutorialPassed(TutorialKeys::PortalLevelTutrial);

    const auto self = std::static_pointer_cast<PortalLevelScreenViewModel>(shared_from_this());
    const MaskRectTransformStepData resource{
        .Masks = {{_targets.Resource, IconHighlightSize}},
        .Config = {.TapToContinue = true,
                   .Delay = StartTextDelay,
                   .PreDelayCallback = [self] { self->_isInteractable.SetValue(false); },
                   .PostStepCallback = [self] { self->_isInteractable.SetValue(true); },
                   .Message = Message("TUTORIAL_STATUE_INFO", InfoBox)}};
    const ClickMaskedRectTransformStepData repair{
        .Mask = {_targets.Hammer, ButtonHighlightSize},
        .PointerFrom = PointerSide::Below,
        .Config = {.Message = Message("TUTORIAL_STATUE_BUTTON_CLICK", ClickBox)}};
    const auto report = [&analytics = _analytics,
                         event = Events::PortalTutorialPlayButton(_levels.CurrentLevelNumber(), _arch.Id())] {
        analytics.FireEvent(event);
    };
    // The word lies in the band that the scene leaves free over the play button, clear of the repairs still to make, so
    // the finger points at the button from beside it. The step shows no hint to tap, so its box rises into the hint's
    // room and leaves the hand the more room over the button.
    const ClickMaskedRectTransformStepData play{
        .Mask = {_targets.PlayButton, ButtonHighlightSize},
        .PointerFrom = PointerSide::Right,
        .Config = {.Delay = AfterRepairDelay,
                   .PostStepCallback = report,
                   .Message = Message("TUTORIAL_STATUE_AFTER_FIX", StoryBox(PortalMessageBox, HintOverBox))}};
    _tutorials.BeginTutorial(
        _tutorialFactory.CreateTutorial({.Id = TutorialKeys::PortalLevelTutrial, .Steps = {resource, repair, play}}));
}

void PortalLevelScreenViewModel::TryBeginEndTutorials() {
    TrySay(
        TutorialKeys::PortalLevelCompleted,
        {.Delay = CompletedTextDelay, .Message = Message("TUTORIAL_PORTAL_LEVEL_COMPLETED", StoryBox(CompletedBox))});
    for (const ArchStory& story : ArchStories)
        TrySay(story.EndId(), {.Delay = EndTextDelay, .Message = Message(story.EndKey, StoryBox(PortalMessageBox))});
}

// A word that waits for a tap anywhere says so, as every other step of the portal's that waits so does.
void PortalLevelScreenViewModel::TrySay(std::string tutorialId, TutorialStepConfig step) {
    step.TapToContinue = true;
    if (_tutorials.IsCanStartTutorial(tutorialId))
        _tutorials.BeginTutorial(_tutorialFactory.CreateTutorial(
            {.Id = std::move(tutorialId), .Steps = {MaskRectTransformStepData{.Config = std::move(step)}}}));
}

// A story, or the word that the arch is restored, speaks of the whole scene, so its box lies in the band that the
// scene leaves free over the play button.
Engine::Rect PortalLevelScreenViewModel::StoryBox(Engine::Rect box, float rise) const {
    if (!_targets.PlayButton)
        return box;
    const float bottom =
        Engine::ScreenRect(*_targets.PlayButton).Max.y / _targets.PlayButton->GetWorld().ScreenSize().y + StoryBoxGap +
        rise;
    return {{box.Min.x, bottom}, {box.Max.x, bottom + box.Height()}};
}

TutorialMessageData PortalLevelScreenViewModel::Message(std::string_view key, Engine::Rect box) const {
    return PortalMessage(_localization, key, _targets.Column ? Over(*_targets.Column, box) : box);
}

} // namespace Corvantis::Tessary
