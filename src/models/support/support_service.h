// Opens the mail program on a message to support, with the facts about the device filled in.
#pragma once

namespace Corvantis::Tessary {

class ISupportService {
public:
    virtual ~ISupportService() = default;

    virtual void LeaveFeedback() = 0;
    virtual void ContactSupport() = 0;
};

} // namespace Corvantis::Tessary
