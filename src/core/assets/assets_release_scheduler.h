// Puts off releasing assets until the main screen opens, when nothing shows them any more.
#pragma once

#include "helmsa/promise.h"

#include <string>

namespace Corvantis::Tessary {

class IAssetsReleaseScheduler;

/// Pending until the release, or until it is withdrawn; spent after that.
class ReleaseMarkToken {
public:
    ReleaseMarkToken(IAssetsReleaseScheduler& scheduler, int id) : _scheduler(&scheduler), _id(id) {}

    void CancelMark() const;
    /// True once the asset is released, false once the mark is withdrawn. A spent token logs an error and gives false.
    Helmsa::Promise<bool> AwaitRelease() const;

    bool operator==(const ReleaseMarkToken&) const = default;

private:
    IAssetsReleaseScheduler* _scheduler;
    int _id;
};

class IAssetsReleaseScheduler {
public:
    virtual ~IAssetsReleaseScheduler() = default;

    /// Marks exactly this path.
    virtual ReleaseMarkToken MarkAssetsToRelease(std::string path) = 0;
    virtual void ReleaseMarkedAssets() = 0;

private:
    friend class ReleaseMarkToken;

    virtual void Unmark(int id) = 0;
    virtual Helmsa::Promise<bool> GetMarkAwaiter(int id) = 0;
};

} // namespace Corvantis::Tessary
