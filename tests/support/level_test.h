// The fixture of tests that play a level of their own making.
#pragma once

#include "models/game_field/game_field_model.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {

class LevelTest : public GameTest {
protected:
    /// The second level has no tutorial and no live event.
    static constexpr int QuietLevel = 1;

    /// A player who has accepted the terms, and whom start-up takes straight into that level.
    void StandAt(int levelNumber);
    /// Replaces the quiet level. With twenty items or so, all lie uncovered.
    void SetLevel(const std::vector<ItemCount>& goal, const std::vector<ItemCount>& field = {}, float time = 120);
    void BootIntoPlay();
    /// `SetLevel` and `BootIntoPlay`, and a moment for the items to come to rest.
    void Play(const std::vector<ItemCount>& goal, const std::vector<ItemCount>& field = {}, float time = 120);

    /// Taps one item of each id in turn, as fast as fingers go.
    void Take(std::initializer_list<std::string_view> ids);

    IGameFieldMutableModel& Field() { return Get<IGameFieldMutableModel>(); }
    float TimeLeft() { return Field().LeftTimeInSec().Value().value(); }
    std::vector<std::string> Stashed();
    /// Those in the stash included.
    int CountItems(const std::string& id) { return static_cast<int>(Field().GetItemSourcesById(id).size()); }
    /// How often the sound has started since the last call for any sound.
    int CountSound(std::string_view name);
    /// A parameter of the latest analytics event of that name, as text.
    std::string LastParam(std::string_view eventName, std::string_view key);
};

} // namespace Corvantis::Tessary
