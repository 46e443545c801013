// The two screens of start-up: a still picture from the first frame on, then the "LoadingScreen" view.
#pragma once

#include "helmsa/bindable.h"
#include "plinthos/payload.h"

namespace Corvantis::Tessary {

class IPreloadingScreenComponent {
public:
    virtual ~IPreloadingScreenComponent() = default;

    /// Removes the still picture for good.
    virtual void Hide() = 0;
};

struct LoadingScreenPayload : Plinthos::IPayload {
    LoadingScreenPayload(Helmsa::IBindable<float> progress, Helmsa::IBindable<int> downloadProgress,
                         Helmsa::IBindable<int> downloadMaxProgress)
        : Progress(std::move(progress)), DownloadProgress(std::move(downloadProgress)),
          DownloadMaxProgress(std::move(downloadMaxProgress)) {}

    /// From 0 to 1.
    Helmsa::IBindable<float> Progress;
    /// Negative while nothing is being downloaded.
    Helmsa::IBindable<int> DownloadProgress;
    Helmsa::IBindable<int> DownloadMaxProgress;
};

} // namespace Corvantis::Tessary
