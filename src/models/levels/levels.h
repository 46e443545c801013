// The player's place in the level sequence, and the current level as its files describe it.
#pragma once

#include "core/assets/item.h"
#include "helmsa/bindable.h"
#include "helmsa/promise.h"

#include <memory>
#include <vector>

namespace Corvantis::Tessary {

/// One variant of a level.
struct Level {
    /// The label that chooses the difficulty mark in the level's headers.
    int Difficulty = 0;
    /// In seconds, with the game mode's multiplier applied.
    float Time = 0;
    /// So many losses lead to the next easier variant; 0 never does.
    int SwitchCount = 0;
    /// An id may be a pattern, which is resolved when the level starts.
    std::vector<ItemCount> Goal;
    std::vector<ItemCount> Field;
};

/// A level in all its variants, the easiest first.
struct LevelTuple {
    std::vector<Level> Variants;
    /// The number shown to the player: how many levels they have passed.
    int LevelCorrectNumber = 0;
    /// The number of the files it was read from.
    int LevelNumber = 0;

    const Level& GetLevelByGlobalDifficulty(int globalDifficulty) const {
        return Variants.at(static_cast<std::size_t>(globalDifficulty));
    }
};

using LevelTuplePtr = std::shared_ptr<const LevelTuple>;

class ILevelModel {
public:
    virtual ~ILevelModel() = default;

    /// Empty until the first load.
    virtual Helmsa::IBindable<LevelTuplePtr> CurrentLevel() const = 0;

    /// The shown number of the current level; 0 before the first load.
    int CurrentLevelNumber() const {
        const LevelTuplePtr level = CurrentLevel().Value();
        return level ? level->LevelCorrectNumber : 0;
    }
};

/// The new numbers are stored before the files are read, so a failed load leaves the previous level current.
class ILevelService {
public:
    virtual ~ILevelService() = default;

    virtual Helmsa::Promise<> LoadData() = 0;
    virtual Helmsa::Promise<> SwitchToNextLevel() = 0;
    virtual Helmsa::Promise<> SwitchToPreviousLevel() = 0;

    /// Makes that file current and counts one more level as passed.
    virtual Helmsa::Promise<> SetLevel(int levelNumber) = 0;

    /// Jumps to that file and shows the same number.
    virtual Helmsa::Promise<> SetCheatLevel(int levelNumber) = 0;
};

} // namespace Corvantis::Tessary
