// The consent flags and the first-launch mark.
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "helmsa/mutable.h"
#include "models/legal/legal.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr std::string_view IsFirstLaunchPassedKey = "gdpr_custom_first_launch";

/// Goes to the store directly, because a load through the facade would create the key.
class LegalModel final : public ILegalMutableModel {
public:
    // Keeps a reference and no copy, so the store must outlive this model.
    explicit LegalModel(Engine::DataFolder& folder) : _store(folder.Prefs()) {}

    Helmsa::IBindable<bool> IsGdprChoicesChangeAvailable() const override { return _isGdprChoicesChangeAvailable; }
    Helmsa::IBindable<bool> IsGdprAccepted() const override { return _isGdprAccepted; }
    Helmsa::IBindable<bool> IsGdprNeeded() const override { return _isGdprNeeded; }
    // Read from the store at each call, so the mark counts as soon as `CountFirstLaunch` has set
    // it.
    bool IsFirstLaunchPassed() const override { return _store.GetInt(IsFirstLaunchPassedKey) == 1; }

    void Follow(const IGdprProvider* provider) override {
        if (provider) {
            // Readers bind to the model's own flags, not to the provider's, so a provider can come
            // or go after they have bound.
            _isGdprChoicesChangeAvailable.Proxy(provider->IsChoicesChangingPossible());
            _isGdprAccepted.Proxy(provider->IsGdprAccepted());
            _isGdprNeeded.Proxy(provider->IsGdprNeeded());
        } else {
            // Leaving the last values would not do: with "needed" stuck at true and "accepted" at
            // false, whoever waits for consent would never go on.
            _isGdprChoicesChangeAvailable.SetValue(false);
            _isGdprAccepted.SetValue(false);
            _isGdprNeeded.SetValue(false);
        }
    }

    void CountFirstLaunch() override {
        // Writes a fixed 1 and adds nothing up, so further calls change nothing.
        _store.Set(IsFirstLaunchPassedKey, 1);
        // Written out at once, so the mark does not depend on a later flush.
        _store.Flush();
    }

private:
    Engine::KeyValueStore& _store;
    Helmsa::Mutable<bool> _isGdprChoicesChangeAvailable;
    Helmsa::Mutable<bool> _isGdprAccepted;
    Helmsa::Mutable<bool> _isGdprNeeded;
};

} // namespace

void InstallLegalModel(Plinthos::Installer& installer) {
    installer.FastBind<LegalModel, ILegalModel>().ForServices<ILegalMutableModel>();
}

} // namespace Corvantis::Tessary
