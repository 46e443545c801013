// Features describe a tutorial as a list of step presets; the factory works out holes, finger and endings.
// Points, offsets and anchors are fractions of the screen from its bottom left.
#pragma once

#include "core/ui/container_type.h"
#include "engine/assets/picture.h"
#include "engine/scene/node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Corvantis::Tessary {

struct ItemSource;
struct Tutorial;

enum class TutorialLayer { Screen, Popup };
enum class PointSelectAnimationType { Idle, SlideDown, SlideUp };

struct TutorialMessageData {
    /// The corners of the box.
    glm::vec2 MinAnchor{0};
    glm::vec2 MaxAnchors{1};
    /// Already localised.
    std::string Message;
    /// A step's message ends the step after so many seconds; 0 never does.
    long long LifeTime = 0;
    bool ShowMascot = false;
};

struct TutorialStepConfig {
    /// Field items take no taps.
    bool CollectionBlocked = false;
    /// When the step ends.
    bool CloseOutsideStepMessage = false;
    bool TapToContinue = false;
    /// Real seconds before the step shows.
    float Delay = 0;
    /// Real seconds after which it ends by itself. Like the message, it carries into later steps that give none.
    std::optional<float> AutoCompleteDelay;
    std::function<void()> PreDelayCallback;
    std::function<void()> PostStepCallback;
    std::optional<TutorialMessageData> Message;
};

/// How a hole's sprite covers its rectangle. Only a sliced one keeps its border at its own size; the others stretch.
enum class MaskImageType { Simple, Sliced, Tiled, Filled };

/// A hole in the dark, where a node is when the tutorial is created.
struct TutorialMaskData {
    Engine::Handle<Engine::Node> Rect;
    float SizeMultiplier = 1;
    /// The hole's shape. The usual one is a soft spot that is clear over its middle half.
    Engine::SpritePtr Sprite;
    MaskImageType ImageType = MaskImageType::Sliced;
};

// The next five darken the screen. Any tap ends them, and one in a hole first reaches what lies below. Each takes
// further holes besides its own, which pass taps on in the same way.

/// Points at a place. Its own hole has no size, so that only the further holes let a tap through.
struct ClickMaskedPositionStepData {
    glm::vec2 PointerPosition{0};
    float PointerAngle = 0;
    PointSelectAnimationType PointerAnimationType = PointSelectAnimationType::Idle;
    std::vector<TutorialMaskData> AdditionalMaskRects;
    TutorialStepConfig Config;
};

/// The side of its node from which a finger points. Its tip then rests on the middle of that edge, the hand lies
/// outside the node, and the side sets the finger's angle.
enum class PointerSide { Below, Above, Left, Right };

/// Points at a node in a hole.
struct ClickMaskedRectTransformStepData {
    TutorialMaskData Mask;
    glm::vec2 PointerOffset{0};
    float PointerAngle = 0;
    /// Without one, the tip rests on the middle of the node, at the angle given.
    std::optional<PointerSide> PointerFrom;
    /// Laid beside the node, the hand grows smaller where it would leave the screen, rather than lie over the node.
    bool PointerShrinksToFit = false;
    PointSelectAnimationType PointerAnimationType = PointSelectAnimationType::Idle;
    std::vector<TutorialMaskData> AdditionalMaskRects;
    TutorialStepConfig Config;
};

/// Points at the anchor of that type, in a hole.
struct ClickMaskedViewStepData {
    ContainerType Container{};
    float HighlightSizeMultiplier = 1;
    float PointerAngle = 0;
    std::optional<PointerSide> PointerFrom;
    Engine::SpritePtr MaskOverrideSprite;
    MaskImageType MaskOverrideImageType = MaskImageType::Sliced;
    PointSelectAnimationType PointerAnimationType = PointSelectAnimationType::Idle;
    std::vector<TutorialMaskData> AdditionalMaskRects;
    TutorialStepConfig Config;
};

/// Any number of holes, and no finger. Without any it still has one, of no size, in the corner.
struct MaskRectTransformStepData {
    std::vector<TutorialMaskData> Masks;
    TutorialStepConfig Config;
};

/// Hole and finger follow the one item that can be collected. It sets the step's two callbacks itself.
struct CollectItemStepData {
    std::shared_ptr<ItemSource> Item;
    glm::vec2 PointerOffset{0};
    float PointerAngle = 0;
    float HighlightSizeMultiplier = 1;
    std::vector<TutorialMaskData> AdditionalMaskRects;
    TutorialStepConfig Config;
};

/// Lasts until a triple leaves the stash, which it reports first. When one of the items is collected, the finger
/// moves on to another like it. Nothing darkens the screen.
struct FirstLevelStepData {
    /// The middle of the item that the finger's ring marks first. The hand hangs just under it, off the other items.
    glm::vec2 PointerPosition{0};
    std::vector<std::shared_ptr<ItemSource>> Items;
    std::function<void()> OnStashRelease;
    TutorialStepConfig Config;
};

/// Ends by its message's lifetime or its auto-complete delay.
struct GeneralStepData {
    TutorialStepConfig Config;
};

/// Lasts until a triple leaves the stash, which it reports first.
struct ReleaseStashStepData {
    std::function<void()> OnStashRelease;
    TutorialStepConfig Config;
};

using TutorialStepData = std::variant<ClickMaskedPositionStepData, ClickMaskedRectTransformStepData,
                                      ClickMaskedViewStepData, MaskRectTransformStepData, CollectItemStepData,
                                      FirstLevelStepData, GeneralStepData, ReleaseStashStepData>;

struct TutorialData {
    std::string Id;
    /// The live event that shows the tutorial, if any.
    std::string EventId;
    TutorialLayer Layer = TutorialLayer::Screen;
    /// Keeps others from starting, and the countdown held, for a second tutorial that follows.
    bool PreventTutorialsUnlockOnComplete = false;
    /// Shown from the start until a step closes it.
    std::optional<TutorialMessageData> OutsideStepMessage;
    std::vector<TutorialStepData> Steps;
};

/// The height of every step's finger on a screen of that size, in canvas units. It grows and shrinks with the screen's
/// height for its width.
float PointerHeightOn(glm::vec2 screen);

/// Puts the fingertip just under a field item, so that the hand hangs clear of it.
inline constexpr glm::vec2 ItemPointerOffset{0, -0.04f};

class ITutorialFactory {
public:
    virtual ~ITutorialFactory() = default;

    /// Throws when a node or an anchor that a step needs is not there.
    virtual std::shared_ptr<Tutorial> CreateTutorial(TutorialData data) = 0;
};

} // namespace Corvantis::Tessary
