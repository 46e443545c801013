// One slot of the stash: the point where an item sits, and the shelf under it.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Corvantis::Tessary {

class StashView final : public Engine::Component {
public:
    /// Where an item sits. It stays put while the shelf moves.
    Engine::Node& Transform() const { return _pointer; }

    /// The shelf dips and lights up, as when an item lands.
    void PlayBounce();
    /// The shelf rises from the lowered, shrunken pose of its template.
    void PlayShow(float duration);
    void ChangeShelveSprite(Engine::SpritePtr shelve, Engine::SpritePtr highlightShelve);

private:
    Engine::Ref<Engine::Node> _root{this, "root"};
    Engine::Ref<Engine::Node> _pointer{this, "pointer"};
    Engine::Ref<Engine::Image> _shelveImage{this, "shelf"};
    Engine::Ref<Engine::Image> _highlightShelveImage{this, "litShelf"};

    Engine::Tween _bounce;
};

} // namespace Corvantis::Tessary
