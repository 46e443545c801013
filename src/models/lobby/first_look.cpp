#include "models/lobby/first_look.h"

#include "core/application/work_priority_queue.h"
#include "core/localization/localization_model.h"
#include "core/ui/anchors/views_container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/groups.h"
#include "models/lobby/lobby_step.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Engine::Rect;

/// Where the play button cannot be found. Elsewhere the box keeps its height, and its ends where nothing narrows it.
constexpr Rect DefaultBox{{0.03f, 0.3f}, {0.97f, 0.395f}};
/// Between the box and the play button's ribbon, in shares of the screen's height.
constexpr float MessageGap = 0.008f;

/// The node's own rectangle and those of its children, which may stand out of it.
Rect Bounds(const Engine::Node& node) {
    Rect bounds = Engine::ScreenRect(node);
    for (const auto& child : node.Children())
        if (child->IsActive())
            bounds = bounds.Union(Engine::ScreenRect(*child));
    return bounds;
}

class FirstLook final : public IFirstLook {
public:
    FirstLook(IWorkPriorityQueue& queue, ITutorialsService& tutorials, ITutorialFactory& factory,
              IViewsContainerManager& anchors, ILocalizationModel& localization, Engine::Scheduler& scheduler)
        : _queue(queue), _tutorials(tutorials), _factory(factory), _anchors(anchors), _localization(localization),
          _scheduler(scheduler) {}

    void Queue(Helmsa::Scope button, FirstLookData look) override {
        if (_tutorials.IsCanStartTutorial(look.TutorialId))
            _queue.AddAction([this, button, look] { return Show(button, look); }, Priorities::Tutorial);
    }

private:
    Helmsa::Promise<> Show(Helmsa::Scope button, FirstLookData look) {
        if (!_tutorials.IsCanStartTutorial(look.TutorialId))
            co_return;
        // The button may have only just appeared, and has its place once the frame is laid out.
        co_await _scheduler.NextFrame(button);
        // Its page may be behind another tab, or it has gone again: the look stays due for the next time it shows.
        const Engine::Component* anchor = _anchors.GetView(look.Anchor);
        if (!anchor || !anchor->GetNode().IsActive())
            co_return;
        // The buttons stand along the sides, with their bars and timers below them: the finger comes from the middle.
        const bool onTheRight =
            Engine::ScreenPosition(anchor->GetNode()).x > anchor->GetNode().GetWorld().ScreenSize().x / 2;
        const Rect box = LobbyLessonBox(anchor->GetNode(), _anchors);
        const TutorialMessageData message{.MinAnchor = box.Min,
                                          .MaxAnchors = box.Max,
                                          .Message = _localization.GetLocalizedString(look.MessageKey),
                                          .ShowMascot = true};
        co_await _tutorials.BeginTutorial(_factory.CreateTutorial({
            .Id = look.TutorialId,
            .EventId = look.EventId,
            .Steps = {ClickMaskedViewStepData{.Container = look.Anchor,
                                              .HighlightSizeMultiplier = look.HighlightSizeMultiplier,
                                              .PointerFrom = onTheRight ? PointerSide::Left : PointerSide::Right,
                                              .Config = {.Message = message}}},
        }));
    }

    IWorkPriorityQueue& _queue;
    ITutorialsService& _tutorials;
    ITutorialFactory& _factory;
    IViewsContainerManager& _anchors;
    ILocalizationModel& _localization;
    Engine::Scheduler& _scheduler;
};

} // namespace

// The box lies just over the play button and its ribbon, and between the columns of side buttons where they reach
// down so far, as a tablet's do.
Engine::Rect LobbyLessonBox(const Engine::Node& button, const IViewsContainerManager& anchors) {
    const Engine::Vec2 screen = button.GetWorld().ScreenSize();
    Rect box = DefaultBox;
    if (const Engine::Component* play = anchors.GetView(ContainerType::Boosters);
        play && play->GetNode().IsActive() && play->GetNode().Parent()) {
        box.Min.y = Bounds(*play->GetNode().Parent()).Max.y / screen.y + MessageGap;
        box.Max.y = box.Min.y + DefaultBox.Height();
    }
    // The columns are looked for on the whole layer of the button.
    Engine::Node* layer = button.Parent();
    while (layer && layer->Parent() && layer->Parent()->Parent())
        layer = layer->Parent();
    if (!layer)
        return box;
    layer->Visit([&](Engine::Node& node) {
        if (!node.IsActive() || !node.Get<Engine::Column>())
            return;
        const Rect rect = Engine::ScreenRect(node);
        const bool overlaps = rect.Min.y / screen.y < box.Max.y && rect.Max.y / screen.y > box.Min.y;
        if (overlaps && rect.Max.x < screen.x / 2)
            box.Min.x = std::max(box.Min.x, rect.Max.x / screen.x);
        else if (overlaps && rect.Min.x > screen.x / 2)
            box.Max.x = std::min(box.Max.x, rect.Min.x / screen.x);
    });
    return box;
}

void InstallFirstLook(Plinthos::Installer& installer) {
    installer.FastBind<FirstLook, IFirstLook>();
}

} // namespace Corvantis::Tessary
