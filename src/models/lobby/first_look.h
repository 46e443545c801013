// The tutorial that points at a feature's button on the main screen the first time it is there.
#pragma once

#include "core/ui/container_type.h"
#include "engine/math/rect.h"
#include "engine/scene/node.h"
#include "helmsa/lifetime.h"

#include <string>

namespace Corvantis::Tessary {

struct FirstLookData {
    std::string TutorialId;
    ContainerType Anchor{};
    /// What the button is, and that a tap opens it.
    std::string MessageKey;
    float HighlightSizeMultiplier = 2.5f;
    /// The live event that the button belongs to, if any.
    std::string EventId;
};

class IViewsContainerManager;

/// Where a lesson that points at a button of the main screen lays its box, in fractions of the screen.
Engine::Rect LobbyLessonBox(const Engine::Node& button, const IViewsContainerManager& anchors);

class IFirstLook {
public:
    virtual ~IFirstLook() = default;

    /// Queues the tutorial if it is due. It shows if it still is when its turn comes, and `button` has not ended.
    virtual void Queue(Helmsa::Scope button, FirstLookData look) = 0;
};

} // namespace Corvantis::Tessary
