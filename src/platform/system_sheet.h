// What a phone draws over the game: payment sheets, ads and forms. They are on no view layer, and the game cannot
// close them.
#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "helmsa/lifetime.h"

#include <functional>
#include <string_view>

namespace Corvantis::Tessary {

/// A template that is shown above everything else for as long as this object lives. Later sheets cover earlier ones.
class SystemSheet : public Helmsa::Owner {
public:
    /// A banner stays below every other sheet.
    enum class Rank { Banner, Modal };

    SystemSheet(Engine::World& world, std::string_view templateKey, Rank rank = Rank::Modal);
    ~SystemSheet();

    Engine::Node& Root() const { return *_root; }
    /// Throws when the template has no such node.
    Engine::Node& Part(std::string_view name) const;
    void OnTap(std::string_view buttonName, std::function<void()> action) const;

    /// Brings the node "panel" up from the bottom edge.
    void SlideIn() const;

private:
    Engine::Handle<Engine::Node> _canvas;
    Engine::Handle<Engine::Node> _root;
};

} // namespace Corvantis::Tessary
