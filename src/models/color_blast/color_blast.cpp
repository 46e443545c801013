// The rules of one event: opening cells, earning rewards and dealing hammers.
#include "models/color_blast/color_blast.h"

#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/meta_events/meta_event_countdown.h"

namespace Corvantis::Tessary {
namespace {

using enum ColorBlastEventStateType;

/// The first record whose `key` is that of `fresh`, which is appended when there is none.
template <class Record, class Key>
Record& FindOrAdd(std::vector<Record>& records, Key Record::* key, const Record& fresh) {
    // The reference points into the vector, so a later append to the same vector may leave it
    // dangling. The StateOf callers use it within one statement.
    const auto found = std::ranges::find(records, fresh.*key, key);
    return found == records.end() ? records.emplace_back(fresh) : *found;
}

bool IsClosed(const ColorBlastChunk& chunk) {
    return !chunk.IsOpen.Value();
}

} // namespace

// Rebuilds the cells and rewards from the configuration and lays the saved progress over them. The
// stage, level and end time are read through the member _state, which is declared ahead of them
// and so is already set, while the parameter has been moved from.
ColorBlast::ColorBlast(std::shared_ptr<const ColorBlastEventModel> event, std::shared_ptr<const Engine::Sprite> picture,
                       std::shared_ptr<ColorBlastStateModel> state, IColorBlastResourceModel& hammers,
                       ITimeManager& time, Engine::Random& random)
    : _event(std::move(event)), _picture(std::move(picture)), _state(std::move(state)), _hammers(hammers), _time(time),
      _random(random), _stateType(_state->StateType), _currentLevel(_state->PassedLevels),
      _timeLeft(_state->TimeTo - time.NowLocal()) {
    for (const auto& [level, rewards] : _event->Content.Rewards) {
        ColorBlastReward& reward = _rewards.emplace_back(level, rewards);
        // A reward that the entry does not know gets a record here, marked as not taken.
        reward.WasTaken.SetValue(StateOf(reward).WasTaken);
    }
    // The grid is indexed by row and then column, but a position is written as column and then
    // row. Walking it row by row also fixes the order of the colours and of the cells within each.
    for (int row = 0; row < std::ssize(Grid()); ++row)
        for (int column = 0; column < std::ssize(Grid()[row]); ++column)
            CreateChunk({column, row}, Grid()[row][column]);

    // Both handlers copy the new value into the state entry before they raise OnStateChanged, so a
    // listener that saves the entry finds it up to date.
    _currentLevel.Bind(Helmsa::Scope{}, [this](int level) {
        _state->PassedLevels = level;
        OnStateChanged();
    });
    _stateType.Bind(Helmsa::Scope{}, [this](ColorBlastEventStateType type) {
        _state->StateType = type;
        OnStateChanged();
    });
    // Comes after the binding, so that a stage set to Finished here reaches the state entry too.
    TryComplete();
}

// A position outside the grid throws from at(). The two searches need no check for a miss, because
// the constructor made a cell in its colour's container for every place in the grid. Position {2,
// 0} is the third cell of the top row.
const ColorBlastChunk& ColorBlast::ChunkAt(ColorBlastPosition position) const {
    const ColorBlastColorType color = Grid().at(position.Y).at(position.X);
    const auto container = std::ranges::find(_containers, color, &ColorBlastChunkContainer::ColorType);
    return *std::ranges::find(container->Chunks, position, &ColorBlastChunk::GridPosition);
}

void ColorBlast::ToStart() {
    // A stage that is already InProcess or Finished stays as it is.
    if (_stateType.Value() == ReadyToStart)
        _stateType.SetValue(InProcess);
}

void ColorBlast::Update() {
    if (CountDownToEnd(_timeLeft, _state->TimeTo, _time.DeviceNowLocal()))
        OnDateExpired();
}

ChunkOpening ColorBlast::TryOpenChunk(ColorBlastPosition position) {
    ColorBlastChunkContainer& container = *FindContainer(Grid().at(position.Y).at(position.X));
    ColorBlastChunk& chunk = *std::ranges::find(container.Chunks, position, &ColorBlastChunk::GridPosition);
    // Tested before the hammer is spent, so that an open cell or a finished colour costs nothing.
    if (container.IsCompleted.Value() || !IsClosed(chunk))
        return ChunkOpening::NothingToOpen;
    if (!_hammers.TrySpend(container.ColorType, 1))
        return ChunkOpening::NotEnoughHammers;
    Open(container, chunk);
    return ChunkOpening::Opened;
}

// A colour that the picture lacks counts as done: it only looks whether the whole picture is.
ChunkOpening ColorBlast::TryOpenRandomChunk(ColorBlastColorType color) {
    const ColorBlastChunkContainer* container = FindContainer(color);
    if (!container) {
        TryComplete();
        return ChunkOpening::Opened;
    }
    std::vector<ColorBlastPosition> closed;
    for (const ColorBlastChunk& chunk : container->Chunks)
        if (IsClosed(chunk))
            closed.push_back(chunk.GridPosition);
    // The draw only chooses the cell. TryOpenChunk then takes the hammer, so both ways of opening
    // share one rule, and NotEnoughHammers can still come back from here.
    return closed.empty() ? ChunkOpening::NothingToOpen : TryOpenChunk(_random.Pick(closed));
}

bool ColorBlast::CanTakeReward() const {
    return std::ranges::any_of(_rewards, [this](const ColorBlastReward& reward) { return IsDue(reward); });
}

const ColorBlastReward* ColorBlast::TryTakeReward() {
    // One call takes one reward, in the order of the configuration. With rewards at levels 3, 5
    // and 10 and a current level of 5, the first call gives 3, the second 5 and the third null.
    const auto due = std::ranges::find_if(_rewards, [this](const ColorBlastReward& reward) { return IsDue(reward); });
    if (due == _rewards.end())
        return nullptr;
    StateOf(*due).WasTaken = true;
    due->WasTaken.SetValue(true);
    // Raised by hand, because taking a reward changes neither the level nor the stage, whose
    // handlers raise it otherwise.
    OnStateChanged();
    return &*due;
}

std::vector<ItemCount> ColorBlast::GetSpecialItemsToCreate() {
    if (_stateType.Value() != InProcess)
        return {};
    std::vector<ItemCount> items;
    for (const ColorBlastChunkContainer& container : _containers)
        if (const int count = container.IsCompleted.Value() ? 0 : DrawHammerCount(container.ColorType); count > 0)
            items.push_back({HammerItemId(container.ColorType), count});
    return items;
}

void ColorBlast::SetCollectedItems(std::vector<ItemCount> items) {
    std::erase_if(items, [](const ItemCount& item) { return !IsColoredHammer(item.Id); });
    // Replaces the previous list instead of adding to it.
    _collectedItems = MergeColoredHammers(items);
}

int ColorBlast::GetOpenedTilesAmount() const {
    std::ptrdiff_t amount = 0;
    // IsClosed serves as the projection, so counting false counts the open cells.
    for (const ColorBlastChunkContainer& container : _containers)
        amount += std::ranges::count(container.Chunks, false, IsClosed);
    return static_cast<int>(amount);
}

int ColorBlast::GetHammersSuitableAmount() const {
    int amount = 0;
    for (const ColorBlastChunkContainer& container : _containers)
        if (!container.IsCompleted.Value())
            amount = AddToCount(amount, _hammers.GetResource(container.ColorType).Value());
    return amount;
}

int ColorBlast::GetAvailableToOpenChunkCount() const {
    int amount = 0;
    for (const ColorBlastChunkContainer& container : _containers)
        if (!container.IsCompleted.Value() && _hammers.HasItem(container.ColorType))
            amount = AddToCount(amount, _hammers.GetResource(container.ColorType).Value());
    return amount;
}

bool ColorBlast::HasAnyResourcesForChunk() const {
    return std::ranges::any_of(_containers, [this](const ColorBlastChunkContainer& container) {
        // The same order as in GetAvailableToOpenChunkCount, and for the same reason.
        return !container.IsCompleted.Value() && _hammers.HasItem(container.ColorType) &&
               _hammers.GetResource(container.ColorType).Value() > 0;
    });
}

int ColorBlast::TotalLevels() const {
    int cells = 0;
    for (const ColorBlastChunkContainer& container : _containers)
        cells += static_cast<int>(container.Chunks.size());
    return cells;
}

ColorBlastSteps ColorBlast::Steps() const {
    return {Id(), _stateType.Value(), GetOpenedTilesAmount(), _hammers.GetResourcesAmount(),
            GetHammersSuitableAmount()};
}

void ColorBlast::CreateChunk(ColorBlastPosition position, ColorBlastColorType color) {
    // The first cell of a colour creates its container. Appending may move the containers, so the
    // line below looks it up again instead of keeping a pointer from before.
    if (!FindContainer(color))
        _containers.emplace_back(color).IsCompleted.SetValue(StateOf(color).IsCompleted);
    ColorBlastChunk& chunk = FindContainer(color)->Chunks.emplace_back(position, color);
    chunk.IsOpen.SetValue(StateOf(chunk).IsOpen);
}

ColorBlastChunkContainer* ColorBlast::FindContainer(ColorBlastColorType color) {
    const auto found = std::ranges::find(_containers, color, &ColorBlastChunkContainer::ColorType);
    return found == _containers.end() ? nullptr : &*found;
}

// The level goes up after the cell and its colour are written, because that is what saves them.
void ColorBlast::Open(ColorBlastChunkContainer& container, ColorBlastChunk& chunk) {
    // The entry is written before the bindable value, so whoever listens to the cell finds the
    // record already changed.
    StateOf(chunk).IsOpen = true;
    chunk.IsOpen.SetValue(true);
    // True once the cell just opened was the last closed one of its colour.
    if (std::ranges::none_of(container.Chunks, IsClosed)) {
        StateOf(container.ColorType).IsCompleted = true;
        container.IsCompleted.SetValue(true);
    }
    _currentLevel.SetValue(_currentLevel.Value() + 1);
    // The last cell of a picture of 12 first raises the level from 11 to 12 and then sets the
    // stage to Finished.
    TryComplete();
}

void ColorBlast::TryComplete() {
    // This would also hold with no containers at all, which is why the event must have cells.
    if (std::ranges::all_of(_containers, [](const auto& container) { return container.IsCompleted.Value(); }))
        _stateType.SetValue(Finished);
}

bool ColorBlast::IsDue(const ColorBlastReward& reward) const {
    // A reward whose level has been passed stays due until it is taken.
    return reward.Level <= _currentLevel.Value() && !reward.WasTaken.Value();
}

int ColorBlast::DrawHammerCount(ColorBlastColorType color) {
    // Drawn before the lookup, so a colour without configured chances uses up a random value too.
    const float drawn = _random.Value();
    const std::vector<ColorBlastResourcesModel>& resources = _event->Content.Resources;
    const auto resource = std::ranges::find(resources, color, &ColorBlastResourcesModel::Color);
    if (resource == resources.end())
        return 0;
    float sum = 0;
    for (const auto& [count, chance] : resource->ResourcesChances) {
        // The chances are stacked in their listed order. With 0.3 for 2 hammers and 0.5 for 1, a
        // draw of 0.2 gives 2, 0.6 falls under the sum of 0.8 and gives 1, and 0.9 passes both and
        // gives none.
        sum += chance;
        if (drawn <= sum)
            return count;
    }
    return 0;
}

ColorBlastChunkContainerStateModel& ColorBlast::StateOf(ColorBlastColorType color) {
    return FindOrAdd(_state->ChunkContainers, &ColorBlastChunkContainerStateModel::ColorType, {.ColorType = color});
}

ColorBlastChunkStateModel& ColorBlast::StateOf(const ColorBlastChunk& chunk) {
    // The record sits inside that of its colour, which the inner call adds first if it is missing.
    return FindOrAdd(StateOf(chunk.ColorType).ChunkStateModels, &ColorBlastChunkStateModel::Position,
                     {chunk.ColorType, chunk.GridPosition});
}

LevelRewardStateModel& ColorBlast::StateOf(const ColorBlastReward& reward) {
    // The id is the level as text, so rewards are told apart by level alone.
    return FindOrAdd(_state->RewardStateModels, &LevelRewardStateModel::Id,
                     {std::to_string(reward.Level), reward.Level});
}

} // namespace Corvantis::Tessary
