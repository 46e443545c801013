// A special item's icon with a count: one entry of the preview before a level, or of the items collected in it.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

class ItemDisplayComponent final : public Engine::Component {
public:
    void SetData(std::string id, Engine::SpritePtr icon, int count);
    void SetCount(int count);

    const std::string& Id() const { return _id; }
    /// Hammers of all colours share one entry.
    bool StandsFor(const std::string& id) const;

private:
    Engine::Ref<Engine::Image> _icon{this, "icon"};
    Engine::Ref<Engine::Label> _count{this, "count"};
    Engine::Param<std::string> _format{this, "format", "x{0}"};

    std::string _id;
};

} // namespace Corvantis::Tessary
