// What an arch is made of: items to repair, the groups in which they open, and the steps that reward the work.
#pragma once

#include "helmsa/mutable.h"
#include "models/portal/portal_records.h"

#include <deque>

namespace Corvantis::Tessary {

class IPortalResourcesModel;

/// `None` until its group opens; then it follows the resource count until it is repaired.
enum class PortalLevelItemState { None, NonInteractable, CanOpen, Opened };

class PortalLevelItem final : public Helmsa::Owner {
public:
    PortalLevelItem(PortalLevelItemConfig config, std::string resourceId, IPortalResourcesModel& resources,
                    PortalGroupStateModel& group);

    const std::string& Id() const { return _config.Id; }
    const std::string& GroupId() const { return _groupId; }
    int ResourcePrice() const { return _config.ResourcePrice; }
    Helmsa::IBindable<PortalLevelItemState> State() const { return _state; }
    Helmsa::IBindable<bool> IsActive() const { return _isActive; }
    bool IsOpened() const { return _record.IsOpened; }

    /// The player has far more than its price, and has not seen it since.
    bool CanBeRepairedForLongTime() const { return IsOverfilled() && !_record.SeenWhileRepairable; }
    void MarkSeen() { _record.SeenWhileRepairable = IsOverfilled(); }

private:
    friend class PortalArchLevel;

    void Activate();
    bool TryOpen();
    void UpdateState();
    PortalLevelItemState AffordState() const;
    bool IsOverfilled() const;

    PortalLevelItemConfig _config;
    std::string _groupId;
    std::string _resourceId;
    IPortalResourcesModel& _resources;
    PortalItemStateModel& _record;
    Helmsa::IBindable<int> _resourceCount;
    Helmsa::Mutable<PortalLevelItemState> _state;
    Helmsa::Mutable<bool> _isActive;
};

struct PortalGroupLevels {
    PortalGroupStateModel& Record;
    std::deque<PortalLevelItem> Items;
};

class PortalRewardContainer {
public:
    PortalRewardContainer(PortalRewardsConfig config, PortalRewardStateModel& record)
        : _config(std::move(config)), _record(record), _isOpened(record.IsOpened) {}

    int Queue() const { return _config.Queue; }
    Helmsa::IBindable<bool> IsOpened() const { return _isOpened; }

private:
    friend class PortalArchLevel;

    const std::vector<Reward>& OpenReward() {
        _record.IsOpened = true;
        _isOpened.SetValue(true);
        return _config.Rewards;
    }

    PortalRewardsConfig _config;
    PortalRewardStateModel& _record;
    Helmsa::Mutable<bool> _isOpened;
};

} // namespace Corvantis::Tessary
