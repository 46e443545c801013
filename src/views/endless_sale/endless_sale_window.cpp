// The sale's window: a queue of cards that moves up after each claim. The two layouts differ only in their templates.
#include "core/analytics/analytics_service.h"
#include "core/localization/localization_model.h"
#include "core/view_management/view_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "kestrow/timer_labels.h"
#include "models/endless_sale/endless_sale_service.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/endless_sale/offer_claim.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using Engine::Node;
using Helmsa::Promise;

// Added for each place in the queue, so that the cards set off one after another from the head.
constexpr float DelayStep = 0.2f;
constexpr Engine::Vec2 TutorialPointerOffset{0, -0.065f};
/// The finger's angle when it points left, its hand to the right of its tip.
constexpr float FromTheRight = 90;
constexpr Engine::Vec2 TutorialMessageMin{0.028f, 0.125f};
constexpr Engine::Vec2 TutorialMessageMax{0.97f, 0.22f};
constexpr float PaidRewardTutorialSeconds = 2;

/// Where the cards stand. The slots only give positions: the cards are children of `Cards`.
struct QueueLayout {
    // The nodes belong to the view. This struct merely points at them.
    Node* Cards = nullptr;
    /// The head of the queue first.
    std::vector<Node*> Slots;
    /// The shape of a card's hole in a tutorial.
    Engine::SpritePtr TutorialMask;
};

// Keeps _cards and the layout's slots in step: the card at index n stands in slot n, and the front
// one is the one to claim. SetupRewardsLayout must be called before the window opens, because
// opening fills the slots.
class EndlessSaleWindowViewModel final : public Plinthos::ViewModel {
public:
    EndlessSaleWindowViewModel(std::shared_ptr<EndlessSaleWindowPayload> payload, IEndlessSaleService& service,
                               IOfferClaims& claims, IProceduralAnimationService& flyOuts, IAnalyticsService& analytics,
                               ITutorialsService& tutorials, ITutorialFactory& tutorialFactory,
                               ILocalizationModel& localization)
        : _service(service), _claims(claims), _flyOuts(flyOuts), _analytics(analytics), _tutorials(tutorials),
          _tutorialFactory(tutorialFactory), _localization(localization), _sale(service.MetaEvent()),
          _isAutoOpen(payload->IsAutoOpen) {}

    /// The sale that the window opened on. Null when it ended behind the curtain.
    const EndlessSaleModel* Sale() const { return _sale.get(); }
    Helmsa::IBindable<bool> InputLocked() const { return _inputLocked; }
    void SetupRewardsLayout(QueueLayout layout) { _layout = std::move(layout); }

    Promise<> ClickClose() {
        // The first tap ends the lifetime, so further taps during the closing do nothing and the
        // close is reported once.
        if (_whileOpen.IsEnded())
            co_return;
        _open.End();
        _inputLocked.SetValue(true);
        // The service is asked again, because the sale that the window opened on may have ended
        // meanwhile. With none running, the close is not reported.
        if (const auto sale = _service.MetaEvent())
            _analytics.FireEvent(
                Events::EndlessSaleScreenClosed(sale->Reported(), _service.IsFirstClaimableRewardFree(), _isAutoOpen));
        _flyOuts.StopAnimation();
        _flyOuts.SetAnimationsGlobalState(StateType::Main);
        // If the window is itself the view of the screen layer, closing it would leave that layer
        // empty, so the main screen is opened there instead. Anywhere else it simply closes.
        if (ViewManager().GetView(LayerNames::ScreenLayer).get() == this)
            co_await OpenView(LayerNames::ScreenLayer, ViewNames::MainScreen);
        else
            co_await Close();
    }

private:
    void OnOpenedInternal() override {
        // Without a running sale the window stays empty: no cards, no claim on purchase handling,
        // no report and no tutorial.
        if (!IsSaleRunning())
            return;
        _sale->CountShownFromLobby();
        // Comes before the tutorials, which do not begin without cards and take their places from
        // them.
        SetRewardsQueue();
        _service.SetPurchaseHandlingByWindow(true);
        _analytics.FireEvent(
            Events::EndlessSaleScreenOpened(_sale->Reported(), _service.IsFirstClaimableRewardFree(), _isAutoOpen));
        TryBeginFirstVisitTutorial();
        TryBeginFirstPaidRewardTutorial();
    }

    void OnCloseStartedInternal() override { LetGo(); }
    void OnDestroyInternal() override { LetGo(); }

    // Runs when closing starts and again on destruction, which also covers a window destroyed
    // without being closed. Both calls may be repeated, also after ClickClose has ended the
    // lifetime.
    void LetGo() {
        _open.End();
        _service.SetPurchaseHandlingByWindow(false);
    }

    // Compares the objects, so a new sale that has taken the old one's place does not count as
    // this one still running.
    bool IsSaleRunning() const { return _sale && _sale == _service.MetaEvent(); }

    void SetRewardsQueue() {
        for (const SaleOfferPtr& offer : _service.GetRewardsToDisplay(true, _isAutoOpen)) {
            // More offers than slots stops the filling with an error and keeps the cards already
            // placed. With three slots and four offers, the fourth is logged at index 3.
            if (_cards.size() == _layout.Slots.size())
                return Helmsa::Logger::LogError(
                    fmt::format("ES Container at index {} not found, event = {}, layout = {}", _cards.size(),
                                _sale->Id(), Helmsa::NameOf(_sale->LayoutType())));
            AddCard(offer);
        }
    }

    EndlessSaleRewardItemViewModel& AddCard(const SaleOfferPtr& offer) {
        const OfferCardPtr card = CreateSubView<EndlessSaleRewardItemViewModel>(
            _sale->IsFullLayout() ? ViewNames::EndlessSaleFullRewardItemView : ViewNames::EndlessSaleHalfRewardItemView,
            *_layout.Cards, std::make_shared<EndlessSaleRewardItemPayload>(_sale, offer));
        // The count of cards before this one is added is the index of the first free slot. Callers
        // must make sure that there is one.
        card->SetPositionByContainer(*_layout.Slots[_cards.size()]);
        card->CreateRewardItems();
        // The signal does not tell which card was tapped: OnItemClaimClicked takes the front one.
        card->OnClaimClicked.Add(this, [this] { OnItemClaimClicked(); });
        return *_cards.emplace_back(card);
    }

    Promise<> OnItemClaimClicked() {
        _inputLocked.SetValue(true);
        // Runs on every way out, a refused claim included. It unlocks while the window is open,
        // but if the close button was tapped meanwhile the lock that ClickClose set stays on.
        const Helmsa::ScopeExit unlock([this] { _inputLocked.SetValue(_whileOpen.IsEnded()); });
        if (!co_await _claims.TryTakeReward({_cards.front(), _isAutoOpen, _whileOpen}))
            co_return;
        co_await Helmsa::Until(_whileOpen, MoveQueueUp());
        TryBeginFirstPaidRewardTutorial();
    }

    Promise<> MoveQueueUp() {
        _cards.front()->AnimateHide();
        // From here on each index means one place further up. The hidden card leaves the queue at
        // once, while its animation goes on.
        _cards.erase(_cards.begin());
        float delay = 0;
        // With four cards, the three that remain set off at 0, 0.2 and 0.4 towards slots 0 to 2,
        // and the new one follows at 0.6 in slot 3.
        for (std::size_t place = 0; place < _cards.size(); ++place, delay += DelayStep)
            _cards[place]->AnimateMove(*_layout.Slots[place], place == 0).SetDelay(delay);

        // Asked for after the claim, so the list starts at the new head. Its entry at the number
        // of cards left is the first one not on screen, index 3 after the move of four. The list
        // must reach that far, since at() throws otherwise.
        const std::vector<SaleOfferPtr> offers = _service.GetRewardsToDisplay(false, _isAutoOpen);
        co_await AddCard(offers.at(_cards.size())).AnimateShow().SetDelay(delay);
        // The new head is marked as next once the last card has appeared, which is also the last
        // to start.
        offers.front()->SetIsNext(true);
    }

    void TryBeginFirstVisitTutorial() {
        if (!CanBeginTutorial(EndlessSaleTutorials::FirstVisit))
            return;
        const auto [offset, angle] = PointerFor(*_cards.front(), _cards.size() > 1 ? _cards[1].get() : nullptr);
        BeginTutorial(
            EndlessSaleTutorials::FirstVisit,
            ClickMaskedRectTransformStepData{.Mask = HoleFor(*_cards.front()),
                                             .PointerOffset = offset,
                                             .PointerAngle = angle,
                                             .Config = {.Message = Say("TUTORIAL_ENDLESS_SALE_FIRST_REWARD")}});
    }

    // The finger points up at the first card's button from below it, unless the next offer lies below, whose
    // rewards the hand would hide: then it points at the button from the right, over the card's own margin.
    static std::pair<Engine::Vec2, float> PointerFor(const EndlessSaleRewardItemViewModel& first,
                                                     const EndlessSaleRewardItemViewModel* next) {
        Node& rect = first.SelfRectTransform();
        const Engine::Rect card = Engine::ScreenRect(rect);
        // The button may stand inside the card or beside it under the same parent. If it is in
        // neither place, a fixed offset and an upright finger are used.
        const Node* button = rect.Find("buy");
        if (!button && rect.Parent())
            button = rect.Parent()->Find("buy");
        if (!button)
            return {TutorialPointerOffset, 0};
        const Engine::Rect buy = Engine::ScreenRect(*button);
        // Without a next card the direction is taken as sideways, which leads to the finger
        // pointing up from below.
        const Engine::Vec2 toNext =
            next ? Engine::ScreenRect(next->SelfRectTransform()).Center() - card.Center() : Engine::Vec2{1, 0};
        // The larger distance decides, and a tie counts as below. A next card at (20, -300) from
        // this one gives 300 against 20, so the finger goes to the button's right edge at angle
        // 90.
        const bool nextIsBelow = std::abs(toNext.y) >= std::abs(toNext.x);
        const Engine::Vec2 tip =
            nextIsBelow ? Engine::Vec2{buy.Max.x, buy.Center().y} : Engine::Vec2{buy.Center().x, buy.Min.y};
        // The offset is a share of the screen, measured from the card's centre. A tip 120 under
        // the centre on a screen 1920 high gives -0.0625.
        return {(tip - card.Center()) / rect.GetWorld().ScreenSize(), nextIsBelow ? FromTheRight : 0};
    }

    /// Shows the first offer that costs something together with the gifts that it opens.
    void TryBeginFirstPaidRewardTutorial() {
        if (!CanBeginTutorial(EndlessSaleTutorials::FirstPaidReward))
            return;
        MaskRectTransformStepData step{.Config = {.AutoCompleteDelay = PaidRewardTutorialSeconds,
                                                  .Message = Say("TUTORIAL_ENDLESS_SALE_FIRST_PAID_REWARD")}};
        for (const OfferCardPtr& card : _cards) {
            // The front card gets a hole whatever its price. After it the free cards are added
            // until the first one that costs something: paid, free, free, paid gives three holes.
            if (card != _cards.front() && card->Offer().PriceType() != EndlessSalePriceType::Free)
                break;
            step.Masks.push_back(HoleFor(*card));
        }
        BeginTutorial(EndlessSaleTutorials::FirstPaidReward, std::move(step));
    }

    // The check for cards is what lets the callers use the front one without a check of their own.
    bool CanBeginTutorial(const std::string& id) const { return _tutorials.IsCanStartTutorial(id) && !_cards.empty(); }

    void BeginTutorial(const std::string& id, TutorialStepData step) {
        // Marked as passed before it begins, so it is not offered again even if the window is
        // closed halfway through.
        _tutorials.SetTutorialPassed(id);
        _tutorials.BeginTutorial(
            _tutorialFactory.CreateTutorial({.Id = id, .EventId = _sale->Id(), .Steps = {std::move(step)}}));
    }

    TutorialMaskData HoleFor(const EndlessSaleRewardItemViewModel& card) const {
        // Holds the address of the card's node, not a copy of its rectangle, so the node has to be
        // there as long as the mask is used.
        return {.Rect = &card.SelfRectTransform(), .Sprite = _layout.TutorialMask};
    }

    TutorialMessageData Say(std::string_view key) const {
        return {.MinAnchor = TutorialMessageMin,
                .MaxAnchors = TutorialMessageMax,
                .Message = _localization.GetLocalizedString(key),
                .ShowMascot = true};
    }

    IEndlessSaleService& _service;
    IOfferClaims& _claims;
    IProceduralAnimationService& _flyOuts;
    IAnalyticsService& _analytics;
    ITutorialsService& _tutorials;
    ITutorialFactory& _tutorialFactory;
    ILocalizationModel& _localization;
    // Shared, so the sale stays readable after the service has moved on to another, and
    // IsSaleRunning still has something to compare.
    std::shared_ptr<EndlessSaleModel> _sale;
    bool _isAutoOpen;
    QueueLayout _layout;
    std::vector<OfferCardPtr> _cards;
    Helmsa::Mutable<bool> _inputLocked;
    /// Ends with the tap on the close button, while the curtain has yet to hide the window.
    Helmsa::Lifetime _open;
    // Made from _open, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    Helmsa::Scope _whileOpen = _open;
};

class EndlessSaleWindowView final : public Plinthos::ViewBehaviour<EndlessSaleWindowViewModel> {
    void OnViewModelSet() override {
        const EndlessSaleModel* sale = Model().Sale();
        // A sale that is missing or not in process hides the timer, and its time is then never
        // asked for.
        const bool isTimed = sale && sale->StateType() == EndlessSaleEventStateType::InProcess;
        _timer->SetActive(isTimed);
        if (isTimed)
            _time->Init(sale->TimeLeft());

        // Handed over while the view model is being set, ahead of the opening that places the
        // cards. The slots keep the order in which they were found, and the first is the head of
        // the queue.
        Model().SetupRewardsLayout({&_cards->GetNode(), {_slots.begin(), _slots.end()}, _tutorialMask});
        SmartBind(_close->Clicked, [this] { Model().ClickClose(); });
        // The lock acts on the group of cards. The close button gets no lock here, and ClickClose
        // itself turns a second tap away.
        SmartBind(Model().InputLocked(), [this](bool isLocked) {
            _cards->SetInteractable(!isLocked);
            _cards->SetBlocksRaycasts(!isLocked);
        });
    }

    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Node> _timer{this, "timer"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _time{this, "time"};
    Engine::Ref<Engine::CanvasGroup> _cards{this, "cards"};
    Engine::Refs<Node> _slots{this, "slot"};
    Engine::Param<Engine::SpritePtr> _tutorialMask{this, "tutorialMask"};
};

} // namespace

void InstallEndlessSaleWindow(Plinthos::Installer& installer) {
    // One class serves both layouts. What differs is the template and, in AddCard, the card's
    // view, chosen by the sale's layout.
    installer.InstallView<EndlessSaleWindowView>(ViewNames::EndlessSaleHalfRewardsWindow);
    installer.InstallView<EndlessSaleWindowView>(ViewNames::EndlessSaleFullRewardsWindow);
}

} // namespace Corvantis::Tessary
