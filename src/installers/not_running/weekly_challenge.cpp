// A week without a challenge.
#include "helmsa/mutable.h"
#include "models/rewards/rewards.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoWeeklyChallenge final : public IWeeklyChallengeModel, public IWeeklyChallengeService {
public:
    // Registers a handler that does nothing, so the reward has a taker although there are no
    // weekly items to double.
    explicit NoWeeklyChallenge(IRewardsService& rewards) {
        rewards.AddHandler(RewardIds::DoubleWeeklyItems, [](float) {});
    }

    Helmsa::IBindable<std::string> RequiredItemId() const override { return Helmsa::Mutable<std::string>(); }
    Helmsa::Promise<> LoadData() override { co_return; }
    ItemCount GetSpecialItemsToCreate(int) override { return {}; }
};

} // namespace

void InstallWeeklyChallenge(Plinthos::Installer& installer) {
    // Eager, because the constructor has work to do: the handler must be registered even if nobody
    // asks for either interface.
    installer.FastBind<NoWeeklyChallenge, IWeeklyChallengeModel, IWeeklyChallengeService>().Eager();
}

} // namespace Corvantis::Tessary
