/*
 * Grows lines from a start node towards an end node, then keeps them stretched between the two,
 * reading both positions anew on every update. SetPosition hands over the nodes and asks for late
 * updates; from there OnLateUpdate moves the tip through ReachTo, which carries the head effect
 * along, and switches the strike effect on once the growth is over.
 */
#include "views/item3d/effects/lightning_line.h"

namespace Corvantis::Tessary {

void LineRendererPositionSetterComponent::SetPosition(Engine::Handle<Engine::Node> startPos,
                                                      Engine::Handle<Engine::Node> endPos) {
    if (Lines().empty())
        return;
    _startPos = std::move(startPos);
    _endPos = std::move(endPos);
    WantLateUpdate();
}

void LineRendererPositionSetterComponent::SetColor(Engine::Color color) {
    const std::vector<Engine::LineRenderer*> lines = Lines();
    if (lines.empty())
        return;
    for (Engine::LineRenderer* line : lines)
        line->SetColor(color * FollowTheObjectParticle::TintFactor);
    _strikeVFX->SetMaterialColor(color);
    _lightningHeadVFX->SetMaterialColor(color);
}

void LineRendererPositionSetterComponent::OnLateUpdate(float deltaTime) {
    // Without both ends it stays as it is.
    if (!_startPos || !_endPos)
        return;
    if (_isAnimationComplete) {
        ReachTo(_endPos->WorldPosition());
    } else if (_elapsedTime < _growTime) {
        // Time is added after drawing, so the first update shows zero length; with a grow time of
        // 0.1, an elapsed 0.05 puts the tip halfway.
        ReachTo(glm::mix(_startPos->WorldPosition(), _endPos->WorldPosition(), _elapsedTime / _growTime));
        _elapsedTime += deltaTime;
    } else {
        _isAnimationComplete = true;
        _strikeVFX->SetTarget(_endPos);
        _strikeVFX->SetActive(true);
    }
}

void LineRendererPositionSetterComponent::ReachTo(Engine::Vec3 tip) {
    for (Engine::LineRenderer* line : Lines())
        line->SetEnds(_startPos->WorldPosition(), tip);
    _lightningHeadVFX->GetNode().SetWorldPosition(tip);
    _lightningHeadVFX->SetActive(true);
}

} // namespace Corvantis::Tessary
