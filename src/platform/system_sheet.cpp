// Each sheet has a canvas of its own.
#include "platform/system_sheet.h"

#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout/layout.h"

#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

constexpr int AboveTheGame = Engine::DrawOrder::Messages + 150;
constexpr float SlideTime = 0.22f;

} // namespace

SystemSheet::SystemSheet(Engine::World& world, std::string_view templateKey, Rank rank)
    : _canvas(world.Root().AddChild("SystemSheet")) {
    // The rank is added to the draw order: a banner gets `Messages` + 150, a modal sheet
    // `Messages` + 151.
    _canvas->Add<Engine::Canvas>(AboveTheGame + static_cast<int>(rank));
    _root = world.Get<Engine::Templates>().Instantiate(templateKey, *_canvas);
}

SystemSheet::~SystemSheet() {
    // The handle is tested first because the canvas may already be gone when the sheet is
    // destroyed.
    if (!_canvas)
        return;
    _canvas->SetActive(false);
    _canvas->Destroy();
}

Engine::Node& SystemSheet::Part(std::string_view name) const {
    if (Engine::Node* node = _root->Find(name))
        return *node;
    throw std::logic_error(_root->Name() + " has no node named " + std::string(name));
}

// The named node must carry a `Button`. A missing node throws in `Part`, but the component is used
// unchecked.
void SystemSheet::OnTap(std::string_view buttonName, std::function<void()> action) const {
    Part(buttonName).Get<Engine::Button>()->Clicked.Add(this, std::move(action));
}

void SystemSheet::SlideIn() const {
    Engine::Node& panel = Part("panel");
    // The layout must be rebuilt before the position and size are read, since the slide is
    // computed from both.
    RebuildLayout(*_root);
    const float rest = panel.AnchoredPosition().y;
    // Starts one panel height below the resting place: with a rest of 0 and a height of 400, it
    // moves from -400 to 0.
    AnchorYTo(panel, rest, SlideTime).From(rest - panel.Size().y).SetEase(Engine::Ease::OutCubic).SetUnscaled();
}

} // namespace Corvantis::Tessary
