// Hides offensive words in the names that players choose.
#pragma once

#include "helmsa/promise.h"

#include <string>
#include <string_view>

namespace Corvantis::Tessary {

class ICensorshipService {
public:
    virtual ~ICensorshipService() = default;

    static constexpr std::string_view CensorReplacement = "***";

    virtual Helmsa::Promise<> Initialize() = 0;
    /// Replaces every listed word, in any letter case and also inside longer words.
    virtual std::string Censor(std::string_view sourceText) const = 0;
};

} // namespace Corvantis::Tessary
