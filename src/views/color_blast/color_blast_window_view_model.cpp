// The window's taps, its rewards and its first-visit tutorial.
#include "views/color_blast/color_blast_window_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/localization/localization_model.h"
#include "core/storage/storage_model.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "helmsa/logger.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/color_blast/color_blast_service.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "views/color_blast/color_blast_popups.h"

namespace Corvantis::Tessary {
namespace {

/// Counts the cells opened in all events, of which analytics hears every so many.
constexpr const char* OpenedChunkEventSaveId = "OpenedChunks";
constexpr int OpenedChunkEventTargetValue = 8;
constexpr double TutorialDelay = 0.3;

// The hammer is the first of its row. The hand lies to its left, over the empty wells beside a short row, where it
// hides no other hammer; a full row leaves no room for it there, so it lies over the next hammers.
PointerSide SideOfTheHand(const Engine::Node& hammer) {
    // Both sides of the comparison are in the units of the screen, the hand's height being scaled
    // by the canvas. With a height of 120 and a scale of 1.5 the hand needs 180: a hammer whose
    // left edge is at 200 gets it on the left, one at 90 on the right.
    const Engine::Vec2 screen = hammer.GetWorld().ScreenSize();
    const float hand = PointerHeightOn(screen) * Engine::Canvas::RootOf(hammer)->ScaleFactor();
    return Engine::ScreenRect(hammer).Min.x >= hand ? PointerSide::Left : PointerSide::Right;
}

} // namespace

// The event is taken once, here, and stays the same for the life of the window. It may be null,
// and then no opening is reported.
ColorBlastWindowViewModel::ColorBlastWindowViewModel(IColorBlastService& service, IColorBlastResourceModel& hammers,
                                                     IAnalyticsService& analytics, ILevelModel& levels,
                                                     IStorageModel& storage, ITutorialsService& tutorials,
                                                     ILocalizationModel& localization,
                                                     ITutorialFactory& tutorialFactory, IRewardsService& rewards)
    : _service(service), _hammers(hammers), _analytics(analytics), _levels(levels), _storage(storage),
      _tutorials(tutorials), _localization(localization), _tutorialFactory(tutorialFactory), _rewards(rewards),
      _event(service.MetaEvent()) {
    if (_event)
        analytics.FireEvent(Events::ColorBlastWindowOpened(_event->Steps()));
}

Helmsa::IBindable<int> ColorBlastWindowViewModel::GetResource(ColorBlastColorType color) const {
    return _hammers.GetResource(color);
}

// Finds the greatest level whatever the order of the rewards. It needs an event with at least one
// reward, and GetProgress divides by the result, so that level must not be 0.
int ColorBlastWindowViewModel::LastLevel() const {
    return std::ranges::max_element(_event->Rewards(), {}, &ColorBlastReward::Level)->Level;
}

void ColorBlastWindowViewModel::OpenChunk(ColorBlastPosition position) {
    if (IsRunning())
        FollowUp(_event->TryOpenChunk(position), _event->ChunkAt(position).ColorType);
}

// The event picks the cell; the colour is still needed afterwards, for the popup about missing
// hammers.
void ColorBlastWindowViewModel::OpenRandomChunk(ColorBlastColorType color) {
    if (IsRunning())
        FollowUp(_event->TryOpenRandomChunk(color), color);
}

// Runs after each completed fill of the bar and once on opening. The reward is first taken from
// the event, then granted, then shown, so the chest holds what is already paid. A reward without
// items ends early, with no chest.
Helmsa::Promise<> ColorBlastWindowViewModel::TryGetReward() {
    const ColorBlastReward* reward = IsRunning() ? _event->TryTakeReward() : nullptr;
    if (!reward || reward->Rewards.empty())
        co_return;
    for (const Reward& item : reward->Rewards)
        _rewards.CollectReward(item);
    _analytics.FireEvent(Events::ColorBlastRewardCollected(_event->Steps()));

    // The last entry counts as the greatest here, so this relies on rewards listed by rising
    // level. If that level is 24, a reward taken at 24 opens the Challenge chest, and one taken at
    // 12 the Portal chest.
    const bool isLast = _event->CurrentLevel().Value() >= _event->Rewards().back().Level;
    // The payload keeps its own copy of the rewards, so it does not depend on the event's list
    // while the chest is open.
    const auto chest = std::make_shared<OpenChestPayload>(isLast ? ChestType::Challenge : ChestType::Portal,
                                                          [paid = reward->Rewards] { return paid; });
    co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::OpenChestPopup, chest);

    // Raised only after the wait for the popup, so the view keeps its running look until the chest
    // is gone.
    OnAllJobFinished();
    if (_event->StateType().Value() == ColorBlastEventStateType::Finished)
        _analytics.FireEvent(Events::ColorBlastEventWin(_levels.CurrentLevelNumber(), _event->Id()));
}

void ColorBlastWindowViewModel::ClickHowItWorks() {
    if (IsRunning())
        OpenView(LayerNames::PopupLayer, ViewNames::ColorBlastHowItWorksPopup,
                 std::make_shared<ColorBlastHowItWorksPayload>(true));
    else
        OpenView(LayerNames::ScreenLayer, ViewNames::MainScreen);
}

void ColorBlastWindowViewModel::ClickClose() {
    if (IsRunning())
        _analytics.FireEvent(Events::ColorBlastWindowClosed(_event->Steps()));
    // As the screen, the window gives its place to the main screen; in another layer it merely
    // closes.
    if (ViewManager().GetView(LayerNames::ScreenLayer).get() == this)
        OpenView(LayerNames::ScreenLayer, ViewNames::MainScreen);
    else
        Close();
}

void ColorBlastWindowViewModel::OnOpenedInternal() {
    // The game may have ended between the cell that earned a reward and its chest.
    TryGetReward();
    TryBeginTutorial();
}

Helmsa::Promise<> ColorBlastWindowViewModel::TryBeginTutorial() {
    co_await Delay(TutorialDelay);
    // Tested after the delay and not before it, because the event may have ended in the meantime.
    if (!IsRunning() || !_tutorials.IsCanStartTutorial(ColorBlastFirstVisitTutorial))
        co_return;
    // Without a hammer there is nothing to point at; the tutorial waits for a visit with one.
    if (!_hammerRect)
        co_return Helmsa::Logger::LogError("There is not hammer rect to show tutorial");

    // Marked before it begins, so a tutorial that is broken off halfway counts as passed all the
    // same.
    _tutorials.SetTutorialPassed(ColorBlastFirstVisitTutorial);
    const TutorialMessageData message{.MinAnchor = {0.23f, 0.155f},
                                      .MaxAnchors = {0.77f, 0.25f},
                                      .Message = _localization.GetLocalizedString("TUTORIAL_COLOR_BLAST_FIRST_VISIT"),
                                      .ShowMascot = true};
    const ClickMaskedRectTransformStepData step{
        .Mask = {_hammerRect, 2}, .PointerFrom = SideOfTheHand(*_hammerRect), .Config = {.Message = message}};
    _tutorials.BeginTutorial(_tutorialFactory.CreateTutorial(
        {.Id = ColorBlastFirstVisitTutorial, .EventId = _event->Id(), .Steps = {step}}));
}

// A window that was left open into the next event must not spend that one's hammers.
bool ColorBlastWindowViewModel::IsRunning() const {
    // Compares the objects themselves, so a following event does not match. Without the null test,
    // a window with no event would count as running whenever the service has none either.
    return _event && _event == _service.MetaEvent();
}

void ColorBlastWindowViewModel::FollowUp(ChunkOpening opening, ColorBlastColorType color) {
    if (opening == ChunkOpening::NotEnoughHammers) {
        OpenView(LayerNames::PopupLayer, ViewNames::ColorBlastNotEnoughPopup,
                 std::make_shared<ColorBlastNotEnoughResourcePayload>(color));
    } else if (opening == ChunkOpening::Opened) {
        CountOpenedChunk();
        // The block starts as soon as the cell is opened, ahead of the bar, so no further cell is
        // tapped while a reward is on its way.
        if (_event->CanTakeReward())
            Block();
    }
}

void ColorBlastWindowViewModel::CountOpenedChunk() {
    const int openedBefore = _storage.LoadInt(OpenedChunkEventSaveId);
    // The count from before this opening is tested, so the 1st, 9th and 17th cells are reported.
    if (openedBefore % OpenedChunkEventTargetValue == 0)
        _analytics.FireEvent(Events::ColorBlastTileOpened(_event->Steps()));
    _storage.SaveInt(OpenedChunkEventSaveId, openedBefore + 1);
}

} // namespace Corvantis::Tessary
