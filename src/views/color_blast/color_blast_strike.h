// The effects of opening a cell: the hammer that swings at it, and the glitter that flies from it to the bar.
#pragma once

#include "core/ui/styles/style_setter.h"
#include "engine/clips/animation.h"
#include "engine/particles/particles.h"
#include "models/color_blast/color_blast_color.h"

namespace Corvantis::Tessary {

class IAssetsModel;

/// Swings the field's own hammer once, and destroys itself.
class ColorHammerAnimationItem final : public Engine::Component {
public:
    explicit ColorHammerAnimationItem(IAssetsModel& assets) : _assets(assets) {}

    /// Succeeds at the hit.
    Helmsa::Promise<> Play(ColorBlastColorType color);

private:
    Helmsa::Promise<> ShowHammer(ColorBlastColorType color);
    void PlayVFX();

    IAssetsModel& _assets;
    Engine::Ref<Engine::Animation> _animation{this, "animation"};
    Engine::Ref<Engine::Node> _side{this, "side"};
    Engine::Ref<Engine::Node> _hammer{this, "hammer"};
    Engine::Ref<Engine::Particles> _hit{this, "hit"};
    Engine::Ref<Engine::Particles> _shards{this, "shards"};
    Engine::Param<StyleTable<Engine::SpritePtr>> _shardSprites{this, "shardSprites"};
    Helmsa::ControllablePromise<> _hasHit;
};

class ColorBlastGlitterVFXComponent final : public Engine::Component {
public:
    /// From a lower row it has further to go, and takes longer.
    void Play(int row, Engine::Node& target);

private:
    Engine::Ref<Engine::Particles> _particles{this, "particles"};
    Engine::Param<float> _minStartTime{this, "minStartTime"};
    Engine::Param<float> _maxStartTime{this, "maxStartTime"};
    Engine::Param<float> _step{this, "step"};
};

} // namespace Corvantis::Tessary
