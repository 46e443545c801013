// The check for a newer version of the game.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

enum class UpdateResult { NotUpdated, UpdateHandled, UpdateTimeout };

class IAppUpdaterService {
public:
    virtual ~IAppUpdaterService() = default;

    virtual Helmsa::Promise<UpdateResult> CheckUpdates() = 0;
};

} // namespace Corvantis::Tessary
