// The standings of the rush, as they were when it was filled. The player's row stays in sight at its foot.
#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/groups.h"
#include "views/contests/contest_widgets.h"

namespace Corvantis::Tessary {

class PlaneView final : public Engine::Component {
public:
    void Init(const Contestant& plane);
    Engine::Button& Chest() const { return _chest; }

private:
    Engine::Ref<ContestantCard> _card{this, "card"};
    Engine::Ref<PlaceMedal> _place{this, "place"};
    Engine::Ref<Engine::Label> _tickets{this, "tickets"};
    Engine::Ref<StyleSetter> _prize{this, "prize"};
    Engine::Ref<Engine::Button> _chest{this, "chest"};
};

class PlaneList final : public Engine::Component {
public:
    /// The place whose chest was tapped, and that chest.
    Helmsa::Event<int, Engine::Node&> ChestClicked;
    /// A chest was pressed or the list moved.
    Helmsa::Event<> Disturbed;

    void Init(const std::vector<ContestantPtr>& planes);
    /// Gives the foot of the list to the claim button.
    void MakeRoomForClaim();

private:
    void AddRow(const Contestant& plane);
    void OnScrolled();

    Engine::Ref<Engine::ScrollView> _scroll{this, "scroll"};
    Engine::Ref<Engine::LayoutGroup> _rows{this, "content"};
    Engine::Prefab _row{this, "row"};
    /// The player's row at the foot, on a bank of cloud that hides the rows scrolling by below it.
    Engine::Ref<Engine::Node> _pinnedBank{this, "pinned"};
    Engine::Ref<PlaneView> _pinned{this, "pinnedRow"};
    Engine::Handle<Engine::Node> _playerRow;
    bool _isPinBlocked = false;
};

} // namespace Corvantis::Tessary
