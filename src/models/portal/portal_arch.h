// One arch: closed until its condition is met, then repaired group by group.
#pragma once

#include "core/time/date_time.h"
#include "models/portal/portal_pieces.h"

#include <optional>

namespace Corvantis::Tessary {

class IAnalyticsService;
class IAudioService;
class ILevelModel;
class IRewardsService;
class ITimeManager;

enum class ArchState { Closed, Completed, Open };

class PortalArchLevel final : public Helmsa::Owner {
public:
    struct Services {
        IPortalResourcesModel& Resources;
        IRewardsService& Rewards;
        IAnalyticsService& Analytics;
        ILevelModel& Levels;
        IAudioService& Audio;
        ITimeManager& Time;
    };

    /// `prerequisite` is the arch that its condition names, if there is one before it. Throws `std::invalid_argument`
    /// for a date that is none, or when it has no group.
    PortalArchLevel(PortalArchLevelConfig config, PortalStateModel& state, const PortalArchLevel* prerequisite,
                    Services services);

    /// A repair was made or a step paid, and the state must be saved.
    Helmsa::Event<> Progressed;

    const std::string& Id() const { return _config.Id; }
    const std::string& ArchId() const { return _config.ArchId; }
    const std::string& ResourceId() const { return _config.ResourceId; }
    std::string ContentPrefab() const;

    Helmsa::IBindable<ArchState> State() const { return _state; }
    bool IsFinished() const { return _record.IsFinished; }
    /// The localisation key of what a closed arch is waiting for.
    const char* ConditionKey() const { return _opensAt ? "CONDITION_TIMER" : "CONDITION_CLOSED"; }
    /// Until `OpenDate`; empty without one, and from the frame after it has run out.
    Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const { return _timeLeft; }
    /// Its completion has been celebrated, or happened before this run.
    bool WasOpen() const { return _wasOpen; }
    void SetVisualOpenState() { _wasOpen = true; }

    /// Over all groups, in their order.
    const std::vector<PortalLevelItem*>& Items() const { return _items; }
    const std::vector<PortalRewardContainer>& PortalRewards() const { return _rewards; }
    Helmsa::IBindable<int> CompletedLevels() const { return _completedLevels; }
    int GetTotalLevelsCount() const { return static_cast<int>(_items.size()); }
    int GetItemsCountCanOpen() const;
    /// The player is hoarding resources, and should be shown what they are for.
    bool NeedInstantOpening() const;

    /// False, with nothing changed, unless it is a broken item of the current group that the player can afford.
    bool TryCompleteLevel(PortalLevelItem& item);
    /// Pays the first unpaid step whose `Queue` is exactly the number of repaired items.
    std::optional<std::vector<Reward>> TryGetReward();

    void Update();

private:
    void BuildPieces();
    void AdvanceGroups();
    void AwaitCondition(const PortalArchLevel* prerequisite);
    void Open();

    PortalArchLevelConfig _config;
    Services _services;
    std::optional<DateTime> _countdownEnd;
    std::optional<DateTime> _opensAt;
    PortalArchStateModel& _record;

    std::deque<PortalGroupLevels> _groups;
    PortalGroupLevels* _currentGroup = nullptr;
    std::vector<PortalLevelItem*> _items;
    std::vector<PortalRewardContainer> _rewards;
    Helmsa::Mutable<ArchState> _state{ArchState::Closed};
    Helmsa::Mutable<int> _completedLevels;
    Helmsa::Mutable<std::optional<Ticks>> _timeLeft;
    bool _wasOpen = false;
};

} // namespace Corvantis::Tessary
