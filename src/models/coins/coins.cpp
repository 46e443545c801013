// Keeps the coin balance.
#include "models/coins/coins.h"

#include "core/config/coins_config.h"
#include "core/storage/storage_model.h"
#include "helmsa/mutable.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Holds the coin balance in memory, with a copy in storage. Spending and coin rewards both go
// through AddCoins, which saves the new balance before it publishes it. LoadCoinsData has to come
// before any change, because AddCoins counts from the value in memory and would otherwise
// overwrite the saved balance.
constexpr const char* CoinsKey = "COINS_AMOUNT";

class CoinsService final : public ICoinsModel, public ICoinsService {
public:
    CoinsService(ICoinsEconomyConfigModel& config, IStorageModel& storage, IRewardsService& rewards)
        : _config(config), _storage(storage) {
        rewards.AddHandler(RewardIds::Coins, [this](float coins) { AddCoins(RewardCount(coins)); });
    }

    Helmsa::IBindable<int> Coins() const override { return _coins; }

    void LoadCoinsData() override { _coins.SetValue(_storage.LoadCount(CoinsKey, _config->InitialAmount)); }

    bool TrySpent(int coins) override {
        // The whole balance may be spent: with 50 coins a price of 50 passes and 51 is refused.
        if (_coins.Value() < coins)
            return false;
        AddCoins(-coins);
        return true;
    }

    void AddCoins(int coins) override {
        const int balance = AddToCount(_coins.Value(), coins);
        _storage.SaveInt(CoinsKey, balance);
        _coins.SetValue(balance);
    }

private:
    ICoinsEconomyConfigModel& _config;
    IStorageModel& _storage;
    Helmsa::Mutable<int> _coins;
};

} // namespace

void InstallCoins(Plinthos::Installer& installer) {
    installer.FastBind<CoinsService, ICoinsModel, ICoinsService>().Eager();
}

} // namespace Corvantis::Tessary
