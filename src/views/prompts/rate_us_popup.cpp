// The row of stars and, after a poor rating, the offer to write to us.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/prompt_events.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "models/prompts/rate_us.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Stars are counted from 1, so 0 is free to mean that none is chosen. It is also what analytics
// receives when the player leaves the contact panel.
constexpr int NoEstimate = 0;

class RateUsPopUpViewModel final : public Plinthos::ViewModel {
public:
    RateUsPopUpViewModel(IRateUsService& service, IAnalyticsService& analytics)
        : _service(service), _analytics(analytics) {}

    // Raised when the service does not accept the estimate. The popup then stays open and the view
    // changes its panel.
    Helmsa::Event<> ShowContactUs;

    // The rating is reported before the service decides, so analytics has it either way. If a 2 is
    // turned down, the next button on the contact panel reports a 0 as well, and one visit gives
    // two events.
    void OnClickSubmit(int estimate) {
        _analytics.FireEvent(Events::RateitRate(estimate));
        if (_service.TrySendEstimate(estimate))
            Close();
        else
            ShowContactUs();
    }

    void OnClickContactUs() {
        _analytics.FireEvent(Events::RateitRate(NoEstimate));
        _service.OpenContactUs();
        Close();
    }

    void OnClickNoThanks() {
        _analytics.FireEvent(Events::RateitRate(NoEstimate));
        Close();
    }

private:
    IRateUsService& _service;
    IAnalyticsService& _analytics;
};

class RateToggle final : public Engine::Component {
public:
    Helmsa::Event<>& Clicked() const { return _button->Clicked; }
    /// The unlit star stays behind the lit one, which pops up over it.
    void SetLit(bool isLit) { _lit->SetActive(isLit); }

private:
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Node> _lit{this, "lit"};
};

// Keeps the chosen rating and lights the stars to match it. The stars know nothing of their own
// number.
class RateToggleGroup final : public Engine::Component {
public:
    Helmsa::Event<int> OnChangedEstimate;

    int GetSubmitValue() const { return _estimate; }

private:
    void OnCreated() override {
        int estimate = NoEstimate;
        // The number is raised and copied as each handler is made, so the first star holds 1, the
        // second 2 and so on. The order of the stars therefore decides their values.
        for (RateToggle* star : _stars)
            star->Clicked().Add(this, [this, upToHere = ++estimate] { SetEstimate(upToHere); });
    }

    // An estimate of 3 lights indexes 0, 1 and 2 and puts out the rest. The value is stored before
    // the event, so a listener that calls GetSubmitValue already gets the new one.
    void SetEstimate(int estimate) {
        _estimate = estimate;
        for (std::size_t index = 0; index < _stars.size(); ++index)
            _stars[index].SetLit(std::cmp_less(index, estimate));
        OnChangedEstimate(estimate);
    }

    Engine::Refs<RateToggle> _stars{this, "star"};
    int _estimate = NoEstimate;
};

class RateUsPopupView final : public Plinthos::ViewBehaviour<RateUsPopUpViewModel> {
    void OnViewModelSet() override {
        SmartBind(_stars->OnChangedEstimate, &RateUsPopupView::ShowSubmit);
        SmartBind(Model().ShowContactUs, &RateUsPopupView::ShowContactUs);
        // Takes the rating at the time of the click and not of the binding, so the last star
        // tapped counts.
        SmartBind(_submit->Clicked, [this] { Model().OnClickSubmit(_stars->GetSubmitValue()); });
        // Goes straight to Close, so leaving this way sends no rating event.
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_contact->Clicked, &RateUsPopUpViewModel::OnClickContactUs);
        SmartBind(_noThanks->Clicked, &RateUsPopUpViewModel::OnClickNoThanks);
    }

    // The button and the hint exclude each other, which keeps an empty rating from being
    // submitted.
    void ShowSubmit(int estimate) {
        _submit->SetActive(estimate != NoEstimate);
        _hint->SetActive(estimate == NoEstimate);
    }

    // Nothing here leads back to the stars: both buttons of the contact panel close the popup.
    void ShowContactUs() {
        _mainPanel->SetActive(false);
        _contactPanel->SetActive(true);
    }

    Engine::Ref<Engine::Node> _mainPanel{this, "mainPanel"};
    Engine::Ref<RateToggleGroup> _stars{this, "stars"};
    Engine::Ref<Engine::Node> _hint{this, "hint"};
    Engine::Ref<Engine::Button> _submit{this, "submit"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Node> _contactPanel{this, "contactPanel"};
    Engine::Ref<Engine::Button> _contact{this, "contact"};
    Engine::Ref<Engine::Button> _noThanks{this, "no"};
};

} // namespace

void InstallRateUsPopup(Plinthos::Installer& installer) {
    installer.InstallComponent<RateToggle>();
    installer.InstallComponent<RateToggleGroup>();
    installer.InstallView<RateUsPopupView>(ViewNames::RateUs);
}

} // namespace Corvantis::Tessary
