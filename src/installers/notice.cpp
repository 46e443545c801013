/*
 * Fills a "Notice" template placed under the given canvas and wires its button to quit the world.
 */
#include "installers/notice.h"

#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

Engine::Node& MakeNotice(Engine::World& world, Engine::Node& canvas, const std::string& title,
                         const std::string& text) {
    Engine::Node& notice = world.Get<Engine::Templates>().Instantiate("Notice", canvas);
    // The template must hold nodes named `title`, `text` and `ok` with these components, because
    // the lookups are dereferenced at once.
    notice.Find("title")->Get<Engine::Label>()->SetText(title);
    notice.Find("text")->Get<Engine::Label>()->SetText(text);
    notice.Find("ok")->Get<Engine::Button>()->Clicked.Add({}, [&world] { world.Quit(); });
    return notice;
}

} // namespace Corvantis::Tessary
