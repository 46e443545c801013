// The countdown at the top of the level screen.
#pragma once

#include "engine/particles/particles.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

class LevelClock final : public Engine::Component {
public:
    /// A gain of a second or more is counted up; anything else shows at once.
    void SetTime(float seconds);
    void PlayTimeAdded();
    void PlayFreeze() { _freezeFx->Play(); }
    void SetFrozen(bool isFrozen) { _ice->SetActive(isFrozen); }

private:
    void Show(float seconds);

    Engine::Ref<Engine::Label> _time{this, "time"};
    Engine::Ref<Engine::Node> _ice{this, "ice"};
    Engine::Ref<Engine::Particles> _timeAddedFx{this, "timeAddedFx"};
    Engine::Ref<Engine::Particles> _freezeFx{this, "freezeFx"};

    std::optional<float> _shown;
    Engine::Tween _count;
    Engine::Tween _bounce;
};

} // namespace Corvantis::Tessary
