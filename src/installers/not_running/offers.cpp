// A game that makes no offers.
#include "models/offers/offers.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Serves three offer interfaces with one object that keeps no changing state, so the order in
// which they are called does not matter.
class NoOffers final : public ISpecialOfferService, public INoAdsOfferService, public IRelaxModeOfferService {
public:
    void Initialize() override {}
    Helmsa::Promise<> ShowSpecialOfferIfNeeded(std::string) override { co_return; }

    void AnimateCollectNoAdsRewards() override {}

    void LoadRelaxModeOfferData() override {}
    Helmsa::IBindable<bool> IsRelaxModeActive() const override { return _never; }
    // Zero here and in both activation counts agrees with a relax mode that was never active,
    // whatever `UpdateRelaxModeAction` was told.
    Ticks RelaxModeActiveTime() const override { return 0; }
    void UpdateRelaxModeAction(LoseReason) override {}
    int DeckFullActivationCount() const override { return 0; }
    int TimeOutActivationCount() const override { return 0; }
    Helmsa::Promise<> ShowRelaxModeOffer(std::string, LoseReason) override { co_return; }
    bool IsWasShownRelaxModeOffer() const override { return false; }
    Helmsa::IBindable<bool> IsRelaxModeOfferButtonActive() const override { return _never; }
    // Does nothing, so `IsRelaxModeOfferButtonActive` stays false even after this call.
    void ActiveRelaxModeOfferButton() override {}

private:
    // Shared by the mode and its button, so it must never be set: one change would switch both.
    Helmsa::Mutable<bool> _never{false};
};

} // namespace

void InstallOffers(Plinthos::Installer& installer) {
    installer.FastBind<NoOffers, ISpecialOfferService, INoAdsOfferService, IRelaxModeOfferService>();
}

} // namespace Corvantis::Tessary
