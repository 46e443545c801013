// Runs the components' frame hooks and buries what was destroyed.
#include "engine/scene/scene.h"

#include "engine/scene/world.h"
#include "helmsa/logger.h"

namespace Engine {

// Drives components from the scheduler's events and delays the end of what dies. Each tick first
// starts the waiting components, then calls one hook on the due ones in that tick's list. Settle
// destroys the doomed nodes; what lies in `_remains` is released when the next frame begins, or by
// Clear.
Scene::Scene(World& world) : _root(std::make_shared<Node>(world, "")) {
    _root->_isAwake = true;
    _root->_isActive = true;

    using Tick = Component::Tick;
    Scheduler& frame = world.GetScheduler();
    frame.FrameBegan.Add(this, [this] { std::exchange(_remains, {}); });
    frame.FixedStep.Add(this, [this](float time) { RunTick(Tick::Fixed, &Component::OnFixedUpdate, time); });
    frame.EveryFrame.Add(this, [this](float time) { RunTick(Tick::Frame, &Component::OnUpdate, time); });
    frame.AfterFrame.Add(this, [this](float time) { RunTick(Tick::Late, &Component::OnLateUpdate, time); });
    frame.Settle.Add(this, &Scene::DestroyDoomed);
}

Scene::~Scene() {
    Clear();
}

int Scene::NodeCount() const {
    int count = -1;
    _root->Visit([&](Node&) { ++count; });
    return count;
}

void Scene::Clear() {
    while (!_root->_children.empty())
        _root->_children.back()->DestroyNow();
    while (!_root->_components.empty())
        _root->_components.back()->Remove();
    DestroyDoomed();
    _starting.clear();
    _ticking = {};
    std::exchange(_remains, {});
}

void Scene::RunTick(Component::Tick tick, void (Component::*hook)(float), float deltaTime) {
    StartComponents();
    const auto index = std::size_t(tick);
    const auto isDue = [index](const Component& component) {
        return component._isRunning && component._wantsTick[index];
    };
    // By index, since a hook may add to the list.
    ComponentList& list = _ticking[index];
    // The count is taken first, so components listed by a hook wait for the next pass; the second
    // test covers a list that shrinks meanwhile, as Clear makes it.
    for (std::size_t at = 0, count = list.size(); at < count && at < list.size(); ++at) {
        Component& component = *list[at];
        if (isDue(component) && component._hasStarted)
            Helmsa::Logger::Guard([&] { (component.*hook)(deltaTime); });
    }
    std::erase_if(list, [&](const auto& component) {
        // `_isListed` must match the list. Whether a component has started doesn't count here, so
        // one added during the pass stays for the next.
        component->_isListed[index] = isDue(*component);
        return !component->_isListed[index];
    });
}

void Scene::StartComponents() {
    // OnStart may queue further components, so this repeats until none is left. The flag is set
    // before the call, so a component queued twice still starts once.
    while (!_starting.empty())
        for (const auto& component : std::exchange(_starting, {}))
            if (component->_isRunning && !std::exchange(component->_hasStarted, true))
                component->Run(&Component::OnStart);
}

void Scene::DestroyDoomed() {
    while (!_doomed.empty())
        for (const auto& node : std::exchange(_doomed, {}))
            node->DestroyNow();
}

} // namespace Engine
