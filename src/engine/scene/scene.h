// The bookkeeping behind nodes and components: who starts, who is updated and who dies in this frame.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Scene : public Helmsa::Owner {
public:
    explicit Scene(World& world);
    ~Scene();

    Node& Root() const { return *_root; }
    /// Without the root.
    int NodeCount() const;
    void Clear();

private:
    friend class Component;
    friend class Node;

    using ComponentList = std::vector<std::shared_ptr<Component>>;

    void RunTick(Component::Tick tick, void (Component::*hook)(float), float deltaTime);
    void StartComponents();
    void DestroyDoomed();

    std::shared_ptr<Node> _root;
    ComponentList _starting;
    std::array<ComponentList, 3> _ticking;
    std::vector<std::shared_ptr<Node>> _doomed;
    /// What died in this frame, so that plain pointers and references stay good until the next.
    std::vector<std::shared_ptr<void>> _remains;
    std::uint64_t _componentsMade = 0;
};

} // namespace Engine
