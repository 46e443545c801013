// The game's calls to its backend.
#pragma once

#include "helmsa/promise.h"
#include "platform/backend/protocol.h"

namespace Corvantis::Tessary {

/// What the game wants the backend to know.
struct RemotePlayerProperties {
    std::string PlayerNickname;
    int Level = 0;
    std::string AvatarId;
    bool NotificationsAvailable = false;
};

/// A call fails without a user, without an answer within three seconds, and when the answer is a refusal or no JSON. A
/// single field that cannot be read only warns.
class IApiClient {
public:
    virtual ~IApiClient() = default;

    virtual Helmsa::Promise<GetPlayerRawData> GetPlayer() = 0;
    /// Answers the player's id on the backend, which may be empty.
    virtual Helmsa::Promise<std::string> StorePlayer(RemotePlayerProperties newProperties) = 0;
    virtual Helmsa::Promise<LeaderboardsData> GetLeaderboards() = 0;
};

} // namespace Corvantis::Tessary
