// How the WinX window and its popups are opened.
#pragma once

#include "helmsa/promise.h"
#include "models/win_x/win_x.h"
#include "plinthos/payload.h"

namespace Plinthos {
class IViewManager;
}

namespace Corvantis::Tessary {

class IProceduralAnimationService;

struct WinXEventWindowPayload : Plinthos::IPayload {
    explicit WinXEventWindowPayload(std::shared_ptr<Tessary::WinX> winX) : WinX(std::move(winX)) {}

    std::shared_ptr<Tessary::WinX> WinX;
};

using WinXEventInfoPayload = WinXEventWindowPayload;

struct WinXEventHowItWorksPayload : Plinthos::IPayload {
    WinXEventHowItWorksPayload(std::shared_ptr<Tessary::WinX> winX, bool isOpenWinXWindow)
        : WinX(std::move(winX)), IsOpenWinXWindow(isOpenWinXWindow) {}

    std::shared_ptr<Tessary::WinX> WinX;
    /// Otherwise the popup stands between the announcement and the window.
    bool IsOpenWinXWindow;
};

/// Replaces the main screen, whose flying rewards end with it.
Helmsa::Promise<> OpenWinXWindow(Plinthos::IViewManager& views, IProceduralAnimationService& flyOuts,
                                 std::shared_ptr<WinX> winX);

} // namespace Corvantis::Tessary
