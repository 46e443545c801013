// Where both edges of an axis stick out, the one corrected last ends on the border.
#include "core/ui/fitting/rectangles.h"

#include "engine/ui/canvas.h"

#include <algorithm>

namespace Corvantis::Tessary {

using namespace Engine;

// Measures scale relative to the root canvas, copies one node's rectangle onto another with it,
// and shifts anchor pairs into range.
Vec3 GetRectLossyScaleWithoutCanvas(const Node& node) {
    const Canvas* canvas = Canvas::RootOf(node);
    return canvas ? node.WorldScale() / canvas->GetNode().WorldScale() : node.WorldScale();
}

bool TrySetupByRefRectTransform(Node& self, const Handle<Node>& reference) {
    if (!reference)
        return false;
    self.SetPivot(reference->Pivot());
    self.SetAnchors(reference->AnchorMin(), reference->AnchorMax());
    self.SetAnchoredPosition(reference->AnchoredPosition());
    self.SetSizeDelta(reference->SizeDelta());
    // The reference's whole scale below its canvas lands in one local scale, so sizes match only
    // while self's own parents add none.
    self.SetLocalScale(GetRectLossyScaleWithoutCanvas(*reference));
    return true;
}

void MoveAnchorsInside(Vec2& minAnchor, Vec2& maxAnchor) {
    // On either axis -0.2..0.3 shifts by 0.2 to 0..0.5. The oversized -0.2..1.1 becomes -0.3..1 on
    // x but 0..1.3 on y.
    const Vec2 shift{std::min(std::max(-minAnchor.x, 0.0f), 1 - maxAnchor.x),
                     std::max(std::min(1 - maxAnchor.y, 0.0f), -minAnchor.y)};
    minAnchor += shift;
    maxAnchor += shift;
}

} // namespace Corvantis::Tessary
