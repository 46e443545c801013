// The making and unmaking of a world.
#include "engine/scene/world.h"

#include "engine/scene/scene.h"

#include <fmt/format.h>

namespace Engine {

// Ties the scene, scheduler and systems to one lifetime, and raises events when the screen or
// focus changes or the game quits. State is updated before its event is raised, so handlers see
// the new values. Teardown empties the scene before the systems go.
World::World(Clock& clock, Random& random, Vec2 screenSize)
    : _clock(clock), _random(random), _scheduler(clock), _screenSize(screenSize),
      _scene(std::make_unique<Scene>(*this)) {}

World::~World() {
    Clear();
    while (!_systems.empty()) {
        // The entry leaves the list before its system is released. With A added before B, B goes
        // first, and its destructor can still find A but not itself.
        const std::shared_ptr<void> newest = std::move(_systems.back().second);
        _systems.pop_back();
    }
}

Node& World::Root() const {
    return _scene->Root();
}

Node* World::FindByTag(std::string_view tag) const {
    Node* found = nullptr;
    Root().Visit([&](Node& node) {
        // The visit goes on after a match, so `!found` keeps the first.
        if (!found && node.IsActive() && node.Tag() == tag)
            found = &node;
    });
    return found;
}

void World::Clear() {
    _scene->Clear();
    _scheduler.CancelWaits();
}

void World::SetScreen(Vec2 size, Insets unsafeEdges) {
    if (size == _screenSize && unsafeEdges == _unsafeEdges)
        return;
    _screenSize = size;
    _unsafeEdges = unsafeEdges;
    ScreenChanged();
}

void World::SetFocus(bool hasFocus) {
    if (std::exchange(_hasFocus, hasFocus) != hasFocus)
        FocusChanged(hasFocus);
}

void World::Quit() {
    // The flag is set first, so a handler that calls this again raises nothing.
    if (!std::exchange(_hasQuit, true))
        Quitting();
}

void* World::FindSystem(std::type_index type) const {
    // If a type was added twice, the older system is found.
    for (const auto& [systemType, system] : _systems)
        if (systemType == type)
            return system.get();
    return nullptr;
}

void World::ThrowMissingSystem(const std::type_info& type) {
    throw std::logic_error(fmt::format("The world has no system of type {}.", type.name()));
}

} // namespace Engine
