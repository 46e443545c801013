// What keeps the game from starting, where the system has no box to say it in: shown by a world with the engine alone,
// since the game that could not start has none of its services to lend.
#pragma once

#include <string>

namespace Engine {
class Node;
class World;
} // namespace Engine

namespace Corvantis::Tessary {

/// On `canvas`, in a world that has the assets and the UI. Its OK quits the world.
Engine::Node& MakeNotice(Engine::World& world, Engine::Node& canvas, const std::string& title, const std::string& text);

} // namespace Corvantis::Tessary
