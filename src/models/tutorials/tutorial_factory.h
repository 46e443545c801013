// Features describe a tutorial as a list of step presets; the factory works out holes, finger and endings.
#pragma once

#include <glm/vec2.hpp>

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
    /// The corners of the box, as fractions of the screen from its bottom left.
    glm::vec2 MinAnchor{0};
    glm::vec2 MaxAnchors{1};
    /// Already localised.
    std::string Message;
    long long LifeTime = 0;
    bool ShowMascot = false;
};

struct TutorialStepConfig {
    std::optional<TutorialMessageData> Message;
};

/// The player must collect this item.
struct CollectItemStepData {
    std::shared_ptr<ItemSource> Item;
    glm::vec2 PointerOffset{0};
    float PointerAngle = 0;
    float HighlightSizeMultiplier = 1;
    TutorialStepConfig Config;
};

using TutorialStepData = std::variant<CollectItemStepData>;

struct TutorialData {
    std::string Id;
    /// The live event that shows the tutorial, if any.
    std::string EventId;
    TutorialLayer Layer = TutorialLayer::Screen;
    bool PreventTutorialsUnlockOnComplete = false;
    std::optional<TutorialMessageData> OutsideStepMessage;
    std::vector<TutorialStepData> Steps;
};

class ITutorialFactory {
public:
    virtual ~ITutorialFactory() = default;

    virtual std::shared_ptr<Tutorial> CreateTutorial(TutorialData data) = 0;
};

} // namespace Corvantis::Tessary
