// The anonymous sign-in that gives the player a user id, and the token that the backend asks for.
#pragma once

#include "helmsa/bindable.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

class IAuthModel {
public:
    virtual ~IAuthModel() = default;

    /// Whether this run's sign-in has succeeded.
    virtual Helmsa::IBindable<bool> IsAuthorized() const = 0;
    /// Empty until signed in.
    virtual Helmsa::IBindable<std::optional<std::string>> UserId() const = 0;
};

class IAuthService {
public:
    virtual ~IAuthService() = default;

    /// A run signs in once: every call shares that attempt and its outcome, even a failure.
    virtual Helmsa::Promise<bool> Authorize() = 0;
    virtual Helmsa::Promise<bool> DeleteUser() = 0;
    /// The user of an earlier run serves even if this run's sign-in failed. Empty when there is no user at all.
    virtual Helmsa::Promise<std::optional<std::string>> GetUserToken() = 0;
};

} // namespace Corvantis::Tessary
