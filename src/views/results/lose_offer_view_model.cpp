/*
 * Decides how a lost level goes on: the player pays coins, watches an ad, or gives up. The reason
 * of the loss picks one purchase level at construction, and the texts, the price and both ways of
 * paying use that same level. A successful purchase or a rewarded ad ends in ResumeLevel and then
 * closes the popup. Close presses run through _isShowingLoss, which the view also watches to
 * change its layout. Relax mode may change while the popup is open, so it is exposed as bindable
 * values and also steers the ad banner.
 */
#include "views/results/lose_offer_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/analytics/events/level_events.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/localization/localization_model.h"
#include "core/view_management/view_names.h"
#include "models/ads/ads.h"
#include "models/coins/coins_purchases.h"
#include "models/free_help/free_help.h"
#include "models/game/game_model.h"
#include "models/game/game_service.h"
#include "models/game/level_forfeit.h"
#include "models/game_field/game_field_service.h"
#include "models/offers/offers.h"
#include "models/store/store.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

/// More time costs more with every time-out of the attempt; an emptied stash always costs the same.
const PurchaseLevel& OfferFor(LoseReason reason, const ICoinsPurchaseModel& purchases, const IGameModel& game) {
    // The result refers to an entry of the purchase model, and the view model keeps that
    // reference, so the entry has to outlive the popup.
    if (reason == LoseReason::StashFull)
        return purchases.GetPurchase(PurchaseIds::ClearStash).Item(0);
    const Purchase& addTime = purchases.GetPurchase(PurchaseIds::AddTime);
    // Turns a count from one into an index from zero and stays on the last level once they run
    // out. With three levels, counts 1, 2, 3 and 5 give items 0, 1, 2 and 2; a count of 0 also
    // gives item 0.
    return addTime.Item(std::max(0, std::min(game.LoseByTimeCount(), addTime.LevelsCount()) - 1));
}

} // namespace

// _reason is declared before _offer and _isFree, so it is already set when OfferFor and
// IsTimesUp() use it here. Keep that order in the class.
LoseOfferViewModel::LoseOfferViewModel(std::shared_ptr<LoseOfferPayload> payload, ICoinsPurchaseModel& purchases,
                                       ICoinsPurchaseService& purchaseService, IGameModel& gameModel,
                                       IGameService& game, IGameFieldService& field, ILevelForfeit& forfeit,
                                       ICleaningModel& cleaning, IExtraTimeModel& extraTime,
                                       IRelaxModeOfferService& relaxMode, IStoreService& store, IAdService& ads,
                                       IAudioService& audio, IAnalyticsService& analytics,
                                       ILocalizationModel& localization)
    : _reason(payload->Reason), _offer(OfferFor(_reason, purchases, gameModel)),
      _isFree(IsTimesUp() ? extraTime.InfinityExtraTimeMode() : cleaning.InfinityCleaningMode()),
      _cleaningUntilUtc(cleaning.InfinityCleaningModeTimestampUtc()),
      _extraTimeUntilUtc(extraTime.InfinityExtraTimeModeTimestampUtc()), _purchaseService(purchaseService), _game(game),
      _field(field), _forfeit(forfeit), _relaxMode(relaxMode), _store(store), _ads(ads), _audio(audio),
      _analytics(analytics), _localization(localization) {}

void LoseOfferViewModel::Initialize() {
    IsRelaxModeOfferButtonActive().Bind(this, &LoseOfferViewModel::UpdateShowBanner);
    _audio.PlayFX(AudioClipKeys::Defeat);
}

const char* LoseOfferViewModel::TitleKey() const {
    return IsTimesUp() ? "LOSE_TIMES_UP" : "LOSE_OUT_OF_SPACE";
}

// For time the title names the seconds on offer, whether or not they are free. For the stash it
// depends on _isFree, so the view has to ask again when that may have changed.
std::string LoseOfferViewModel::BuyButtonTitleString() const {
    if (IsTimesUp())
        return _localization.Format("ADDITIONAL_TIME_SEC", static_cast<int>(_offer.Value));
    return _localization.GetLocalizedString(_isFree.Value() ? "CLEAR" : "LOSE_CLEAR");
}

std::string LoseOfferViewModel::AdditionalTimeStringDesc() const {
    return _localization.Format("ADDITIONAL_TIME_SEC_DESCRIPTION", static_cast<int>(_offer.Value));
}

std::string LoseOfferViewModel::PriceText() const {
    return std::to_string(_offer.Price);
}

bool LoseOfferViewModel::CanPay() const {
    return _purchaseService.CanMakePurchase(_offer.Id, _offer.Level);
}

Helmsa::IBindable<bool> LoseOfferViewModel::RelaxModeActive() const {
    return _relaxMode.IsRelaxModeActive();
}

Helmsa::IBindable<bool> LoseOfferViewModel::IsRelaxModeOfferButtonActive() const {
    return _relaxMode.IsRelaxModeOfferButtonActive();
}

// The press is reported before its outcome is known. A refused purchase opens the store and leaves
// this popup open, so the player can come back and press again.
void LoseOfferViewModel::Buy() {
    _analytics.FireEvent(IsTimesUp() ? Events::TimeGetMoreLevelFailPressed() : Events::ClearBarLevelFailPressed());
    if (!_purchaseService.TryMakePurchase(_offer.Id, _offer.Level, _isFree.Value())) {
        _store.OpenStore(Paywalls::CoinsLack, "game");
        return;
    }
    ResumeLevel();
    Close();
}

Helmsa::Promise<> LoseOfferViewModel::OnAdClicked() {
    _analytics.FireEvent(Events::AdRewardedButtonClick(_offer.Id));
    const bool isGranted = co_await _ads.ShowRewarded(_offer.Id);
    // The popup may have started to close while the ad was running. Then nothing is purchased and
    // the level is not resumed from here.
    if (IsClosing())
        co_return;
    // An ad without a reward counts as a close press: it brings up the loss layout, or gives the
    // level up if that layout is already showing.
    if (!isGranted)
        co_return OnCloseClicked();
    _purchaseService.MakeAdPurchase(_offer.Id, _offer.Level);
    ResumeLevel();
    _analytics.FireEvent(Events::AdRewardedGranted(_offer.Id));
    Close();
}

void LoseOfferViewModel::OnRewardButtonHide() {
    _analytics.FireEvent(Events::AdRewardedButtonHidden(_offer.Id));
}

// The first press finds _isShowingLoss false, adds the miss-out panel if there is a stake, and
// sets the flag. The second finds it true and loses the game. With nothing at stake the loss
// layout still comes in between.
void LoseOfferViewModel::OnCloseClicked() {
    if (_isShowingLoss.Value()) {
        _game.LoseGame();
        OpenView(LayerNames::PopupLayer, ViewNames::TryAgainPopup);
        return;
    }
    if (_forfeit.IsAnythingAtStake()) {
        _ads.HideBanner();
        CreateSubView(ViewNames::MissOutPopup, *MissOutContainer);
    }
    _isShowingLoss.SetValue(true);
}

// The relax-mode button takes the banner's place.
void LoseOfferViewModel::UpdateShowBanner() {
    // Runs on changes of the offer flag. An offer that is still flagged while relax mode is on
    // does not hold the banner back.
    if (IsRelaxModeOfferButtonActive().Value() && !RelaxModeActive().Value())
        _ads.HideBanner();
    else
        _game.ShowBanner();
}

void LoseOfferViewModel::ResumeLevel() {
    _field.SetPlaying(true);
    _field.Continue();
    // The banner may have been hidden for the relax-mode offer or for the miss-out panel, so the
    // level gets it back here.
    _game.ShowBanner();
    _audio.PlayFX(IsTimesUp() ? AudioClipKeys::ExtraTime : AudioClipKeys::LevelCleared);
}

} // namespace Corvantis::Tessary
