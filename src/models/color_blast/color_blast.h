// One running Color Blast event: a picture under a grid of coloured cells, each of which a hammer of its colour opens.
#pragma once

#include "core/analytics/events/color_blast_events.h"
#include "core/assets/item.h"
#include "helmsa/mutable.h"
#include "models/color_blast/color_blast_records.h"

namespace Engine {
class Random;
struct Sprite;
} // namespace Engine

namespace Corvantis::Tessary {

class IColorBlastResourceModel;
class ITimeManager;

struct ColorBlastChunk {
    ColorBlastPosition GridPosition;
    ColorBlastColorType ColorType{};
    Helmsa::Mutable<bool> IsOpen;
};

/// The cells of one colour, row by row.
struct ColorBlastChunkContainer {
    ColorBlastColorType ColorType{};
    std::vector<ColorBlastChunk> Chunks;
    Helmsa::Mutable<bool> IsCompleted;
};

struct ColorBlastReward {
    int Level = 0;
    std::vector<Reward> Rewards;
    Helmsa::Mutable<bool> WasTaken;
};

enum class ChunkOpening { Opened, NotEnoughHammers, NothingToOpen };

/// Writes every change into its state entry at once. Its cells and rewards stay where they are for its whole life.
class ColorBlast {
public:
    /// The event must have cells and rewards.
    ColorBlast(std::shared_ptr<const ColorBlastEventModel> event, std::shared_ptr<const Engine::Sprite> picture,
               std::shared_ptr<ColorBlastStateModel> state, IColorBlastResourceModel& hammers, ITimeManager& time,
               Engine::Random& random);

    Helmsa::Event<> OnDateExpired;
    /// The state entry wants saving.
    Helmsa::Event<> OnStateChanged;

    const std::string& Id() const { return _event->Id; }
    const std::shared_ptr<const Engine::Sprite>& Picture() const { return _picture; }
    const std::vector<std::vector<ColorBlastColorType>>& Grid() const { return _event->Content.Grid; }
    /// In the order in which the colours first occur in the grid.
    const std::vector<ColorBlastChunkContainer>& ChunkContainers() const { return _containers; }
    const ColorBlastChunk& ChunkAt(ColorBlastPosition position) const;
    const std::vector<ColorBlastReward>& Rewards() const { return _rewards; }

    Helmsa::IBindable<ColorBlastEventStateType> StateType() const { return _stateType; }
    /// One level for each opened cell.
    Helmsa::IBindable<int> CurrentLevel() const { return _currentLevel; }
    /// The cells of all colours: the level at which the picture is whole.
    int TotalLevels() const;
    /// None once the event has expired.
    Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const { return _timeLeft; }

    void ToStart();
    void Update();

    /// Both spend a hammer only when a cell opens.
    ChunkOpening TryOpenChunk(ColorBlastPosition position);
    ChunkOpening TryOpenRandomChunk(ColorBlastColorType color);

    bool CanTakeReward() const;
    /// Marks the first reward that is due as taken, for the caller to pay. Null when none is.
    const ColorBlastReward* TryTakeReward();

    /// Draws the hammers for a level.
    std::vector<ItemCount> GetSpecialItemsToCreate();
    /// The hammers of the last won level, all colours in one entry, until the lobby has shown them.
    const std::vector<ItemCount>& CollectedItems() const { return _collectedItems; }
    void SetCollectedItems(std::vector<ItemCount> items);

    int GetOpenedTilesAmount() const;
    /// The hammers whose colour still has a closed cell.
    int GetHammersSuitableAmount() const;
    /// The same, but for colours whose hammers the player has never known, which it leaves unknown.
    int GetAvailableToOpenChunkCount() const;
    bool HasAnyResourcesForChunk() const;
    ColorBlastSteps Steps() const;

private:
    void CreateChunk(ColorBlastPosition position, ColorBlastColorType color);
    ColorBlastChunkContainer* FindContainer(ColorBlastColorType color);
    void Open(ColorBlastChunkContainer& container, ColorBlastChunk& chunk);
    void TryComplete();
    bool IsDue(const ColorBlastReward& reward) const;
    int DrawHammerCount(ColorBlastColorType color);

    // Each adds the record when the entry lacks it.
    ColorBlastChunkContainerStateModel& StateOf(ColorBlastColorType color);
    ColorBlastChunkStateModel& StateOf(const ColorBlastChunk& chunk);
    LevelRewardStateModel& StateOf(const ColorBlastReward& reward);

    std::shared_ptr<const ColorBlastEventModel> _event;
    std::shared_ptr<const Engine::Sprite> _picture;
    std::shared_ptr<ColorBlastStateModel> _state;
    IColorBlastResourceModel& _hammers;
    ITimeManager& _time;
    Engine::Random& _random;

    std::vector<ColorBlastChunkContainer> _containers;
    std::vector<ColorBlastReward> _rewards;
    std::vector<ItemCount> _collectedItems;
    Helmsa::Mutable<ColorBlastEventStateType> _stateType;
    Helmsa::Mutable<int> _currentLevel;
    Helmsa::Mutable<std::optional<Ticks>> _timeLeft;
};

} // namespace Corvantis::Tessary
