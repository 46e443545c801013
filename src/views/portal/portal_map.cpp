// The main screen's page of arches, stacked upward, one in focus at a time. The one in focus is the current arch.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/portal_events.h"
#include "core/application/work_priority_queue.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/ui/transition_loading.h"
#include "core/view_management/view_names.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "helmsa/mutable.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/portal/portal_service.h"
#include "models/portal/portal_tutorials.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/main_screen/main_screen_pages.h"
#include "views/portal/arch_card.h"
#include "views/portal/portal_message.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Steps = std::vector<TutorialStepData>;
/// Made when the tutorial's turn comes, so that they measure the screen as it is then.
using MakeSteps = std::function<Steps()>;
/// Once a tutorial of the map has ended, the lobby may take the screen back if it has not had its say.
enum class Afterwards { YieldToLobby, StayOnTheMap };

/// In card heights.
constexpr float IslandsSpacingFactor = 1.2f;
constexpr float ButtonHighlightSize = 2.5f;
/// As tall as the others, which hold two lines.
constexpr Engine::Rect CanOpenMessageBox{{0.02f, 0.14f},
                                         {0.92f, 0.14f + PortalMessageBox.Max.y - PortalMessageBox.Min.y}};
constexpr Engine::Rect SwipeMessageBox{{0.02f, 0.06f}, {0.97f, 0.16f}};
constexpr Engine::Vec2 SwipeDownFrom{0.5f, 0.65f};
/// Between the bar of tabs and a box that lies along it, in screen heights.
constexpr float TabBarGap = 0.01f;
/// The swipe up starts over the card in focus, at this many times its height above the foot of the screen.
constexpr float SwipeUpRise = 1.2f;

class PortalViewModel final : public Plinthos::ViewModel {
public:
    PortalViewModel(IPortalService& portal, IPortalResourcesModel& resources, IProceduralAnimationService& flyOuts,
                    ITutorialsService& tutorials, ITutorialFactory& tutorialFactory, ILocalizationModel& localization,
                    ITransitionLoadingService& transition, IAnalyticsService& analytics, ILevelModel& levels,
                    IAudioService& audio, IWorkPriorityQueue& queue, Plinthos::IViewManager& views)
        : _portal(portal), _resources(resources), _flyOuts(flyOuts), _tutorials(tutorials),
          _tutorialFactory(tutorialFactory), _localization(localization), _transition(transition),
          _analytics(analytics), _levels(levels), _audio(audio), _queue(queue), _views(views) {}

    const IPortalService& Portal() const { return _portal; }
    Helmsa::IBindable<int> ResourceCount() const { return _resources.GetResource(_portal.CurrentArch()->ResourceId()); }

    void SetCurrentArch(PortalArchLevel& arch) {
        _portal.SetCurrentArch(arch);
        QueueTutorial(TutorialKeys::PortalArchClosed, [this] {
            const Engine::Node& card = *_archTransform;
            const Engine::Vec2 point = Engine::ScreenPosition(card);
            const Engine::Vec2 from = Engine::Vec2{point.x, point.y * SwipeUpRise} / card.GetWorld().ScreenSize();
            return Steps{Swipe(from, PointSelectAnimationType::SlideUp, "TUTORIAL_PORTAL_ARCH_CLOSED")};
        });
    }

    /// The card in focus, which the tutorial of a closed arch points at once `isMoving` turns false.
    void SetArchTransform(Engine::Node& card, Helmsa::IBindable<bool> isMoving) {
        _archTransform = card;
        _isMoving = std::move(isMoving);
    }

    void ScrollTo(PortalArchLevel& arch) {
        if (&arch != _portal.CurrentArch())
            _audio.PlayFX(AudioClipKeys::SwipePortals);
        SetCurrentArch(arch);
    }

    /// `page` is the map's own, which a tutorial brings to the front.
    void SetLoadingFinished(Engine::Node& page) {
        _page = page;
        // It points on to the next arch, so the player stays on the map after it.
        QueueTutorial(
            TutorialKeys::PortalArchCompleted,
            [this] {
                return Steps{
                    Swipe(SwipeDownFrom, PointSelectAnimationType::SlideDown, "TUTORIAL_PORTAL_ARCH_COMPLETED")};
            },
            Afterwards::StayOnTheMap);
        _transition.LoadingCompletionStarted.Add(this, &PortalViewModel::TryStartTutorials);
    }

    Promise<> ClickOnArch() {
        if (std::exchange(_isEntering, true))
            co_return;
        const Helmsa::ScopeExit done([this] { _isEntering = false; });
        _analytics.FireEvent(Events::PortalEntered(_levels.CurrentLevelNumber(), _portal.CurrentArch()->Id()));
        _audio.PlayFX(AudioClipKeys::Transition);
        _flyOuts.StopAnimation();
        _flyOuts.SetAnimationsGlobalState(StateType::Portal);
        _queue.Clear();
        co_await _portal.OpenPortal();
    }

    bool IsEntering() const { return _isEntering; }
    bool IsPopupOpen() const { return _views.GetView(LayerNames::PopupLayer) != nullptr; }

private:
    void OnDestroyInternal() override {
        if (_tutorials.IsCanStartTutorial(TutorialKeys::FirstLookPortal))
            _tutorials.SetTutorialPassed(TutorialKeys::FirstLookPortal);
    }

    void TryStartTutorials() {
        _transition.LoadingCompletionStarted.Remove(this, &PortalViewModel::TryStartTutorials);
        // Both point at the arch's button, which a tap beside it must leave at hand.
        QueueTutorial(
            TutorialKeys::FirstLookPortal,
            [this] {
                const MaskRectTransformStepData welcome{
                    .Config = {.TapToContinue = true,
                               .Message = Message("TUTORIAL_PORTAL_FIRST_LOOK", PortalMessageBox)}};
                return Steps{welcome, PointAtButton("TUTORIAL_PORTAL_BUTTON", PortalMessageBox)};
            },
            Afterwards::StayOnTheMap);
        QueueTutorial(
            TutorialKeys::PortalItemCountCanOpen,
            [this] { return Steps{PointAtButton("TUTORIAL_PORTAL_ITEMS_CAN_OPEN", CanOpenMessageBox)}; },
            Afterwards::StayOnTheMap);
    }

    TutorialStepData PointAtButton(std::string_view key, Engine::Rect box) const {
        return ClickMaskedViewStepData{.Container = ContainerType::Portal,
                                       .HighlightSizeMultiplier = ButtonHighlightSize,
                                       .PointerFrom = PointerSide::Above,
                                       .Config = {.Message = Message(key, box)}};
    }

    TutorialStepData Swipe(Engine::Vec2 from, PointSelectAnimationType way, std::string_view key) const {
        return ClickMaskedPositionStepData{
            .PointerPosition = from, .PointerAnimationType = way, .Config = {.Message = Message(key, SwipeMessageBox)}};
    }

    /// Over the card in focus, as wide as it at most, and raised clear of the bar of tabs where it would hide it. The
    /// tab of the map stands higher than the bar.
    TutorialMessageData Message(std::string_view key, Engine::Rect box) const {
        Engine::Node& tabs = Pages().TabBar();
        const float lowest = Engine::DrawnBounds(tabs).Max.y / tabs.GetWorld().ScreenSize().y + TabBarGap;
        const float rise = std::max(0.0f, lowest - box.Min.y);
        box.Min.y += rise;
        box.Max.y += rise;
        return PortalMessage(_localization, key, Over(*_archTransform, box));
    }

    void QueueTutorial(const char* id, MakeSteps steps, Afterwards afterwards = Afterwards::YieldToLobby) {
        const auto self = std::static_pointer_cast<PortalViewModel>(shared_from_this());
        _queue.AddAction([=] { return self->TryBeginTutorial(id, steps, afterwards); }, Priorities::Default);
    }

    Promise<> TryBeginTutorial(const char* id, MakeSteps steps, Afterwards afterwards) {
        if (IsDestroyed() || !_tutorials.IsCanStartTutorial(id))
            co_return;
        co_await Pages().ShowPage(*_page);
        co_await NextFrame();
        // A card still on its way would put the finger where it passed.
        while (_isMoving.Value())
            co_await NextFrame();
        if (IsClosing())
            co_return;
        co_await _tutorials.BeginTutorial(_tutorialFactory.CreateTutorial({.Id = id, .Steps = steps()}));
        if (afterwards == Afterwards::YieldToLobby && !_isEntering && !IsClosing())
            co_await Pages().YieldToLobby();
    }

    IMainScreenPages& Pages() const { return *_page->GetInParents<IMainScreenPages>(); }

    IPortalService& _portal;
    IPortalResourcesModel& _resources;
    IProceduralAnimationService& _flyOuts;
    ITutorialsService& _tutorials;
    ITutorialFactory& _tutorialFactory;
    ILocalizationModel& _localization;
    ITransitionLoadingService& _transition;
    IAnalyticsService& _analytics;
    ILevelModel& _levels;
    IAudioService& _audio;
    IWorkPriorityQueue& _queue;
    Plinthos::IViewManager& _views;

    Engine::Handle<Engine::Node> _page;
    Engine::Handle<Engine::Node> _archTransform;
    Helmsa::IBindable<bool> _isMoving = Helmsa::Mutable<bool>(false);
    bool _isEntering = false;
};

class PortalView final : public Plinthos::ViewBehaviour<PortalViewModel> {
    void OnViewModelSet() override {
        PortalArchLevel* available = Model().Portal().GetAvailableArch();
        if (!available)
            return;
        Model().SetCurrentArch(*available);

        std::vector<Engine::Handle<Engine::Node>> pages;
        int focused = 0;
        for (const auto& arch : Model().Portal().PortalArchLevels()) {
            if (arch.get() == available)
                focused = static_cast<int>(pages.size());
            pages.emplace_back(CreateArch(*arch).GetNode());
        }
        Model().SetArchTransform(_cards.front()->GetNode(), _isMoving);
        SmartBind(_scroller->ScrollFinished, [this](int index) {
            _isMoving.SetValue(false);
            _cards.at(index)->ControlButtonOnScroll(true);
        });
        _scroller->Init(std::move(pages), focused, [this](int index) { OnScroll(index); });
        Model().SetLoadingFinished(GetNode());
    }

    PortalArchView& CreateArch(PortalArchLevel& arch) {
        Engine::Node& node = GetWorld().Get<Engine::Templates>().Instantiate(arch.ArchId(), _container);
        const float below = _cards.empty() ? 0 : _cards.back()->GetNode().AnchoredPosition().y;
        node.SetAnchoredPosition({0, _cards.empty() ? 0 : below + node.Size().y * IslandsSpacingFactor});

        PortalArchView& card = *_cards.emplace_back(node.Get<PortalArchView>());
        card.Init(arch, _scroller, [this] { return HasViewModel() && Model().IsPopupOpen(); });
        SmartBind(card.OnClick, &PortalView::Enter);
        return card;
    }

    void OnScroll(int index) {
        Model().ScrollTo(_cards.at(index)->Arch());
        _isMoving.SetValue(true);
        Model().SetArchTransform(_cards.at(index)->GetNode(), _isMoving);
        for (PortalArchView* card : _cards)
            card->ControlButtonOnScroll(false);
        _resourceCount->SetText(std::to_string(Model().ResourceCount().Value()));
        _below->SetActive(index > 0);
        _above->SetActive(index + 1 < std::ssize(_cards));
    }

    // A swipe behind the closing curtain would change the arch that is being entered.
    Promise<> Enter() {
        _scroller->SetInteractiveState(false);
        co_await Helmsa::Ended(Model().ClickOnArch());
        _scroller->SetInteractiveState(!Model().IsEntering());
    }

    Engine::Ref<CustomScroller> _scroller{this, "scroller"};
    Engine::Ref<Engine::Node> _container{this, "container"};
    Engine::Ref<Engine::Label> _resourceCount{this, "resources"};
    Engine::Ref<Engine::Node> _above{this, "above"};
    Engine::Ref<Engine::Node> _below{this, "below"};
    std::vector<PortalArchView*> _cards;
    /// From the start of a scroll until its card comes to rest.
    Helmsa::Mutable<bool> _isMoving;
};

} // namespace

void InstallPortalMap(Plinthos::Installer& installer) {
    installer.InstallComponent<PortalArchView>();
    installer.InstallView<PortalView>();
}

} // namespace Corvantis::Tessary
