// Whether the player can see the screen layer's view, and reach it.
#pragma once

#include "core/view_management/view_names.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {

/// A popup or a message lies over the screen layer. The level's countdown stops under one, and its lessons wait:
/// opening a tutorial closes what lies above the tutorial's layer. While `Open` replaces the screen's own view the
/// layers are empty for a moment, but no level is playing then.
inline bool IsScreenCovered(const Plinthos::IViewManager& views) {
    return views.HighestBusyLayer().Value() != LayerNames::ScreenLayer;
}

} // namespace Corvantis::Tessary
