// The rules' handle on one item of the field. The rules never touch a view: they read the flags and the position here
// and raise the commands, which the item's view model plays.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/node.h"
#include "helmsa/event.h"
#include "helmsa/mutable.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct DiscoBallTimingModel;

/// A source may outlive its view; it is then inactive, and its commands reach nobody.
struct ItemSource {
    explicit ItemSource(std::string id) : Id(std::move(id)) {}

    /// On the field and not yet claimed by the lightning or the disco ball.
    bool IsLive() const { return IsActive && !IsReadyToDestroy; }

    void Doom() {
        IsReadyToDestroy = true;
        IsCollectable = false;
    }

    const std::string Id;
    /// False in the stash, and once the view is gone.
    bool IsActive = true;
    bool IsCollectable = true;
    bool IsReadyToDestroy = false;
    /// The view sets these two.
    Engine::Handle<Engine::Node> GameObject;
    Helmsa::Mutable<glm::vec3> WorldPosition{glm::vec3(0)};
    Helmsa::Mutable<bool> RotationFrozen{false};

    /// Raised by the view model when the item has entered the stash.
    Helmsa::Event<> OnCollected;

    /// Collect as after a tap, without its sound; the callback runs when the flight has ended.
    Helmsa::Event<std::function<void()>> CollectItem;
    /// The flag says whether the item's size changes too.
    Helmsa::Event<bool> ShowOutline;
    Helmsa::Event<bool> HideOutline;
    Helmsa::Event<glm::vec3> Move;
    /// Turns the item as its icon shows it to the camera above the field.
    Helmsa::Event<> TurnFaceUp;
    Helmsa::Event<> SetLightningEffect;
    Helmsa::Event<> DestroyByLightning;
    /// The item's point on the circle around the ball, and its outline colour.
    Helmsa::Event<glm::vec3, Engine::Color, const DiscoBallTimingModel&> SetItemSelectedByDiscoBall;
    Helmsa::Event<Engine::Handle<Engine::Node>, const DiscoBallTimingModel&> FlyToDiscoBall;
    /// The sweep of a won level: vanish within so many seconds.
    Helmsa::Event<float> DestroyInTheEnd;
};

using ItemSources = std::vector<std::shared_ptr<ItemSource>>;

} // namespace Corvantis::Tessary
