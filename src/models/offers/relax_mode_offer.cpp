// Relax mode lasts as long as free stash cleaning does. Its offer stays on the lose offer for a while after its first
// showing.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/store_events.h"
#include "core/config/store_config.h"
#include "core/history/sessions_history.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "core/view_management/view_names.h"
#include "engine/json/json.h"
#include "helmsa/enum_names.h"
#include "helmsa/mutable.h"
#include "models/free_help/free_help.h"
#include "models/offers/offers.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

constexpr std::string_view DeckFullActivationCountKey = "DECK_FULL_ACTIVATION_COUNT";
constexpr std::string_view TimeOutActivationCountKey = "TIME_OUT_ACTIVATION_COUNT";
// Only offers opened this way carry the reason for the loss in their analytics.
constexpr const char* AutoOpenType = "auto";
constexpr const char* LosePlacement = "lose";
constexpr const char* RelaxModeOfferType = "relax_mode";

class RelaxModeOfferService final : public IRelaxModeOfferService,
                                    public Plinthos::IInitializable,
                                    public Helmsa::Owner {
public:
    RelaxModeOfferService(IAnalyticsService& analytics, IRelaxModeConfigModel& config, Plinthos::IViewManager& views,
                          ITimeManager& time, ISessionsHistoryService& history, IStorageModel& storage,
                          ICleaningModel& cleaning)
        : _analytics(analytics), _config(config), _views(views), _time(time), _history(history), _storage(storage),
          _cleaning(cleaning) {}

    // Relax mode has no switch of its own in this class: it becomes active when free cleaning gets
    // an end time.
    void Initialize() override {
        _cleaning.InfinityCleaningModeTimestampUtc().Bind(this, &RelaxModeOfferService::ActivateRelaxMode);
    }

    /// Counts of a relax mode that ended while the game was closed must not carry over into the next.
    void LoadRelaxModeOfferData() override {
        // Whether relax mode is active must be known by now. The other branch also writes its
        // zeros to storage, so calling this too early would erase counts that are still valid.
        if (_isActive.Value())
            SetCounts(_storage.LoadInt(DeckFullActivationCountKey), _storage.LoadInt(TimeOutActivationCountKey));
        else
            SetCounts(0, 0);
    }

    Helmsa::IBindable<bool> IsRelaxModeActive() const override { return _isActive; }
    Ticks RelaxModeActiveTime() const override { return _end; }
    int DeckFullActivationCount() const override { return _deckFullCount; }
    int TimeOutActivationCount() const override { return _timeOutCount; }

    void UpdateRelaxModeAction(LoseReason reason) override {
        if (!_isActive.Value())
            return;
        _reason = reason;
        // Each comparison adds 0 or 1. From counts of 2 and 1, `TimesUp` gives 2 and 2, and a
        // reason that is neither of the two changes nothing.
        SetCounts(_deckFullCount + (reason == LoseReason::StashFull), _timeOutCount + (reason == LoseReason::TimesUp));
    }

    Helmsa::Promise<> ShowRelaxModeOffer(std::string openType, LoseReason reason) override {
        // Showing the offer again while its button is active keeps the first deadline. With a hide
        // time of 600 seconds, opening it again after 100 seconds leaves 500.
        if (!IsWasShownRelaxModeOffer())
            _buttonDeadline = Now() + _config->HideOfferTime * TicksPerSecond;
        // Both are stored before the report, which reads them, and they stay for the button and
        // close reports that follow.
        _openType = std::move(openType);
        _reason = reason;
        Report(Events::OfferShow(LosePlacement, _openType, SecondsLeft(), Engine::WriteJson(*_config),
                                 RelaxModeOfferType));
        co_await _views.Open(
            LayerNames::PopupLayer, ViewNames::RelaxModeOffer,
            std::make_shared<StoreWindowPayload>(Paywalls::RelaxMode, std::string(Helmsa::NameOf(reason))));
    }

    bool IsWasShownRelaxModeOffer() const override { return _isButtonActive.Value() || _isActive.Value(); }
    Helmsa::IBindable<bool> IsRelaxModeOfferButtonActive() const override { return _isButtonActive; }

    // Call it after `ShowRelaxModeOffer`, which sets the deadline used here.
    void ActiveRelaxModeOfferButton() override {
        _isButtonActive.SetValue(true);
        _time.AddCallback(_buttonDeadline, this, &RelaxModeOfferService::DisableRelaxModeOfferButton);
    }

    void ShowedRelaxModeButton() override {
        Report(Events::OfferIconActive(LosePlacement, _openType, SecondsLeft(), RelaxModeOfferType));
    }

    // The last value tells whether relax mode was active by the time the offer closed.
    void CloseShowRelaxModeOffer() override {
        Report(Events::OfferClose(LosePlacement, _openType, SecondsLeft(), RelaxModeOfferType, _isActive.Value()));
    }

private:
    Ticks Now() const { return _time.CurrentTimestampUtc().Value(); }
    // Cut to whole seconds: 90.9 seconds left are reported as 90.
    int SecondsLeft() const { return static_cast<int>((_buttonDeadline - Now()) / TicksPerSecond); }

    // Takes the event by value, so that the reason can be added before sending. Any reason other
    // than `TimesUp` is reported as "deck_full".
    void Report(AnalyticsEvent event) {
        if (_openType == AutoOpenType)
            event.Add("reason_auto", _reason == LoseReason::TimesUp ? "time_out" : "deck_full");
        _analytics.FireEvent(event);
    }

    void ActivateRelaxMode(std::optional<Ticks> end) {
        // A missing end does not stop relax mode. Only the callback set below does that.
        if (!end)
            return;
        _isActive.SetValue(true);
        // An offer for what is already running has no use, so its button goes away together with
        // its deadline callback.
        DisableRelaxModeOfferButton();
        _end = *end;
        // Free cleaning can be extended. If the end moves from 12:00 to 13:00, the callback for
        // 12:00 must go, or relax mode would stop an hour early.
        _time.RemoveCallback(this, &RelaxModeOfferService::DisableRelaxMode);
        _time.AddCallback(_end, this, &RelaxModeOfferService::DisableRelaxMode);
    }

    // Clears the counts in storage as well, and restarts the count of defeats, so that the losses
    // before and during relax mode do not count towards the next offer.
    void DisableRelaxMode() {
        _isActive.SetValue(false);
        SetCounts(0, 0);
        _history.ResetDefeatCount();
    }

    // Reached both from the deadline and from the start of relax mode. In the second case the
    // callback is still waiting and has to be removed.
    void DisableRelaxModeOfferButton() {
        _time.RemoveCallback(this, &RelaxModeOfferService::DisableRelaxModeOfferButton);
        _isButtonActive.SetValue(false);
        _history.ResetDefeatCount();
    }

    // Each line sets the field and saves the same value, so memory and storage stay equal. Change
    // the counts only through here.
    void SetCounts(int deckFull, int timeOut) {
        _storage.SaveInt(DeckFullActivationCountKey, _deckFullCount = deckFull);
        _storage.SaveInt(TimeOutActivationCountKey, _timeOutCount = timeOut);
    }

    IAnalyticsService& _analytics;
    IRelaxModeConfigModel& _config;
    Plinthos::IViewManager& _views;
    ITimeManager& _time;
    ISessionsHistoryService& _history;
    IStorageModel& _storage;
    ICleaningModel& _cleaning;

    Helmsa::Mutable<bool> _isActive;
    Helmsa::Mutable<bool> _isButtonActive;
    // Stays 0 until the offer is first shown.
    Ticks _buttonDeadline = 0;
    Ticks _end = 0;
    int _deckFullCount = 0;
    int _timeOutCount = 0;
    std::string _openType;
    LoseReason _reason = LoseReason::TimesUp;
};

} // namespace

void InstallRelaxModeOffer(Plinthos::Installer& installer) {
    installer.FastBind<RelaxModeOfferService, IRelaxModeOfferService>();
}

} // namespace Corvantis::Tessary
