// Joins things that fly across the screen to the counters and icons that they fly to.
#pragma once

#include "core/ui/container_type.h"
#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// Of several anchors of one type, the newest that still exists answers.
class IViewsContainerManager {
public:
    virtual ~IViewsContainerManager() = default;

    virtual void SetView(ContainerType containerType, Engine::Component& view) = 0;
    virtual void UnsetView(ContainerType containerType, Engine::Component& view) = 0;
    virtual void Clear() = 0;

    /// Null when there is none or it is no `T`, with a warning unless the type has never had an anchor.
    template <class T = Engine::Component>
    T* GetView(ContainerType containerType) const {
        const Filter isT = [](Engine::Component& view) { return dynamic_cast<T*>(&view) != nullptr; };
        return dynamic_cast<T*>(FindView(containerType, isT));
    }

protected:
    using Filter = bool (*)(Engine::Component&);

private:
    virtual Engine::Component* FindView(ContainerType containerType, Filter filter) const = 0;
};

/// An anchor of its `containerType` from its creation, even on an inactive node, and then whenever it is enabled.
/// Templates use `ViewSetterComponent`, `ProceduralItemsTargetComponent` and `ViewBounceComponent`.
class BaseViewComponent : public Engine::Component {
public:
    explicit BaseViewComponent(IViewsContainerManager& viewsContainer) : _viewsContainer(viewsContainer) {}

    /// Something has arrived.
    virtual void PlayAnimation() {}

protected:
    void OnCreated() override { _viewsContainer.SetView(_containerType, *this); }
    void OnEnabled() override { _viewsContainer.SetView(_containerType, *this); }
    void OnDisabled() override { _viewsContainer.UnsetView(_containerType, *this); }

private:
    IViewsContainerManager& _viewsContainer;
    Engine::Param<ContainerType> _containerType{this, "containerType"};
};

} // namespace Corvantis::Tessary
