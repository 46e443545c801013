// The consent flags and their provider.
#include "helmsa/mutable.h"
#include "models/legal/legal.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

struct Provider final : IGdprProvider {
    Helmsa::IBindable<bool> IsChoicesChangingPossible() const override { return IsNeeded; }
    Helmsa::IBindable<bool> IsGdprAccepted() const override { return IsAccepted; }
    Helmsa::IBindable<bool> IsGdprNeeded() const override { return IsNeeded; }
    // The void expression runs first and the coroutine then completes, so consent is already set
    // when the awaiting side goes on.
    Helmsa::Promise<> RequestGdprChoicesChanges() override { co_return IsAccepted.SetValue(true); }

    Helmsa::Mutable<bool> IsNeeded{true};
    Helmsa::Mutable<bool> IsAccepted;
};

using LegalTest = GameTest;

TEST_F(LegalTest, TheFlagsFollowAProviderOnlyWhileItIsRegistered) {
    auto& service = Get<ILegalService>();
    const auto& model = Get<ILegalModel>();
    Provider provider, stranger;
    service.RegisterGdprProvider(provider);
    // Unregistering a provider that was not registered is only logged; the request below still
    // reaches the registered one.
    service.UnregisterGdprProvider(stranger);
    ExpectLog("Attempt to unregister unknown GDPR provider");
    Await(service.RequestGdprChoicesChanging());
    EXPECT_TRUE(model.IsGdprNeeded().Value() && model.IsGdprAccepted().Value());

    service.UnregisterGdprProvider(provider);
    provider.IsAccepted.ForceSet(true);
    // Both flags of the provider still hold true here, so reading false shows that the model no
    // longer follows it.
    EXPECT_FALSE(model.IsGdprNeeded().Value() || model.IsGdprAccepted().Value());
    EXPECT_ANY_THROW(Await(service.RequestGdprChoicesChanging()));
}

} // namespace

} // namespace Corvantis::Tessary
