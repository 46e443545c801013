// How often the game asks something of the player, and when reminders may come.
#pragma once

#include "core/config/config_section.h"

#include <cstdint>

namespace Corvantis::Tessary {

struct RateUsConfig {
    int MinLevelForAvailable = 0;
    /// Wins in a row within the current launch.
    int MinWinsForOpenInSession = 0;
    /// From this many stars the player is sent to the store page.
    int Threshold = 0;

    void Keys(auto& key) {
        key("minLevelForAvailable", MinLevelForAvailable);
        key("minWinsForOpenInSession", MinWinsForOpenInSession);
        key("threshold", Threshold);
    }
};
using IRateUsConfigModel = ConfigSection<RateUsConfig>;

/// What the recurring prompts share.
struct CallToActionConfig {
    int ShowAttemptCount = 0;
    /// Used-up attempts come back this long after the last one.
    std::int64_t ResetAttemptsCooldownSec = 0;
    int CoinsRewardAmount = 0;
    int MinLevelForAvailable = 0;
    float RewardDisplayDelay = 0;

    void Keys(auto& key) {
        key("showAttemptCount", ShowAttemptCount);
        key("resetAttemptsCooldownSec", ResetAttemptsCooldownSec);
        key("coinsRewardAmount", CoinsRewardAmount);
        key("minLevelForAvailable", MinLevelForAvailable);
        key("rewardDisplayDelay", RewardDisplayDelay);
    }
};

/// The tracking-consent prompt.
struct AttConfig : CallToActionConfig {
    int EntersForShow = 0;

    void Keys(auto& key) {
        CallToActionConfig::Keys(key);
        key("entersForShow", EntersForShow);
    }
};
using IAttConfigModel = ConfigSection<AttConfig>;

struct CommunityGroupConfig : CallToActionConfig {
    int ShowPerLevels = 0;

    void Keys(auto& key) {
        CallToActionConfig::Keys(key);
        key("showPerLevels", ShowPerLevels);
    }
};
using ICommunityGroupConfigModel = ConfigSection<CommunityGroupConfig>;

/// The local hours within which reminders fire; the end is excluded.
struct RetentionNotificationConfig {
    int StartHour = 0;
    int EndHour = 0;

    void Keys(auto& key) {
        key("minHour", StartHour);
        key("maxHour", EndHour);
    }
};
using IRetentionNotificationConfigModel = ConfigSection<RetentionNotificationConfig>;

} // namespace Corvantis::Tessary
