// How references and prefabs find their targets.
#include "engine/scene/fields.h"

#include "engine/scene/blueprint.h"
#include "engine/scene/search.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// Turns the names and paths of a template into nodes, components and blueprints, starting at the
// node of the component that holds the field. Links gather their targets through Take, by path if
// one is given and by the field's own name if not, while a prefab looks for a blueprint. Targets
// are shared pointers, so a link keeps them in memory until it is loaded again or released.
std::shared_ptr<Component> ComponentOn(const Node& node, auto filter) {
    const auto match = std::ranges::find_if(node.Components(), [&](const auto& each) { return filter(*each); });
    return match == node.Components().end() ? nullptr : *match;
}

std::shared_ptr<Component> ComponentOnOrBelow(const Node& node, auto filter) {
    if (auto component = ComponentOn(node, filter))
        return component;
    const Node* below = NearestBelow(node, [&](Node& candidate) { return ComponentOn(candidate, filter) != nullptr; });
    return below ? ComponentOn(*below, filter) : nullptr;
}

const Blueprint* PrototypeOf(const Node& node, std::string_view name) {
    if (const Blueprint* blueprint = node.GetBlueprint())
        for (const Blueprint& child : blueprint->Children)
            if (child.IsPrototype() && child.ValueOf("name") == name)
                return &child;
    return nullptr;
}

[[noreturn]] void ThrowNoTarget(std::string_view path) {
    throw std::invalid_argument(fmt::format("found no node \"{}\" of the right kind", path));
}

} // namespace

// The component keeps this address, and Node::Attach loads the fields in the order they were
// constructed.
Field::Field(Component* owner, std::string_view name) : _owner(*owner), _name(name) {
    owner->_fields.push_back(this);
}

void Field::NotifyChanged() {
    if (_owner._isCreated && !_owner._isDestroyed)
        _owner.OnFieldChanged();
}

bool Link::Take(Node* node, Filter filter) {
    if (!node)
        return false;
    auto component = filter ? ComponentOnOrBelow(*node, filter) : nullptr;
    if (filter && !component)
        return false;
    // The named node is kept even when the component was found below it.
    _targets.push_back({node->shared_from_this(), std::move(component)});
    return true;
}

void Link::LoadOne(std::optional<std::string_view> path, Filter filter, bool isRequired) {
    _targets.clear();
    Node& own = Holder().GetNode();
    if (path) {
        // A path that was given must lead to a target, so this throws even when the reference is
        // optional.
        if (!Take(own.Find(*path), filter))
            ThrowNoTarget(*path);
        return;
    }
    // The test itself stores the target. The name is checked first, so a node of another name is
    // not taken, and a namesake without a fitting component lets the search go on.
    const auto takeIfNamed = [&](Node& node) { return node.Name() == Name() && Take(&node, filter); };
    if (NearestBelow(own, takeIfNamed) || takeIfNamed(own) || !isRequired)
        return;
    // Only components on the holder's own node count here. A reference to a plain node has no such
    // fallback.
    if (!filter || !ComponentOn(own, filter))
        ThrowNoTarget(Name());
    Take(&own, filter);
}

void Link::LoadAll(std::optional<std::string_view> paths, Filter filter) {
    _targets.clear();
    Node& own = Holder().GetNode();
    if (!paths) {
        own.Visit([&](Node& node) {
            if (&node != &own && node.Name() == Name())
                Take(&node, filter);
        });
        return;
    }
    for (std::string_view path : Split(*paths)) {
        const bool wantsChildren = path.ends_with('*');
        Node* node = own.Find(path.substr(0, path.size() - wantsChildren));
        // A plain path that fails the filter throws, but children that fail it are skipped.
        if (!node || (!wantsChildren && !Take(node, filter)))
            ThrowNoTarget(path);
        if (wantsChildren)
            for (const auto& child : node->Children())
                Take(child.get(), filter);
    }
}

void Link::CheckTarget() const {
    // After Release others may still hold the target, and then using the reference is allowed.
    if (_targets.empty() && _released.expired())
        throw std::logic_error(fmt::format("The reference \"{}\" has no target.", Name()));
}

bool Link::HasLiveTarget() const {
    if (_targets.empty())
        return false;
    const Target& target = _targets.front();
    return target.TargetComponent ? !target.TargetComponent->IsDestroyed() : !target.TargetNode->IsDestroyed();
}

// A dead component keeps its younger targets, so that calling it stays harmless. Letting go of the older ones is
// enough to break every ring of references.
void Link::Release() {
    if (_targets.empty())
        return;
    // If components with serials 3 and 5 refer to each other, 5 lets go of 3 while 3 keeps 5. A
    // target without a component is kept.
    if (const auto target = _targets.front().TargetComponent; target && !IsYounger(*target)) {
        _released = target;
        _targets.clear();
    }
}

Node& Prefab::Instantiate(Node& parent) const {
    return parent.GetWorld().Get<Templates>().Instantiate(GetBlueprint(), parent);
}

const Blueprint& Prefab::GetBlueprint() const {
    if (!_blueprint)
        throw std::logic_error(fmt::format("The prefab \"{}\" is not set.", Name()));
    return *_blueprint;
}

void Prefab::Load(std::optional<std::string_view> text) {
    const std::string_view name = text.value_or(Name());
    // Each try overwrites _blueprint, so a failed search leaves it null.
    const auto takePrototype = [&](const Node& node) { return (_blueprint = PrototypeOf(node, name)) != nullptr; };
    if (takePrototype(Holder().GetNode()) || NearestBelow(Holder().GetNode(), takePrototype))
        return;
    if (auto& templates = Holder().GetWorld().Get<Templates>(); templates.Has(name))
        _blueprint = &templates.Get(name);
    else if (text || _need == Required)
        throw std::invalid_argument(fmt::format("found no prototype or template \"{}\"", name));
}

void Prefab::ThrowMissingComponent() const {
    throw TemplateError(fmt::format("{}: this lacks the component that \"{}\" is for", _blueprint->Where, Name()));
}

} // namespace Engine
