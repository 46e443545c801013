// A lost level may go on, for coins or an ad. Giving up takes two presses: the first shows what would be lost.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/mutable.h"
#include "models/game/level_views.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class IAdService;
class IAnalyticsService;
class IAudioService;
class ICleaningModel;
class ICoinsPurchaseModel;
class ICoinsPurchaseService;
class IExtraTimeModel;
class IGameFieldService;
class IGameModel;
class IGameService;
class ILevelForfeit;
class ILocalizationModel;
class IRelaxModeOfferService;
class IStoreService;
struct PurchaseLevel;

class LoseOfferViewModel final : public Plinthos::ViewModel {
public:
    LoseOfferViewModel(std::shared_ptr<LoseOfferPayload> payload, ICoinsPurchaseModel& purchases,
                       ICoinsPurchaseService& purchaseService, IGameModel& gameModel, IGameService& game,
                       IGameFieldService& field, ILevelForfeit& forfeit, ICleaningModel& cleaning,
                       IExtraTimeModel& extraTime, IRelaxModeOfferService& relaxMode, IStoreService& store,
                       IAdService& ads, IAudioService& audio, IAnalyticsService& analytics,
                       ILocalizationModel& localization);

    LoseReason Reason() const { return _reason; }
    const char* TitleKey() const;
    std::string BuyButtonTitleString() const;
    std::string AdditionalTimeStringDesc() const;
    std::string PriceText() const;
    bool CanPay() const;

    /// The ends of the infinite helps, the cleaning's and the extra time's.
    Helmsa::IBindable<std::optional<Ticks>> TimeInfinityCleaning() const { return _cleaningUntilUtc; }
    Helmsa::IBindable<std::optional<Ticks>> TimeInfinityExtraTime() const { return _extraTimeUntilUtc; }
    Helmsa::IBindable<bool> RelaxModeActive() const;
    Helmsa::IBindable<bool> IsRelaxModeOfferButtonActive() const;
    Helmsa::IBindable<bool> LoseItemsLayoutActive() const { return _isShowingLoss; }

    void Buy();
    Helmsa::Promise<> OnAdClicked();
    void OnRewardButtonHide();
    void OnCloseClicked();

    /// Where the live events say what giving up costs. The view supplies it.
    Engine::Node* MissOutContainer = nullptr;

private:
    void Initialize() override;
    bool IsTimesUp() const { return _reason == LoseReason::TimesUp; }
    void UpdateShowBanner();
    void ResumeLevel();

    LoseReason _reason;
    const PurchaseLevel& _offer;
    /// Whether a reward has made this help free.
    Helmsa::IBindable<bool> _isFree;
    Helmsa::IBindable<std::optional<Ticks>> _cleaningUntilUtc;
    Helmsa::IBindable<std::optional<Ticks>> _extraTimeUntilUtc;
    Helmsa::Mutable<bool> _isShowingLoss;

    ICoinsPurchaseService& _purchaseService;
    IGameService& _game;
    IGameFieldService& _field;
    ILevelForfeit& _forfeit;
    IRelaxModeOfferService& _relaxMode;
    IStoreService& _store;
    IAdService& _ads;
    IAudioService& _audio;
    IAnalyticsService& _analytics;
    ILocalizationModel& _localization;
};

} // namespace Corvantis::Tessary
