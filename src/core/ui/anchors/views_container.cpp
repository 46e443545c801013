// The registry of anchors, and the anchors themselves.
#include "core/ui/anchors/views_container.h"

#include "core/ui/anchors/scale_punch.h"
#include "engine/scene/theme.h"
#include "engine/scene/world.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <map>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// Remembers which views stand for each container type, and supplies the components for anchors,
// one of which plays a punch on its target. The registry holds handles, not the views themselves,
// so a destroyed view shows up as an empty handle and is passed over. Among the living, the one
// registered last wins. The punch is described by data that `Parse` reads from the theme, with
// `CounterPunch` as the default.
class ViewsContainerManager final : public IViewsContainerManager {
public:
    void SetView(ContainerType containerType, Component& view) override {
        auto& views = _views[containerType];
        // Dead handles are swept out here, so the list does not grow as views come and go. A view
        // already listed keeps its place and does not become the newest.
        std::erase_if(views, [](const Handle<Component>& each) { return !each; });
        if (std::ranges::find(views, &view, &Handle<Component>::Get) == views.end())
            views.emplace_back(view);
    }

    void UnsetView(ContainerType containerType, Component& view) override {
        // Looked up with `find`, since `[]` would leave an empty entry for a type that was never
        // set.
        if (const auto views = _views.find(containerType); views != _views.end())
            std::erase(views->second, Handle<Component>(view));
    }

    void Clear() override { _views.clear(); }

private:
    Component* FindView(ContainerType containerType, Filter filter) const override {
        const auto known = _views.find(containerType);
        // A type that was never registered gives null silently; the warning below is for a type
        // that is known but has no fitting view.
        if (known == _views.end())
            return nullptr;
        const auto& views = known->second;
        // Searched from the back: of A, B and C with C destroyed, B is found. The filter is then
        // asked about B alone.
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

    // A punch that is cut off leaves the target at an in-between scale. Stopping it first and then
    // resetting the scale lets each punch start from the same size. The target's resting scale is
    // thus taken to be 1, and another one would be lost.
    void PlayAnimation() override {
        Node& target = _animatingObject ? *_animatingObject : GetNode();
        _tween.Kill();
        target.SetLocalScale(1);
        _tween = _animationData->Play(target);
    }

private:
    Param<ProceduralItemScalePunchAnimationData> _animationData{this, "animationData", CounterPunch};
    // When this is not set, the component's own node is scaled.
    OptionalRef<Node> _animatingObject{this, "animatingObject"};
    Tween _tween;
};

} // namespace

void Parse(std::string_view name, World& world, ProceduralItemScalePunchAnimationData& value) {
    const Theme::Attributes* fields = world.Get<Theme>().Find("Punch", name);
    if (!fields)
        ThrowExpected("the name of a punch of the theme", name);
    // Starts from the defaults, so a record that gives only `time` gets a vibrato of 10 and an
    // elasticity of 1, and nothing of the old value remains. If a field then fails, `value` keeps
    // what was read up to there.
    value = {};
    for (const auto& [field, text] : *fields) {
        if (field == "time")
            Engine::Parse(text, world, value.Time);
        else if (field == "punchScale")
            Engine::Parse(text, world, value.PunchScale);
        else if (field == "vibrato")
            Engine::Parse(text, world, value.Vibrato);
        else if (field == "elasticity")
            Engine::Parse(text, world, value.Elasticity);
        else if (field == "punchEase")
            Engine::Parse(text, world, value.PunchEase);
        else
            ThrowExpected("time, punchScale, vibrato, elasticity or punchEase", field);
    }
}

void InstallViewsContainer(Plinthos::Installer& installer) {
    installer.FastBind<ViewsContainerManager, IViewsContainerManager>().ForViews<IViewsContainerManager>();
    installer.InstallComponent<ViewSetterComponent>();
    installer.InstallComponent<ProceduralItemsTargetComponent>();
    installer.InstallComponent<ViewBounceComponent>();
}

} // namespace Corvantis::Tessary
