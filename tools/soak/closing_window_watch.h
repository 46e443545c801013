// Tells the calendar's doing from a fault when a collectables challenge is brought items outside its window.
#pragma once

#include "drive/driver.h"
#include "helmsa/lifetime.h"
#include "models/collectables/collectables_challenge.h"
#include "models/game_field/game_field_model.h"
#include "models/items/special_items.h"

namespace Corvantis::Tessary {

/// A challenge's window may close while a level that holds its items is open: from the level's start until its tally
/// of special items is emptied at its end. The rules then log the items that the won level brings the closed challenge
/// as an error, "Can not count items while feature is not active". Outside such a level the line is a fault.
class ClosingWindowWatch {
public:
    explicit ClosingWindowWatch(Driver& driver) {
        const IGameFieldModel& field = driver.Get<IGameFieldModel>();
        _isLevelOpen = field.IsPlaying().Value();
        field.IsPlaying().Bind(_watching, [this](bool isPlaying) { _isLevelOpen = _isLevelOpen || isPlaying; }, false);
        driver.Get<ISpecialItemsModel>().CollectedItemsUpdated.Add(_watching, [this](const std::string& id, int) {
            if (id.empty())
                _isLevelOpen = false;
        });
        const ICollectablesChallenge* challenges[] = {&driver.Get<IGemChallengeService>(),
                                                      &driver.Get<ICoinsChallengeService>()};
        for (const ICollectablesChallenge* challenge : challenges)
            challenge->Active().Bind(
                _watching,
                [this](bool isActive) { _hasClosedUnderALevel = _hasClosedUnderALevel || (!isActive && _isLevelOpen); },
                false);
    }

    /// Since the watch began, or since it was told to forget.
    bool HasClosedUnderALevel() const { return _hasClosedUnderALevel; }
    void Forget() { _hasClosedUnderALevel = false; }

private:
    Helmsa::Lifetime _watching;
    bool _isLevelOpen = false;
    bool _hasClosedUnderALevel = false;
};

} // namespace Corvantis::Tessary
