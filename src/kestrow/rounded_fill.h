// Lets a bar with round ends start as a dot, not as a sliver.
#pragma once

#include "engine/ui/image.h"

namespace Corvantis::Shared::Kestrow {

/// On a bar's fill: stretches `image` from `reach` before the start of the track, which is the fill's parent, to the
/// end of the fill, and hides it while the fill is empty. A bar whose values run over only part of the track, with the
/// rest meant to lie under its frame, shows that part across the whole track.
class RoundedFill final : public Engine::Component {
public:
    /// The shares of the track between which the bar's values run.
    void ShowBetween(float start, float end) {
        _start = start;
        _end = end;
        OnRectChanged();
    }

private:
    void OnCreated() override { OnRectChanged(); }

    void OnRectChanged() override {
        const float track = GetNode().Parent()->Size().x;
        const float filled = GetNode().Size().x;
        const float shown = _end > _start ? (filled - _start * track) / (_end - _start) : filled;
        _image->SetEnabled(shown > 0);
        _image->GetNode().SetOffsets({-_reach, 0}, {shown - filled, 0});
    }

    Engine::Ref<Engine::Image> _image{this, "image"};
    Engine::Param<float> _reach{this, "reach"};
    float _start = 0;
    float _end = 1;
};

} // namespace Corvantis::Shared::Kestrow
