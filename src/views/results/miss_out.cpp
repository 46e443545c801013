// What giving up costs in the running races. With two panels it slides from one to the other and back.
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/scroll_view.h"
#include "models/plane_rush/plane_rush_service.h"
#include "models/race/race_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

class MissOutViewModel final : public Plinthos::ViewModel {
public:
    MissOutViewModel(IPlaneRushService& planeRush, IRaceService& race) : _planeRush(planeRush), _race(race) {}

    // The two checks are independent, so the container gets no panel, one or two. When both races
    // run, the plane rush panel is created first.
    void SetMissOutItemsContainer(Engine::Node& container) {
        if (_planeRush.StateType().Value() == PlaneRushStateType::InProcess)
            CreateSubView(ViewNames::PlaneRushMissOutPopup, container);
        if (_race.State().Value() == RaceState::InProcess)
            CreateSubView(ViewNames::RaceMissOutPopup, container);
    }

private:
    IPlaneRushService& _planeRush;
    IRaceService& _race;
};

class MissOutView final : public Plinthos::ViewBehaviour<MissOutViewModel> {
    void OnViewModelSet() override {
        // The panels are created before the slide is set up, so the scroll view has its content
        // when the first move comes.
        Model().SetMissOutItemsContainer(_scroll->Content());
        // One pass is a pause of 0.7 s, a slide of 0.2 s and another pause of 0.7 s. Yoyo plays
        // the next pass backwards, so the closing pause of one pass meets the opening pause of the
        // next and a panel rests for 1.4 s between slides. Without the second pause the slide
        // would turn back as soon as it arrived.
        Sequence(*this)
            .AppendInterval(_pauseDuration)
            .Append(TweenValue(*this, 0, 1, _animDuration, [this](float at) { _scroll->SetNormalizedPosition(at); })
                        .SetEase(_animEase))
            .AppendInterval(_pauseDuration)
            .SetLoops(Engine::Tween::Endless, Engine::LoopType::Yoyo);
    }

    Engine::Ref<Engine::ScrollView> _scroll{this, "scroll"};
    Engine::Param<float> _animDuration{this, "animDuration", 0.2f};
    // Used at both ends of a pass, so the rest between two slides is twice this value.
    Engine::Param<float> _pauseDuration{this, "pauseDuration", 0.7f};
    Engine::Param<Engine::Ease> _animEase{this, "animEase", Engine::Ease::InOutSine};
};

} // namespace

void InstallMissOut(Plinthos::Installer& installer) {
    installer.InstallView<MissOutView>(ViewNames::MissOutPopup);
}

} // namespace Corvantis::Tessary
