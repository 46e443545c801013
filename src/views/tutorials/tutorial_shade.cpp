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

void TutorialShade::Show(std::vector<TutorialHole> holes, float power, bool passesSwipes) {
    EndSwipe({});
    _holes = std::move(holes);
    _power = power;
    _passesSwipes = passesSwipes;
    _touchedItem = nullptr;
    SetActive(true);
}

const TutorialHole* TutorialShade::HoleAt(Vec2 screenPoint) const {
    const Rect screen{{0, 0}, GetWorld().ScreenSize()};
    const auto hole =
        std::ranges::find_if(_holes, [&](const auto& each) { return RectOf(each, screen).Contains(screenPoint); });
    return hole == _holes.end() ? nullptr : &*hole;
}

std::vector<Rect> TutorialShade::HolesOnScreen() const {
    const Rect screen{{0, 0}, GetWorld().ScreenSize()};
    std::vector<Rect> rects;
    for (const TutorialHole& hole : _holes)
        rects.push_back(RectOf(hole, screen));
    return rects;
}

void TutorialShade::Draw(Engine::DrawList& list, float opacity) {
    const Rect screen = GetNode().LocalRect();
    list.AddShade(screen, _color->WithAlpha(_power * opacity), [&] {
        for (const TutorialHole& hole : _holes) {
            const Engine::Sprite& shape = hole.Sprite ? *hole.Sprite : **_holeSprite;
            if (hole.ImageType == MaskImageType::Sliced && shape.IsSliced())
                list.AddSlicedSprite(shape, RectOf(hole, screen), {});
            else
                list.AddSprite(shape, RectOf(hole, screen), {});
        }
    });
}

// A step that ends while a swipe is passed on must not leave what lies below pressed.
void TutorialShade::OnDisabled() {
    Control::OnDisabled();
    EndSwipe({});
}

void TutorialShade::OnPointerDown(const Engine::PointerEvent& event) {
    _touchedItem = _gameInput.GetStraightTouchedHandler();
    if (!_passesSwipes)
        return;
    EndSwipe(event);
    auto& router = GetWorld().Get<Engine::PointerRouter>();
    if (Engine::Node* below = router.HitTest(event.Position, &GetNode())) {
        _swiped = *below;
        router.SendPointerDown(*below, event);
    }
}

void TutorialShade::OnPointerMove(const Engine::PointerEvent& event) {
    if (_swiped)
        GetWorld().Get<Engine::PointerRouter>().SendPointerMove(*_swiped, event);
}

void TutorialShade::OnPointerUp(const Engine::PointerEvent& event) {
    Control::OnPointerUp(event);
    EndSwipe(event);
}

void TutorialShade::EndSwipe(const Engine::PointerEvent& event) {
    if (const auto swiped = std::exchange(_swiped, nullptr))
        GetWorld().Get<Engine::PointerRouter>().SendPointerUp(*swiped, event);
}

// Without holes the dark layer only watches: every tap goes through, and none ends the step. With holes, every tap
// ends it, and one in a hole first goes through, tried hole by hole until something below takes it.
void TutorialShade::OnPointerClick(const Engine::PointerEvent& event) {
    if (_holes.empty())
        return void(PassOn(event));
    const Rect screen{{0, 0}, GetWorld().ScreenSize()};
    for (const TutorialHole& hole : _holes)
        if (RectOf(hole, screen).Contains(event.Position) && PassOn(event))
            break;
    Tapped();
}

// An item is tapped only if the pointer went down on it too, whether or not a control below took the tap.
bool TutorialShade::PassOn(const Engine::PointerEvent& event) {
    auto& router = GetWorld().Get<Engine::PointerRouter>();
    Engine::Node* below = router.HitTest(event.Position, &GetNode());
    if (below)
        router.SendClick(*below, event);
    const auto touched = std::exchange(_touchedItem, nullptr);
    if (touched && touched.Get() == _gameInput.GetStraightTouchedHandler())
        touched->Click();
    return below != nullptr;
}

} // namespace Corvantis::Tessary
