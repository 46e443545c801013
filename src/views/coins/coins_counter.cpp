// The coins pill. It counts down as coins are spent, but up only when they are seen to arrive.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "helmsa/mutable.h"
#include "models/coins/coins.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/rewards.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Two numbers are kept apart here: the real balance, and the target that the label counts towards.
// A fall in the balance moves the target at once, while a rise waits until a coin flight reaches
// its place or a coins reward is reported as collected. The view turns a new target into a tween
// from the number on screen, and hands the tween's end to the fly-out service.
constexpr float CountingTime = 0.5f;

class CoinsCounterViewModel final : public Plinthos::ViewModel {
public:
    CoinsCounterViewModel(ICoinsModel& coins, IRewardsService& rewards, IProceduralAnimationService& flyOuts,
                          IStoreService& store, IAnalyticsService& analytics)
        : _balance(coins.Coins()), _flyOuts(flyOuts), _store(store), _analytics(analytics), _target(_balance.Value()) {
        // With 100 coins, spending 30 moves the target to 70 straight away. Winning 50 then makes
        // the balance 120, but this handler leaves the target at 70 for the two events below to
        // move.
        _balance.Bind(this, [this](int previous, int current) {
            if (current < previous)
                CatchUp();
        });
        flyOuts.RewardReachTarget.Add(this, [this](ContainerType container) {
            if (container == ContainerType::Coin)
                CatchUp();
        });
        rewards.CollectedReward.Add(this, [this](const std::string& id) {
            if (id == RewardIds::Coins)
                CatchUp();
        });
    }

    /// The number that the counter should head for.
    Helmsa::IBindable<int> Target() const { return _target; }
    /// So that what opens next waits until the counter shows what has landed.
    void OnCounting(const Helmsa::Promise<>& counting) { _flyOuts.AddCounting(counting); }

    void OnClick(const std::string& paywallId) {
        _analytics.FireEvent(Events::CoinsGetMoreHomePressed());
        _store.OpenStore(paywallId, "lobby");
    }

private:
    // Takes the whole balance and not the size of one reward, so a single arrival shows every gain
    // made by then.
    void CatchUp() { _target.SetValue(_balance.Value()); }

    Helmsa::IBindable<int> _balance;
    IProceduralAnimationService& _flyOuts;
    IStoreService& _store;
    IAnalyticsService& _analytics;
    // Must stay below _balance: members are initialised in the order of declaration, and this one
    // starts from its value.
    Helmsa::Mutable<int> _target;
};

class CoinsCounterView final : public Plinthos::ViewBehaviour<CoinsCounterViewModel> {
    void OnViewModelSet() override {
        // Also sets _shown, so the first count starts from the number on screen and not from 0.
        Show(Model().Target().Value());
        SmartBind(Model().Target(), &CoinsCounterView::CountTo, false);
        SmartBind(_button->Clicked, [this] { Model().OnClick(_paywall); });
    }

    void CountTo(int coins) {
        // A running count stops where it is and the new one goes on from there, because Show
        // records each step: 100 heading for 200, stopped at 140 by a target of 90, runs from 140
        // to 90.
        _counting.Kill();
        _counting = TweenCount(*this, _shown, coins, CountingTime, [this](int step) {
                        Show(step);
                    }).SetEase(Engine::Ease::Linear);
        Model().OnCounting(_counting.Ended());
    }

    void Show(int coins) {
        _shown = coins;
        _value->SetText(std::to_string(coins));
    }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Label> _value{this, "value"};
    Engine::Param<std::string> _paywall{this, "paywall", Paywalls::BuyCoins};
    Engine::Tween _counting;
    int _shown = 0;
};

} // namespace

void InstallCoinsCounter(Plinthos::Installer& installer) {
    installer.InstallView<CoinsCounterView>();
}

} // namespace Corvantis::Tessary
