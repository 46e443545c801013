// The label is set afresh for every frame of the animation, so no positions are kept that a new text could outgrow.
#include "core/ui/decor/text_anim.h"

#include <algorithm>

namespace Corvantis::Tessary {

using namespace Engine;

void TextAnim::StartAnimation() {
    _time = 0;
    WantUpdate();
}

void TextAnim::OnEnabled() {
    _text->LaidOut.Add(WhileEnabled(), this, &TextAnim::ScaleLetters);
    // Without a time the letters have scale 0. If an animation is running, the next update starts
    // it over for the new text.
    _text->TextChanged.Add(WhileEnabled(), [this] { _time.reset(); });
    _text->Invalidate();
}

void TextAnim::OnUpdate(float deltaTime) {
    _time = _time.value_or(0) + deltaTime;
    _text->Invalidate();
    const float lastLetter = float(_text->GetLayout().CharacterCount) - 1;
    // The last letter starts latest, so it decides the end: five letters take 0.3 + 0.05 * 4 = 0.5
    // seconds by default. An empty label gives -1 and still stops, after 0.25.
    if (*_time > _letterAnimDuration + _nextLetterDelay * lastLetter)
        StopAnimation();
}

void TextAnim::ScaleLetters(TextLayout& layout) const {
    const float centerHeight = std::clamp(*_scaleCenterBottomToTop, 0.0f, 1.0f);
    for (PlacedGlyph& glyph : layout.Glyphs) {
        // At 0.35 seconds, character 4 has an age of 0.35 - 0.2 = 0.15 and is halfway along the
        // curve. A negative age, before a letter's turn, is clamped to the curve's start.
        const float age = _time.value_or(0) - _nextLetterDelay * float(glyph.Character);
        const float scale = _time ? (*_scaleCurve)(std::clamp(age / _letterAnimDuration, 0.0f, 1.0f)) : 0;
        // Corners 0 and 2 are opposite each other; taking the minimum and maximum makes their
        // order irrelevant.
        const Rect bounds{glm::min(glyph.Quad[0], glyph.Quad[2]), glm::max(glyph.Quad[0], glyph.Quad[2])};
        const Vec2 center = bounds.PointAt({0.5f, centerHeight});
        for (Vec2& corner : glyph.Quad)
            corner = glm::mix(center, corner, scale);
    }
}

} // namespace Corvantis::Tessary
