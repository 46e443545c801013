// Tuning of the three families of boosts: on the panel, chosen before a level, and lying on the field.
#pragma once

#include "core/config/config_section.h"

#include <vector>

namespace Corvantis::Tessary {

enum class BoostType { Magnet, Back, Fan, Freeze };

enum class PregameBoostType { Lightning, Clock };

enum class IngameBoostType { Lightning, Clock };

struct BoostConfig {
    BoostType Type{};
    /// Locked below this level, and free of charge on it.
    int UnlockedLevel = 0;
    int InitialCount = 0;
    /// Seconds before it can be used again.
    float Cooldown = 0;
    /// Seconds for which the freeze holds the timer.
    float Duration = 0;

    void Keys(auto& key) {
        key("boostType", Type);
        key("unlockedFrom", UnlockedLevel);
        key("initialCount", InitialCount);
        key("cooldown", Cooldown);
        key("duration", Duration);
    }
};

/// The boosts of the in-level panel.
struct BoostsConfig {
    std::vector<BoostConfig> Boosts;

    const BoostConfig& GetConfigFor(BoostType type) const { return FirstOfType(Boosts, type); }

    void FromJson(const auto& reader) { reader.Read(Boosts); }
};
using IBoostsConfigModel = ConfigSection<BoostsConfig>;

struct PregameBoostConfig {
    PregameBoostType Type{};
    /// Items that the lightning destroys, or seconds that the clock adds.
    float Value = 0;
    int InitialCount = 0;
    int UnlockLevel = 0;

    void Keys(auto& key) {
        key("boostType", Type);
        key("value", Value);
        key("initialCount", InitialCount);
        key("unlockLevel", UnlockLevel);
    }
};

struct PregameBoostsConfig {
    /// Whether the choice of boosts carries over to the next level.
    bool RememberSelection = false;
    std::vector<PregameBoostConfig> Boosts;

    const PregameBoostConfig& GetConfigFor(PregameBoostType type) const { return FirstOfType(Boosts, type); }

    void Keys(auto& key) {
        key("rememberSelection", RememberSelection);
        key("boosts", Boosts);
    }
};
using IPregameBoostsConfigModel = ConfigSection<PregameBoostsConfig>;

struct IngameBoostConfig {
    IngameBoostType Type{};
    /// Items that the lightning destroys, or seconds that the clock adds.
    float Value = 0;
    int UnlockedLevel = 0;

    void Keys(auto& key) {
        key("type", Type);
        key("value", Value);
        key("unlockedFrom", UnlockedLevel);
    }
};

/// The boosts that lie on the field as items.
struct IngameBoostsConfig {
    std::vector<IngameBoostConfig> Boosts;

    const IngameBoostConfig& GetConfig(IngameBoostType type) const { return FirstOfType(Boosts, type); }

    void FromJson(const auto& reader) { reader.Read(Boosts); }
};
using IIngameBoostsConfigModel = ConfigSection<IngameBoostsConfig>;

} // namespace Corvantis::Tessary
