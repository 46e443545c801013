// The base of everything that gives a node looks or behaviour.
#pragma once

#include "engine/scene/node.h"
#include "helmsa/event.h"
#include "helmsa/lifetime.h"
#include "helmsa/promise.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Field;
class Scheduler;

/// Its bindings, waits and member coroutines end when it is destroyed. The constructor only takes services: the
/// node, references and parameters are there from `OnCreated` on. An exception in a hook is logged.
class Component : public Helmsa::Owner, public std::enable_shared_from_this<Component> {
public:
    Component();
    virtual ~Component();

    Node& GetNode() const { return *_node; }
    World& GetWorld() const { return _node->GetWorld(); }
    Scheduler& GetScheduler() const;

    /// Shows or hides the whole node.
    void SetActive(bool isActive) { _node->SetActive(isActive); }
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled);
    /// Enabled, on an active node.
    bool IsActiveAndEnabled() const { return _isRunning; }
    /// Takes this component alone off its node, at once.
    void Remove();
    bool IsDestroyed() const { return _isDestroyed; }

    /// Ends when the component is next disabled or its node deactivated.
    Helmsa::Scope WhileEnabled() const { return _enabledLifetime; }
    Helmsa::Promise<> Delay(double gameSeconds);
    Helmsa::Promise<> NextFrame();

    /// The reference or parameter that a template sets by that name, or null.
    Field* FindField(std::string_view name) const;
    /// Sets a parameter from text, as a template would. False when there is none of that name.
    bool SetField(std::string_view name, std::string_view text);

protected:
    /// Once, even on an inactive node, and after the components below it.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, in the first frame in which the component is enabled, before its first update.
    virtual void OnStart() {}
    virtual void OnDisabled() {}
    /// Before the components below it. Its bindings and coroutines end right after.
    virtual void OnDestroyed() {}

    // Each of these three runs only while the component is enabled and has asked for it.
    virtual void OnFixedUpdate(float /*deltaTime*/) {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnLateUpdate(float /*deltaTime*/) {}
    void WantFixedUpdate(bool isWanted = true) { Want(Tick::Fixed, isWanted); }
    void WantUpdate(bool isWanted = true) { Want(Tick::Frame, isWanted); }
    void WantLateUpdate(bool isWanted = true) { Want(Tick::Late, isWanted); }

    /// The node, or one above it, is about to get or has got another parent.
    virtual void OnParentChanging() {}
    virtual void OnParentChanged() {}
    /// A child came, went, changed its place in the order, or was shown or hidden.
    virtual void OnChildrenChanged() {}
    virtual void OnRectChanged() {}
    virtual void OnChildRectChanged() {}
    /// A parameter was written from outside after creation, by `SetField` or by a clip.
    virtual void OnFieldChanged() {}

private:
    friend class Field;
    friend class Node;
    friend class Scene;
    friend class Templates;

    enum class Tick { Fixed, Frame, Late };

    void Want(Tick tick, bool isWanted);
    void Run(void (Component::*hook)());
    void Create();
    void RefreshRunning();
    void Die();

    std::shared_ptr<Node> _node;
    std::vector<Field*> _fields;
    Helmsa::Lifetime _enabledLifetime;
    std::uint64_t _serial = 0;
    std::array<bool, 3> _wantsTick{};
    std::array<bool, 3> _isListed{};
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isRunning = false;
    bool _hasStarted = false;
    bool _isDestroyed = false;
};

} // namespace Engine
