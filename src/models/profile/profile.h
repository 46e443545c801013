// The player as others see them: a nickname, an avatar and an id on the backend. Also the names of made-up rivals.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Corvantis::Tessary {

inline constexpr const char* DefaultBuiltinAvatar = "Portrait1";

class IPlayerProfileService {
public:
    virtual ~IPlayerProfileService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;

    /// The shown level from which the player is asked for a nickname.
    virtual Helmsa::IBindable<int> UnlockLevel() const = 0;
    /// Censored. Empty until one is chosen.
    virtual Helmsa::IBindable<std::string> PlayerNickname() const = 0;
    virtual Helmsa::IBindable<std::string> PlayerAvatarId() const = 0;
    /// Empty until the backend has told it.
    virtual Helmsa::IBindable<std::string> PlayerUuid() const = 0;

    /// Both turn true with the first nickname, and stay so.
    virtual bool ProfileHasBeenSet() const = 0;
    virtual Helmsa::IBindable<bool> ProfileUpdateUnlocked() const = 0;

    /// An empty text never erases what is stored.
    virtual void SetNickname(const std::string& nickname) = 0;
    virtual void SetAvatarId(const std::string& avatarId) = 0;
    virtual void SetPlayerRemoteUuid(const std::string& playerId) = 0;

    /// The configured avatars that have a picture, in the order offered.
    virtual std::vector<std::string> GetAvatars() const = 0;
};

class IPlayerAvatarService {
public:
    virtual ~IPlayerAvatarService() = default;

    /// A square portrait with a rounded frame of its own. Only those that the profile's `Initialize` cached are found;
    /// any other id warns, and gives the default portrait or none.
    virtual std::shared_ptr<const Engine::Sprite> GetAvatarSprite(const std::string& id,
                                                                  bool fallbackToDefault = true) const = 0;
};

class INickNamesService {
public:
    virtual ~INickNamesService() = default;

    virtual void Init() = 0;
    /// Names for the bots of the races. Empty before `Init`.
    virtual const std::vector<std::string>& Names() const = 0;
};

} // namespace Corvantis::Tessary
