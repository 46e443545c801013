// The plane rush: the player against forty-nine bots, moved by the tickets that wins earn.
#pragma once

namespace Corvantis::Tessary {

class IPlaneRushService {
public:
    virtual ~IPlaneRushService() = default;

    virtual void Init() = 0;
    /// Counts a won level.
    virtual void ApplyProgressLevel() = 0;
};

} // namespace Corvantis::Tessary
