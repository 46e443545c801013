// A node's place in the tree, and its life.
#include "engine/scene/node.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Engine {
namespace {

// Hooks may change the tree, so they are run over a copy of it.
std::vector<std::shared_ptr<Component>> ComponentsOfTree(Node& top) {
    // The shared pointers also keep a component in memory if a hook drops it from its node.
    std::vector<std::shared_ptr<Component>> components;
    top.Visit([&](Node& node) { std::ranges::copy(node.Components(), std::back_inserter(components)); });
    return components;
}

} // namespace

Node::Node(World& world, std::string name) : _world(world), _name(std::move(name)) {}

Node::~Node() {
    // A child can outlive its parent when something else holds it, so its bare pointer must not be
    // left dangling.
    for (const auto& child : _children)
        child->_parent = nullptr;
}

std::string Node::Path() const {
    // The root is left out: "b" in "a" in the root gives "a/b". The root alone gives its own name.
    return _parent && _parent->_parent ? _parent->Path() + '/' + _name : _name;
}

Node& Node::AddChild(std::string name) {
    Node& child = AddDormantChild(std::move(name));
    child.Wake();
    return child;
}

Node& Node::AddDormantChild(std::string name) {
    Node& child = *_children.emplace_back(std::make_shared<Node>(_world, std::move(name)));
    child._parent = this;
    // A destroyed parent will not die again and take the child along, so the child is doomed by
    // itself.
    if (_isDestroyed)
        child.Destroy();
    return child;
}

void Node::SetParent(Node& parent, Keep keep) {
    if (_isDestroyed || &parent == _parent)
        return;
    // IsWithin is true of the node itself, so this refuses that case too.
    if (parent.IsWithin(*this))
        throw std::logic_error("The node \"" + Path() + "\" cannot become its own descendant.");
    // Unlink drops the old parent's hold on this node, which may be the last one.
    const auto self = shared_from_this();
    // World values depend on the old parent, so they are read before the move.
    const Vec3 position = WorldPosition();
    const Quat rotation = WorldRotation();
    const Vec3 scale = WorldScale();
    const Vec2 size = _size;

    NotifyTree(&Component::OnParentChanging);
    Unlink();
    _parent = &parent;
    parent._children.push_back(self);
    InvalidateTransform();
    RefreshRect();
    if (keep == Keep::World) {
        const Vec3 parentScale = parent.WorldScale();
        SetSize(size);
        SetWorldPosition(position);
        SetWorldRotation(rotation);
        // A world scale of 2 under a parent of scale 4 becomes 0.5. On an axis where the parent's
        // scale is 0 the division means nothing, so the local scale stays.
        SetLocalScale(glm::mix(scale / parentScale, _scale, glm::equal(parentScale, Vec3{0})));
    }
    // This needs the new parent in place, and comes before the hooks so that they see the right
    // active state.
    RefreshActive();
    NotifyTree(&Component::OnParentChanged);
    parent.Notify(&Component::OnChildrenChanged);
    if (parent._isDestroyed)
        Destroy();
}

void Node::Unlink() {
    if (Node* parent = std::exchange(_parent, nullptr)) {
        // The parent's pointer may be the last one, so the caller must hold the node across this
        // call.
        std::erase(parent->_children, shared_from_this());
        parent->Notify(&Component::OnChildrenChanged);
    }
}

int Node::SiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& siblings = _parent->_children;
    return int(std::ranges::find(siblings, this, &std::shared_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    const auto self = shared_from_this();
    auto& siblings = _parent->_children;
    std::erase(siblings, self);
    // The index counts places after the node was taken out: moving A to 1 in A, B, C gives B, A,
    // C. Values out of range are clamped to the ends.
    siblings.insert(siblings.begin() + std::clamp(index, 0, int(siblings.size())), self);
    _parent->Notify(&Component::OnChildrenChanged);
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Node* Node::Find(std::string_view path) {
    Node* node = this;
    // Each step starts from the result of the last. Going above the root gives null and ends the
    // walk.
    for (std::string_view step : Split(path, "/")) {
        if (step == "..")
            node = node->_parent;
        else if (step != ".")
            node = NearestBelow(*node, [step](Node& candidate) { return candidate._name == step; });
        if (!node)
            break;
    }
    return node;
}

void Node::SetActive(bool isActive) {
    if (std::exchange(_isActiveSelf, isActive) == isActive)
        return;
    RefreshActive();
    if (_parent)
        _parent->Notify(&Component::OnChildrenChanged);
}

void Node::Wake() {
    Visit([](Node& node) { node._isAwake = true; });
    // The first pass settles IsActive for the creation hooks. The second refreshes the components
    // again once they have been created.
    RefreshActive();
    RunCreationHooks();
    RefreshActive();
    if (_parent)
        _parent->Notify(&Component::OnChildrenChanged);
}

void Node::RunCreationHooks() {
    // Children go first, so a component's creation hook finds those below it already created. The
    // copy allows hooks to add or remove children.
    for (const auto& child : std::vector(_children))
        child->RunCreationHooks();
    // Last first: the component that names the element leads the ones that it is `with`.
    const auto components = _components;
    std::for_each(components.rbegin(), components.rend(), [](const auto& component) { component->Create(); });
}

void Node::RefreshActive() {
    // Visit reaches a parent before its children, so the parent's flag is already up to date when
    // they read it. All flags are final before the first component is refreshed.
    Visit([](Node& node) {
        const bool isRoot = !node._parent;
        node._isActive =
            node._isAwake && node._isActiveSelf && !node._isDestroyed && (isRoot || node._parent->_isActive);
    });
    for (const auto& component : ComponentsOfTree(*this))
        component->RefreshRunning();
}

void Node::Destroy() {
    // Being doomed already stops a second entry in the queue. The node stays usable until
    // DestroyNow runs.
    if (!_isDestroyed && !std::exchange(_isDoomed, true))
        _world.GetScene()._doomed.push_back(shared_from_this());
}

void Node::Destroy(float afterSeconds) {
    // The callback holds a bare pointer, so the timer is bound to the node's lifetime, which
    // DestroyNow closes.
    if (!_isDestroyed)
        _world.GetScheduler().After(Life(), afterSeconds, [this] { Destroy(); });
}

void Node::DestroyChildren() {
    for (const auto& child : _children)
        child->Destroy();
}

void Node::DestroyNow() {
    std::vector<std::shared_ptr<Node>> nodes;
    Visit([&](Node& node) {
        // The whole tree is marked before any hook runs, so no hook sees it half dead.
        node._isDestroyed = true;
        nodes.push_back(node.shared_from_this());
    });
    const auto components = ComponentsOfTree(*this);
    // With the marks set this makes the tree inactive, and components are refreshed before they
    // die.
    RefreshActive();
    for (const auto& component : components)
        component->Die();
    for (const auto& node : nodes)
        node->_lifetime.Close();

    Unlink();
    // The scene takes over nodes and components, so bare pointers to them still hold when this
    // returns.
    auto& remains = _world.GetScene()._remains;
    for (const auto& node : nodes) {
        remains.push_back(node);
        std::ranges::copy(std::exchange(node->_components, {}), std::back_inserter(remains));
        for (const auto& child : std::exchange(node->_children, {}))
            child->_parent = nullptr;
    }
}

void Node::Adopt(std::shared_ptr<Component> component) {
    component->_node = shared_from_this();
    // Serials rise across the whole scene. Link::Release compares them to decide which side of a
    // ring lets go.
    component->_serial = ++_world.GetScene()._componentsMade;
    _components.push_back(std::move(component));
}

void Node::Attach(std::shared_ptr<Component> component) {
    Adopt(component);
    if (_isDestroyed)
        return component->Remove();
    // There are no attributes here: a Param keeps its default, and a Ref searches by its own name.
    for (Field* field : component->_fields)
        field->Load(std::nullopt);
    // In a dormant node the component waits for Wake.
    if (_isAwake) {
        component->Create();
        component->RefreshRunning();
    }
}

void Node::Notify(void (Component::*hook)()) {
    // A hook may add components and so move the vector's storage, which would break an iterator.
    // Those added are reached too, as the size is read each time.
    for (std::size_t index = 0; index < _components.size(); ++index)
        if (Component& component = *_components[index]; component._isCreated && !component._isDestroyed)
            component.Run(hook);
}

void Node::NotifyTree(void (Component::*hook)()) {
    // The flags are checked just before each call, since an earlier hook may have destroyed a
    // later component.
    for (const auto& component : ComponentsOfTree(*this))
        if (component->_isCreated && !component->_isDestroyed)
            component->Run(hook);
}

} // namespace Engine
