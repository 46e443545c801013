// The mascot's lines in the portal's tutorials.
#pragma once

#include "core/localization/localization_model.h"
#include "models/tutorials/tutorial_factory.h"

namespace Corvantis::Tessary {

/// Where most of them stand: above the buttons and below the picture.
inline constexpr Engine::Rect PortalMessageBox{{0.03f, 0.205f}, {0.97f, 0.3f}};

inline TutorialMessageData PortalMessage(const ILocalizationModel& localization, std::string_view key,
                                         Engine::Rect box = PortalMessageBox) {
    return {.MinAnchor = box.Min,
            .MaxAnchors = box.Max,
            .Message = localization.GetLocalizedString(key),
            .ShowMascot = true};
}

} // namespace Corvantis::Tessary
