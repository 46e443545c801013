// Speaks for both challenges to the level and to the loader of special items.
#include "models/collectables/collectables_items.h"

#include "models/collectables/collectables_challenge.h"
#include "models/items/special_items_loader.h"
#include "plinthos/installer.h"

#include <array>
#include <set>

namespace Corvantis::Tessary {
namespace {

// Passes each challenge's items on when a level is created, and keeps one special items provider
// in step with what the running challenges collect. When availability or completion changes, it
// works out the wanted ids afresh from both challenges and reports only the differences from the
// last set.
class CollectablesItemsProvider final : public ICollectablesItemsCreationProvider, public Helmsa::Owner {
public:
    CollectablesItemsProvider(IGemChallengeService& gems, ICoinsChallengeService& coins, ISpecialItemsLoader& loader)
        : _challenges{&gems, &coins} {
        loader.RegisterSpecialItemsProvider(_provider);
        for (const ICollectablesChallenge* challenge : _challenges) {
            challenge->IsAvailable().Bind(this, &CollectablesItemsProvider::UpdateItemIds);
            challenge->Completed().Bind(this, &CollectablesItemsProvider::UpdateItemIds);
        }
    }

    std::vector<ItemCount> GetItemsToCreate() override {
        std::vector<ItemCount> items;
        // Entries are not merged: if both challenges name the same item, the list holds it twice,
        // each with its own count.
        for (ICollectablesChallenge* challenge : _challenges) {
            if (const std::optional<ItemCount> item = challenge->GetItemsToCreate())
                items.push_back(*item);
        }
        return items;
    }

private:
    // The two may be given the same item, which then stays until neither wants it.
    void UpdateItemIds() {
        std::set<std::string> wanted;
        for (const ICollectablesChallenge* challenge : _challenges) {
            if (challenge->IsCollecting())
                wanted.insert(challenge->RequiredItem());
        }
        // Only ids new to the set are announced. Going from {A} to {A, B} adds B and leaves A
        // alone.
        for (const std::string& id : wanted) {
            if (!_itemIds.contains(id))
                _provider.OnSpecialItemAdded(id);
        }
        for (const std::string& id : _itemIds) {
            if (!wanted.contains(id))
                _provider.OnSpecialItemRemoved(id);
        }
        // Replaced last, because both loops above compare against the old set.
        _itemIds = std::move(wanted);
    }

    std::array<ICollectablesChallenge*, 2> _challenges;
    SpecialItemsProvider _provider;
    // The ids announced as added and not yet removed.
    std::set<std::string> _itemIds;
};

} // namespace

void InstallCollectablesItems(Plinthos::Installer& installer) {
    installer.FastBind<CollectablesItemsProvider, ICollectablesItemsCreationProvider>().Eager();
}

} // namespace Corvantis::Tessary
