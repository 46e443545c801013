#include "models/lobby/first_look.h"

#include "core/application/work_priority_queue.h"
#include "core/ui/anchors/views_container.h"
#include "models/lobby/lobby_step.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class FirstLook final : public IFirstLook {
public:
    FirstLook(IWorkPriorityQueue& queue, ITutorialsService& tutorials, ITutorialFactory& factory,
              IViewsContainerManager& anchors, Engine::Scheduler& scheduler)
        : _queue(queue), _tutorials(tutorials), _factory(factory), _anchors(anchors), _scheduler(scheduler) {}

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
        co_await _tutorials.BeginTutorial(_factory.CreateTutorial({
            .Id = look.TutorialId,
            .EventId = look.EventId,
            .Steps = {ClickMaskedViewStepData{look.Anchor, look.HighlightSizeMultiplier}},
        }));
    }

    IWorkPriorityQueue& _queue;
    ITutorialsService& _tutorials;
    ITutorialFactory& _factory;
    IViewsContainerManager& _anchors;
    Engine::Scheduler& _scheduler;
};

} // namespace

void InstallFirstLook(Plinthos::Installer& installer) {
    installer.FastBind<FirstLook, IFirstLook>();
}

} // namespace Corvantis::Tessary
