// Loads the tuning that ships with the game and hands each section to its readers.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

class IGlobalConfigService {
public:
    virtual ~IGlobalConfigService() = default;

    /// Fails, and leaves every section empty, when the file is missing or is not what the records expect.
    virtual Helmsa::Promise<> LoadConfig() = 0;
};

} // namespace Corvantis::Tessary
