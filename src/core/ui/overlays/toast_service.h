// A line of text that shows for a moment over everything.
#pragma once

#include "plinthos/payload.h"

#include <string>

namespace Corvantis::Tessary {

struct ToastMessagePayload : Plinthos::IPayload {
    explicit ToastMessagePayload(std::string localeKey) : Message(std::move(localeKey)) {}

    std::string Message;
};

class IToastService {
public:
    virtual ~IToastService() = default;

    /// Takes the place of whatever is on the message layer.
    virtual void ShowToast(std::string localeKey) = 0;
};

} // namespace Corvantis::Tessary
