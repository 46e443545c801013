// What the rules hand to the view of one field item, and what they may ask of its view model.
#pragma once

#include "core/assets/item.h"
#include "engine/assets/mesh.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"
#include "plinthos/payload.h"

#include <functional>

namespace Corvantis::Tessary {

class IItem3dViewModel {
public:
    virtual ~IItem3dViewModel() = default;

    virtual const std::string& ItemId() const = 0;
    virtual Engine::Handle<Engine::Node> ItemGameObject() const = 0;

    // Only the disco ball's view answers these.
    virtual void ActivateDiscoBallChainLightning(Engine::Handle<Engine::Node> targetItem, Engine::Color color) = 0;
    virtual void DiscoBallReactOnItem() = 0;
    virtual void ReleaseDiscoBallLightnings() = 0;
    virtual void DestroyDiscoBall() = 0;
};

struct Item3dPayload : Plinthos::IPayload {
    std::shared_ptr<const Engine::ItemPrefab> ItemPrefab;
    Engine::Vec3 SpawnPosition{0};
    Engine::Quat SpawnRotation = Engine::NoRotation;
    Tessary::Item Item;
    /// Runs when the item has been released from the stash. Empty for an ordinary item.
    std::function<void(IItem3dViewModel&)> ReleaseCallback;
    bool IsSpecial = false;
};

} // namespace Corvantis::Tessary
