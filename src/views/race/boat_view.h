// One lane of the race: a boat that sails from where it was last seen to where it is now.
#pragma once

#include "engine/clips/animation.h"
#include "engine/tween/tween.h"
#include "views/contests/contest_widgets.h"

namespace Corvantis::Tessary {

class BoatView final : public Engine::Component {
public:
    /// `lane` decides the boat's colour.
    void Init(ContestantPtr boat, int targetLevelCount, int lane);
    /// Catches up with the boat's levels and place.
    void Sail();
    /// Gives a boat in a winning place its medal, with a flourish if the place is new.
    void ShowBadge();

private:
    // On a short screen the lanes are lower than the boat and its card were drawn for, and both shrink to fit.
    void OnRectChanged() override { FitToLane(); }
    void OnStart() override { FitToLane(); }
    void FitToLane();
    void PlaceBoat(float progress);
    Helmsa::Promise<> SwapBadge(Helmsa::Scope swap);

    Engine::Ref<ContestantCard> _card{this, "card"};
    Engine::Ref<Engine::Node> _boatNode{this, "boat"};
    Engine::Ref<BaseStyle> _livery{this, "hull"};
    Engine::Ref<Engine::Label> _level{this, "level"};
    Engine::Ref<Engine::Node> _wake{this, "wake"};
    Engine::Ref<PlaceMedal> _badge{this, "badge"};
    Engine::Ref<Engine::Animation> _badgeAnimation{this, "badge"};
    Engine::Param<float> _movementTime{this, "movementTime", 3};
    /// The lane height at which the boat and the card take their full size.
    Engine::Param<float> _fullHeight{this, "fullHeight", 212};
    ContestantPtr _boat;
    int _targetLevelCount = 0;
    Engine::Tween _move;
    Helmsa::Lifetime _badgeSwap;
};

} // namespace Corvantis::Tessary
