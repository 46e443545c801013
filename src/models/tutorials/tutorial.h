// A tutorial as the factory builds it and the overlay runs it.
#pragma once

#include "engine/math/rect.h"
#include "helmsa/mutable.h"
#include "models/tutorials/tutorial_factory.h"
#include "plinthos/payload.h"

#include <deque>

namespace Corvantis::Tessary {

inline constexpr const char* TutorialViewName = "Tutorial";

struct TutorialFinger {
    Helmsa::IBindable<glm::vec2> ViewportPoint;
    /// In degrees; at 0 it points up.
    float ZAngle = 0;
    /// In canvas units.
    float Height = 0;
    PointSelectAnimationType Animation = PointSelectAnimationType::Idle;
    /// From the point to the fingertip of a hand that hangs below it. A hand turned over, or laid beside the point,
    /// keeps its tip as far off the point on its own side. With one, the ring marks the point rather than the tip.
    glm::vec2 Offset{0};
    /// A hand laid beside its tip that would leave the screen grows smaller to fit, its tip kept where it is, rather
    /// than drawing its tip back onto what it points at.
    bool ShrinksToFit = false;
    /// Rectangles, such as the middles of other toys, that a hand which hangs below its tip or stands over it leaves
    /// bare where it can, moving its tip sideways off the point by up to its own width. Fractions of the screen.
    std::function<std::vector<Engine::Rect>()> KeepClearOf;
};

/// Its middle and its size are fractions of the screen.
struct TutorialHole {
    Helmsa::IBindable<glm::vec2> ViewportPoint;
    glm::vec2 Size{0};
    Engine::SpritePtr Sprite;
    MaskImageType ImageType = MaskImageType::Sliced;
};

struct TutorialStep {
    TutorialStepConfig Config;
    /// When set, the only item that can be collected.
    std::shared_ptr<ItemSource> TargetCollectionItem;
    Helmsa::Mutable<std::shared_ptr<const TutorialFinger>> Finger;
    /// How dark the screen is around the holes. At 0 there is no dark layer, and taps go where they would. A dark
    /// layer without holes passes every tap on and ends nothing.
    float HighlightPower = 0;
    std::vector<TutorialHole> Holes;
    /// The dark lets a drag reach what lies below it, and the tap at the drag's end still ends the step.
    bool PassesSwipes = false;
    /// Succeeded by whatever comes first: the player's deed, a tap, or a timer.
    Helmsa::ControllablePromise<> Completion;
    /// Of its subscriptions to items and to the stash.
    Helmsa::Lifetime Listening;
};

struct Tutorial : Plinthos::IPayload {
    std::string Id;
    std::string EventId;
    std::string LayerName;
    bool PreventTutorialsUnlockOnComplete = false;
    std::optional<TutorialMessageData> OutsideStepMessage;
    /// Their handlers point at them, so they never move.
    std::deque<TutorialStep> Steps;
    /// True when it was passed, false when its overlay was destroyed first.
    Helmsa::ControllablePromise<bool> TutorialClosedHandle;
};

} // namespace Corvantis::Tessary
