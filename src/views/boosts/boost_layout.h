// One button of the in-level boosts panel. Tutorials find the one to point at by its type.
#pragma once

#include "core/config/boosts_config.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

struct BoostData {
    bool Locked = false;
    int RequiredLevel = 0;
    int Count = 0;
    bool Unlimited = false;
};

// Keeps no `BoostData` of its own, so a change in a boost's state needs another call of `Show`.
class BoostLayout final : public Engine::Component {
public:
    BoostType Type() const { return _type; }
    Engine::Button& GetButton() const { return _button; }
    // Read from the scene node rather than from a stored flag, so the answer follows whatever last
    // switched that node.
    bool IsLocked() const { return _locked->IsActive(); }

    void Show(const BoostData& boost);

private:
    // `BoostData` carries no type, so the caller has to match data and button by `Type()` before
    // `Show`.
    Engine::Param<BoostType> _type{this, "boostType"};
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Node> _unlocked{this, "unlocked"};
    Engine::Ref<Engine::Node> _locked{this, "locked"};
    Engine::Ref<Engine::Node> _free{this, "free"};
    Engine::Ref<Engine::Node> _plus{this, "plus"};
    Engine::Ref<Engine::Node> _counter{this, "counter"};
    Engine::Ref<Engine::Label> _count{this, "count"};
    Engine::Ref<Engine::Label> _neededLevel{this, "neededLevel"};
};

} // namespace Corvantis::Tessary
