// A line of text that shows for a moment over everything.
#pragma once

#include <string>

namespace Corvantis::Tessary {

class IToastService {
public:
    virtual ~IToastService() = default;

    /// Takes the place of whatever is on the message layer.
    virtual void ShowToast(std::string localeKey) = 0;
};

} // namespace Corvantis::Tessary
