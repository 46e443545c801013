// What the screens of Color Blast hand to each other, and their one way into the window.
#pragma once

#include "core/view_management/view_names.h"
#include "models/color_blast/color_blast_color.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {

struct ColorBlastHowItWorksPayload : Plinthos::IPayload {
    explicit ColorBlastHowItWorksPayload(bool isWindowOpen) : IsOpenColorBlastWindow(isWindowOpen) {}

    /// When it is not, the rules lead on to the window and start the event.
    bool IsOpenColorBlastWindow;
};

struct ColorBlastNotEnoughResourcePayload : Plinthos::IPayload {
    explicit ColorBlastNotEnoughResourcePayload(ColorBlastColorType color) : ColorType(color) {}

    ColorBlastColorType ColorType;
};

inline void OpenColorBlastWindow(Plinthos::IViewManager& views, IProceduralAnimationService& flyOuts) {
    flyOuts.StopAnimation();
    flyOuts.SetAnimationsGlobalState(StateType::ColorBlast);
    views.Open(LayerNames::ScreenLayer, ViewNames::ColorBlastWindow);
}

} // namespace Corvantis::Tessary
