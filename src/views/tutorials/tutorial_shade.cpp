// Cuts the holes and passes taps on.
#include "views/tutorials/tutorial_shade.h"

#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "models/game_input/item_click_handler.h"

namespace Corvantis::Tessary {
namespace {

using Engine::Rect;
using Engine::Vec2;

Rect RectOf(const TutorialHole& hole, const Rect& screen) {
    const Vec2 middle = hole.ViewportPoint.Value();
    return {screen.PointAt(middle - hole.Size / 2.0f), screen.PointAt(middle + hole.Size / 2.0f)};
}

} // namespace

void TutorialShade::Show(std::vector<TutorialHole> holes, float power) {
    _holes = std::move(holes);
    _power = power;
    _touchedItem = nullptr;
    SetActive(true);
}

const TutorialHole* TutorialShade::HoleAt(Vec2 screenPoint) const {
    const Rect screen{{0, 0}, GetWorld().ScreenSize()};
    const auto hole =
        std::ranges::find_if(_holes, [&](const auto& each) { return RectOf(each, screen).Contains(screenPoint); });
    return hole == _holes.end() ? nullptr : &*hole;
}

void TutorialShade::Draw(Engine::DrawList& list, float opacity) {
    const Rect screen = GetNode().LocalRect();
    list.AddShade(screen, _color->WithAlpha(_power * opacity), [&] {
        for (const TutorialHole& hole : _holes) {
            const Engine::Sprite& shape = hole.Sprite ? *hole.Sprite : **_holeSprite;
            if (shape.IsSliced())
                list.AddSlicedSprite(shape, RectOf(hole, screen), {});
            else
                list.AddSprite(shape, RectOf(hole, screen), {});
        }
    });
}

void TutorialShade::OnPointerDown(const Engine::PointerEvent&) {
    _touchedItem = _gameInput.GetStraightTouchedHandler();
}

void TutorialShade::OnPointerClick(const Engine::PointerEvent& event) {
    const TutorialHole* hole = HoleAt(event.Position);
    const bool endsStep = !hole || hole->EndsStep;
    if (hole)
        PassOn(event);
    if (endsStep)
        Tapped();
}

// An item is tapped only if the pointer went down on it too.
void TutorialShade::PassOn(const Engine::PointerEvent& event) {
    auto& router = GetWorld().Get<Engine::PointerRouter>();
    const auto touched = std::exchange(_touchedItem, nullptr);
    if (Engine::Node* below = router.HitTest(event.Position, &GetNode()))
        router.SendClick(*below, event);
    else if (touched && touched.Get() == _gameInput.GetStraightTouchedHandler())
        touched->Click();
}

} // namespace Corvantis::Tessary
