// Tuning of the player's profile.
#pragma once

#include "core/config/config_section.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct PlayerNicknameConfig {
    int UnlockLevel = 0;

    void Keys(auto& key) { key("UnlockLevel", UnlockLevel); }
};
using IPlayerNicknameConfigModel = ConfigSection<PlayerNicknameConfig>;

struct PlayerAvatarConfig {
    /// Ids in the order offered; one without a picture is left out.
    std::vector<std::string> Avatars;

    void Keys(auto& key) { key("avatars", Avatars); }
};
using IPlayerAvatarConfigModel = ConfigSection<PlayerAvatarConfig>;

} // namespace Corvantis::Tessary
