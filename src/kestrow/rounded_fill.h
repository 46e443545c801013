// Lets a bar with round ends start as a dot, not as a sliver.
#pragma once

#include "engine/ui/image.h"

namespace Corvantis::Shared::Kestrow {

/// For an image that reaches back beyond the start of the fill that it hangs in: it hides while that fill is empty.
class RoundedFill final : public Engine::Component {
    void OnCreated() override { OnRectChanged(); }
    void OnRectChanged() override { _image->SetEnabled(GetNode().Parent()->Size().x > 0); }

    Engine::Ref<Engine::Image> _image{this, "image"};
};

} // namespace Corvantis::Shared::Kestrow
