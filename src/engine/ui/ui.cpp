// The systems and components of the UI.
#include "engine/ui/ui.h"

#include "engine/clips/animation.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/layout/flow.h"

namespace Engine {

void StartUi(World& world) {
    // The results are dropped, as the calls serve only to start the systems. Input needs no line
    // of its own: the router's constructor asks the world for it.
    world.Get<LayoutQueue>();
    world.Get<PointerRouter>();
    // A new UI component becomes known to templates by joining one of these lists.
    auto& registry = world.Get<ComponentRegistry>();
    registry.AddAll<Canvas, CanvasGroup, RectMask, Blocker, Image, Label, Animation>();
    registry.AddAll<Button, Toggle, Slider, ScrollView, TextInput>();
    registry.AddAll<Row, Column, Grid, Flow, LayoutElement, ContentFitter, AspectFitter>();
}

} // namespace Engine
