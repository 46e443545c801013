// The anonymous sign-in that gives the player a user id.
#pragma once

#include "helmsa/bindable.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

class IAuthModel {
public:
    virtual ~IAuthModel() = default;

    /// Empty until signed in.
    virtual Helmsa::IBindable<std::optional<std::string>> UserId() const = 0;
};

class IAuthService {
public:
    virtual ~IAuthService() = default;

    virtual Helmsa::Promise<> Authorize() = 0;
};

} // namespace Corvantis::Tessary
