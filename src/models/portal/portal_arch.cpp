// The rules of repairing, and of when an arch opens.
#include "models/portal/portal_arch.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/portal_events.h"
#include "core/assets/asset_paths.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/time/time_manager.h"
#include "models/levels/levels.h"
#include "models/portal/portal_service.h"
#include "models/rewards/rewards.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Joins an arch's configuration to its saved records and carries it from Closed through Open to
// Completed. The constructor builds the groups and items, finds the current group and then waits
// for a date, a prerequisite arch or nothing. Each repair goes through TryCompleteLevel, which
// spends the resource, wakes the next group when one is done and raises Progressed. The number of
// repaired items decides which reward step TryGetReward pays, and Update drives whatever depends
// on the clock.
constexpr int UnseenResourceGap = 10;

std::optional<DateTime> OptionalDate(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(AsLocalDateTime(text));
}

} // namespace

PortalLevelItem::PortalLevelItem(PortalLevelItemConfig config, std::string resourceId, IPortalResourcesModel& resources,
                                 PortalGroupStateModel& group)
    : _config(std::move(config)), _groupId(group.Id), _resourceId(std::move(resourceId)), _resources(resources),
      _record(FindOrAddRecord(group.Items, _config.Id)), _resourceCount(resources.GetResource(_resourceId)) {
    // The item's state follows the resource count through this binding, so a change in the
    // player's stock needs no call from the arch.
    _resourceCount.Bind(this, &PortalLevelItem::UpdateState);
}

void PortalLevelItem::Activate() {
    // The state is set before the item is marked active, so a listener to the activation finds it
    // up to date.
    _state.SetValue(IsOpened() ? PortalLevelItemState::Opened : AffordState());
    _isActive.SetValue(true);
}

bool PortalLevelItem::TryOpen() {
    // The opened check comes first, so a repaired item is not paid for twice. Whether the item
    // belongs to the current group is checked by TryCompleteLevel, not here.
    if (IsOpened() || !_resources.TrySpend(_resourceId, ResourcePrice()))
        return false;
    _record.IsOpened = true;
    // Needed although spending changes the bound count, because the record was not yet marked as
    // opened at that moment.
    UpdateState();
    return true;
}

// An unopened item that is still asleep keeps its state, however many resources come in.
void PortalLevelItem::UpdateState() {
    if (IsOpened())
        _state.SetValue(PortalLevelItemState::Opened);
    else if (_isActive.Value())
        _state.SetValue(AffordState());
}

PortalLevelItemState PortalLevelItem::AffordState() const {
    using enum PortalLevelItemState;
    return _resourceCount.Value() < ResourcePrice() ? NonInteractable : CanOpen;
}

bool PortalLevelItem::IsOverfilled() const {
    // At a price of 5, a stock of 15 is enough and 14 is not.
    return _state.Value() == PortalLevelItemState::CanOpen &&
           _resourceCount.Value() - ResourcePrice() >= UnseenResourceGap;
}

PortalArchLevel::PortalArchLevel(PortalArchLevelConfig config, PortalStateModel& state,
                                 const PortalArchLevel* prerequisite, Services services)
    : _config(std::move(config)), _services(services), _countdownEnd(OptionalDate(_config.OpenDate)),
      _opensAt(OptionalDate(_config.Condition.Timer.Date)), _record(FindOrAddRecord(state.Portals, _config.Id)) {
    // Checked before anything is built, because the first group is dereferenced below and
    // _currentGroup must point at one.
    if (_config.PortalGroups.empty())
        throw std::invalid_argument("It has no groups.");
    BuildPieces();
    _completedLevels.SetValue(static_cast<int>(std::ranges::count_if(_items, &PortalLevelItem::IsOpened)));
    if (_countdownEnd)
        _timeLeft.SetValue(*_countdownEnd - _services.Time.DeviceNowLocal());

    // A reload wakes the first group and the current one, and leaves those between them asleep. It also finishes
    // what a new configuration has left with nothing to repair.
    std::ranges::for_each(_groups.front().Items, &PortalLevelItem::Activate);
    AdvanceGroups();
    // AdvanceGroups wakes only an unfinished group, so the last group of a finished arch is woken
    // here.
    if (IsFinished())
        std::ranges::for_each(_currentGroup->Items, &PortalLevelItem::Activate);
    _wasOpen = IsFinished();
    if (IsFinished())
        _state.SetValue(ArchState::Completed);
    else
        AwaitCondition(prerequisite);
}

std::string PortalArchLevel::ContentPrefab() const {
    return AssetPaths::PortalContentPrefab(Id());
}

int PortalArchLevel::GetItemsCountCanOpen() const {
    return static_cast<int>(std::ranges::count_if(_currentGroup->Items, [](const PortalLevelItem& item) {
        return item.State().Value() == PortalLevelItemState::CanOpen;
    }));
}

bool PortalArchLevel::NeedInstantOpening() const {
    return _state.Value() != ArchState::Closed &&
           std::ranges::any_of(_items, &PortalLevelItem::CanBeRepairedForLongTime);
}

bool PortalArchLevel::TryCompleteLevel(PortalLevelItem& item) {
    const auto isItem = [&](const PortalLevelItem& each) { return &each == &item; };
    // Items are compared by address, and membership is tested before TryOpen, so nothing is spent
    // on an item from another group.
    if (std::ranges::none_of(_currentGroup->Items, isItem) || !item.TryOpen())
        return false;

    const int level = _services.Levels.CurrentLevelNumber();
    _services.Audio.PlayFX(AudioClipKeys::CollectOnlyPop);
    _services.Analytics.FireEvent(
        Events::PortalItemRepaired(level, Id(), item.GroupId(), item.Id(), item.ResourcePrice()));
    _completedLevels.SetValue(_completedLevels.Value() + 1);

    AdvanceGroups();
    // The record can already be finished while a group added by a newer configuration is being
    // repaired. The second check keeps completion from being reported again.
    if (IsFinished() && _state.Value() != ArchState::Completed) {
        _services.Analytics.FireEvent(Events::PortalCompleted(level, Id()));
        _state.SetValue(ArchState::Completed);
    }
    Progressed();
    return true;
}

std::optional<std::vector<Reward>> PortalArchLevel::TryGetReward() {
    const auto step = std::ranges::find_if(_rewards, [&](const PortalRewardContainer& each) {
        // The match is exact: a step with Queue 3 is found while 3 items are repaired and passed
        // over once there are 4. Call this after each repair, before the next one.
        return !each.IsOpened().Value() && each.Queue() == _completedLevels.Value();
    });
    if (step == _rewards.end())
        return std::nullopt;

    const std::vector<Reward>& rewards = step->OpenReward();
    for (const Reward& reward : rewards)
        _services.Rewards.CollectReward(reward);
    Progressed();
    return rewards;
}

void PortalArchLevel::Update() {
    // The value is emptied one update after it has reached zero or less, so listeners see the end
    // of the countdown first. Once empty it stays so.
    if (const std::optional<Ticks> left = _timeLeft.Value())
        _timeLeft.SetValue(*left > 0 ? std::optional(*_countdownEnd - _services.Time.DeviceNowLocal()) : std::nullopt);
    if (_opensAt && _state.Value() == ArchState::Closed && _services.Time.DeviceNowLocal() >= *_opensAt)
        Open();
}

void PortalArchLevel::BuildPieces() {
    for (const PortalGroupsLevelConfig& config : _config.PortalGroups) {
        PortalGroupLevels& group = _groups.emplace_back(FindOrAddRecord(_record.Groups, config.Id));
        // The addresses of the items are kept in _items, so neither groups nor items may be
        // relocated after this.
        for (const PortalLevelItemConfig& item : config.PortalLevels)
            _items.push_back(&group.Items.emplace_back(item, ResourceId(), _services.Resources, group.Record));
    }
    for (const PortalRewardsConfig& config : _config.PortalRewards)
        _rewards.emplace_back(config, FindOrAddRecord(_record.Rewards, config.Id));
}

// The current group is the first unfinished one, or else the last.
void PortalArchLevel::AdvanceGroups() {
    for (PortalGroupLevels& group : _groups) {
        _currentGroup = &group;
        // A finished group stays finished even if a new configuration adds an item to it. A group
        // without items counts as finished at once.
        group.Record.IsFinished |= std::ranges::all_of(group.Items, &PortalLevelItem::IsOpened);
        if (!group.Record.IsFinished) {
            std::ranges::for_each(group.Items, &PortalLevelItem::Activate);
            return;
        }
    }
    _record.IsFinished = true;
}

// A date is watched by `Update`.
void PortalArchLevel::AwaitCondition(const PortalArchLevel* prerequisite) {
    // A date takes precedence: with one set, the prerequisite is not even watched.
    if (_opensAt)
        return;
    if (!prerequisite)
        return Open();
    prerequisite->State().Bind(this, [this](ArchState state) {
        if (state == ArchState::Completed && _state.Value() == ArchState::Closed)
            Open();
    });
}

// Start-up builds the arches before it loads a level, so those that are open already send nothing.
void PortalArchLevel::Open() {
    if (const LevelTuplePtr level = _services.Levels.CurrentLevel().Value())
        _services.Analytics.FireEvent(Events::PortalAvailable(level->LevelCorrectNumber, Id()));
    _record.IsOpen = true;
    _state.SetValue(ArchState::Open);
}

} // namespace Corvantis::Tessary
