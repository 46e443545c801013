// Anonymous sign-in. The user is kept in the data folder, so every launch is the same player.
#pragma once

#include "helmsa/promise.h"
#include "platform/backend/protocol.h"

#include <map>

namespace Engine {
class DataFolder;
}

namespace Corvantis::Tessary {

class WebRequests;
struct PlatformSettings;

class AuthClient {
public:
    AuthClient(WebRequests& web, Engine::DataFolder& folder, const PlatformSettings& settings);

    /// The user of the last sign-in to this backend, in this run or an earlier one.
    std::optional<AuthUser> CurrentUser() const;

    /// Has the backend confirm the current user, or make a new one if it knows no such user. Fails when offline.
    Helmsa::Promise<AuthUser> SignInAnonymously();
    /// Fails when there is none.
    Helmsa::Promise<> DeleteCurrentUser();

private:
    Helmsa::Promise<AuthUser> Send(std::string method, std::string path);
    /// False when the disk refused it.
    bool Keep();

    WebRequests& _web;
    Engine::DataFolder& _folder;
    const PlatformSettings& _settings;
    std::map<std::string, AuthUser> _users;
};

} // namespace Corvantis::Tessary
