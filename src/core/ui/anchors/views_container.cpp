// The registry of anchors, and the anchors themselves.
#include "core/ui/anchors/views_container.h"

#include "core/ui/anchors/scale_punch.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <map>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

class ViewsContainerManager final : public IViewsContainerManager {
public:
    void SetView(ContainerType containerType, Component& view) override {
        auto& views = _views[containerType];
        std::erase_if(views, [](const Handle<Component>& each) { return !each; });
        if (std::ranges::find(views, &view, &Handle<Component>::Get) == views.end())
            views.emplace_back(view);
    }

    void UnsetView(ContainerType containerType, Component& view) override {
        if (const auto views = _views.find(containerType); views != _views.end())
            std::erase(views->second, Handle<Component>(view));
    }

    void Clear() override { _views.clear(); }

private:
    Component* FindView(ContainerType containerType, Filter filter) const override {
        const auto known = _views.find(containerType);
        if (known == _views.end())
            return nullptr;
        const auto& views = known->second;
        const auto newest = std::find_if(views.rbegin(), views.rend(), [](const auto& each) { return bool(each); });
        if (newest != views.rend() && filter(**newest))
            return newest->Get();
        Helmsa::Logger::LogWarning(fmt::format("No view found for type {}", Helmsa::NameOf(containerType)));
        return nullptr;
    }

    std::map<ContainerType, std::vector<Handle<Component>>> _views;
};

class ViewSetterComponent final : public BaseViewComponent {
public:
    using BaseViewComponent::BaseViewComponent;
};

class ProceduralItemsTargetComponent final : public BaseViewComponent {
public:
    using BaseViewComponent::BaseViewComponent;
};

class ViewBounceComponent final : public BaseViewComponent {
public:
    using BaseViewComponent::BaseViewComponent;

    void PlayAnimation() override {
        Node& target = _animatingObject ? *_animatingObject : GetNode();
        _tween.Kill();
        target.SetLocalScale(1);
        _tween = CounterPunch.Play(target);
    }

private:
    OptionalRef<Node> _animatingObject{this, "animatingObject"};
    Tween _tween;
};

} // namespace

void InstallViewsContainer(Plinthos::Installer& installer) {
    installer.FastBind<ViewsContainerManager, IViewsContainerManager>().ForViews<IViewsContainerManager>();
    installer.InstallComponent<ViewSetterComponent>();
    installer.InstallComponent<ProceduralItemsTargetComponent>();
    installer.InstallComponent<ViewBounceComponent>();
}

} // namespace Corvantis::Tessary
