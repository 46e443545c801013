// The mascot's lines in the portal's tutorials.
#pragma once

#include "core/localization/localization_model.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "models/tutorials/tutorial_factory.h"

#include <algorithm>

namespace Corvantis::Tessary {

/// Where most of them stand: above the buttons and below the picture.
inline constexpr Engine::Rect PortalMessageBox{{0.03f, 0.205f}, {0.97f, 0.3f}};

/// An arch's story lies just over the play button, this far above it, in screen heights.
inline constexpr float StoryBoxGap = 0.02f;
/// The hint to tap stands over a box, this far up from its top at most, in screen heights.
inline constexpr float HintOverBox = 0.035f;
/// What the arch screen keeps free of its scene over the play button for a story's box and its hint, in screen heights.
inline constexpr float StoryBand = StoryBoxGap + (PortalMessageBox.Max.y - PortalMessageBox.Min.y) + HintOverBox;

/// The box, cut to the width of the card or the column of bars that it speaks of, which a wide screen leaves narrower
/// than itself. Measure it once the screen has been laid out.
inline Engine::Rect Over(const Engine::Node& card, Engine::Rect box) {
    const Engine::Rect span = Engine::ScreenRect(card);
    const float width = card.GetWorld().ScreenSize().x;
    box.Min.x = std::max(box.Min.x, span.Min.x / width);
    box.Max.x = std::min(box.Max.x, span.Max.x / width);
    return box;
}

inline TutorialMessageData PortalMessage(const ILocalizationModel& localization, std::string_view key,
                                         Engine::Rect box = PortalMessageBox) {
    return {.MinAnchor = box.Min,
            .MaxAnchors = box.Max,
            .Message = localization.GetLocalizedString(key),
            .ShowMascot = true};
}

} // namespace Corvantis::Tessary
