// A careless player, for finding what nobody thought of. A run replays from its seed.
#include "drive/commands/commands.h"
#include "drive/level/level_bot.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"
#include "models/game_field/game_field_model.h"
#include "platform/device.h"
#include "plinthos/view_manager.h"

#include <set>

namespace Corvantis::Tessary {
namespace {

using Engine::Vec2;

constexpr double StuckSeconds = 60;
constexpr double Breath = 0.5;

// Seen gathers view names and is the run's only report. The rest exists to choose actions and to
// notice when they stop having any effect.
class Monkey {
public:
    explicit Monkey(Driver& driver) : _driver(driver), _dice(driver.Dice()), _world(driver.GetWorld()) {
        for (const auto& view : driver.Views())
            Seen.insert(view.second);
        // Views that are open already will not raise ViewOpened, so the loop above enters them
        // first. The handler keeps `this`, and is therefore bound to the member _watching.
        driver.Get<Plinthos::IViewManager>().ViewOpened.Add(
            _watching, [this](const std::string&, const std::string& name, const auto&) { Seen.insert(name); });
    }

    std::set<std::string> Seen;

    void Act() {
        struct Habit {
            int Weight;
            void (Monkey::*Do)();
        };
        // The weights add up to 100, the bound of the roll below. Keep that sum when changing one:
        // a roll that no weight brings below zero would leave find_if at the end of the table,
        // with no habit to call.
        static constexpr Habit Habits[] = {
            {34, &Monkey::TapButton}, {6, &Monkey::DoubleTapButton},
            {12, &Monkey::TapItem},   {8, &Monkey::TapAnywhere},
            {6, &Monkey::Drag},       {12, &Monkey::Wait},
            {3, &Monkey::GoAway},     {3, &Monkey::SwitchNetwork},
            {16, &Monkey::GetOn},
        };
        int roll = _dice.Range(0, 100);
        // Each weight is taken off the roll until it drops below zero. A roll of 41 goes to 7,
        // then 1, then -11, which picks TapItem.
        const auto* habit = std::ranges::find_if(Habits, [&](const Habit& each) { return (roll -= each.Weight) < 0; });
        (this->*habit->Do)();
        _driver.Run(_dice.Range(0.0f, 0.4f));
        CheckProgress();
    }

private:
    void TapButton() {
        if (const auto point = AnyButton())
            _driver.Tap(*point);
    }

    // The point is chosen once, so the second tap lands on the same spot even when the first has
    // closed the button or opened something over it.
    void DoubleTapButton() {
        if (const auto point = AnyButton()) {
            _driver.Tap(*point);
            _driver.Tap(*point);
        }
    }

    void TapItem() {
        std::vector<SeenItem> items = LookAtField(_driver.GetGame());
        // Items that are covered or take no taps have no point. Without them the pick below can be
        // dereferenced.
        std::erase_if(items, [](const SeenItem& item) { return !item.Tap; });
        if (!items.empty())
            _driver.Tap(*_dice.Pick(items).Tap);
    }

    void TapAnywhere() { _driver.Tap(AnyPoint()); }

    void Drag() {
        // Two statements fix which point is drawn first. C++ leaves the order of function
        // arguments open, and a seed must give the same drag again.
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        _driver.Drag(from, to, _dice.Range(0.05f, 0.6f));
    }

    void Wait() { _driver.Run(_dice.Range(0.1f, 3.0f)); }

    void GoAway() {
        // In seconds: from a glance aside, through 20 minutes and 5 hours, to 30 hours, which is
        // sure to cross a midnight.
        static constexpr double Spans[] = {2, 45, 20 * 60, 5 * 3600, 30 * 3600};
        _driver.Away(_dice.Pick(Spans));
    }

    // Only a zero cuts the network, so it is on more often than off.
    void SwitchNetwork() { _driver.Get<Device>().SetOnline(_dice.Range(0, 3) > 0); }

    // Chance alone would seldom finish a level.
    void GetOn() {
        // With no level playing this makes no move and goes straight on to the buttons. It also
        // stops as soon as the level ends.
        for (int moves = _dice.Range(5, 60); moves > 0 && IsPlaying(_driver); --moves)
            MakeMove(_driver, PlayAim::Win);
        for (const UiNode& button : TappableButtons(_world))
            if (button.Node->Name() == "play" || button.Node->Name() == "accept")
                return _driver.Tap(*FindTapPoint(*button.Node));
    }

    // Empty when there is no button or when the chosen one has no point to tap, so callers must
    // check.
    std::optional<Vec2> AnyButton() {
        const std::vector<UiNode> buttons = TappableButtons(_world);
        return buttons.empty() ? std::nullopt : FindTapPoint(*_dice.Pick(buttons).Node);
    }

    Vec2 AnyPoint() {
        const float x = _dice.Value();
        return _world.ScreenSize() * Vec2{x, _dice.Value()};
    }

    /// What a tap could change. Texts are left out, since timers tick by themselves.
    std::string Fingerprint() {
        // Three things count: the open views, the stash and the paths of the tappable buttons. An
        // action that alters none of them looks like no change at all.
        std::string print = Json(_driver.Views()).dump() + Json(_driver.Get<IGameFieldModel>().ItemsInStash()).dump();
        for (const UiNode& button : TappableButtons(_world))
            print += button.Path;
        return print;
    }

    // Asking also stores the new print, so a second call straight after a change answers false.
    // _print starts empty and a fingerprint never is, so the first call reports a change.
    bool HasChanged() {
        const std::string print = Fingerprint();
        if (std::exchange(_print, print) == print)
            return false;
        _changedAt = _world.GetScheduler().GameTime();
        return true;
    }

    // After a minute without a change, everything is tried once before giving up.
    void CheckProgress() {
        // HasChanged has to come first, since it moves _changedAt. After a change at 100 s, calls
        // up to 160 s return here, and later ones try everything.
        if (HasChanged() || _world.GetScheduler().GameTime() - _changedAt < StuckSeconds)
            return;
        // All points are gathered before the first tap, because a tap may change the very nodes
        // they come from. The middle of the screen goes first.
        std::vector<Vec2> points{_world.ScreenSize() / 2.0f};
        for (const UiNode& button : TappableButtons(_world))
            points.push_back(*FindTapPoint(*button.Node));
        for (Vec2 point : points) {
            _driver.Tap(point);
            _driver.Run(Breath);
            // Any change ends the search and starts a new minute.
            if (HasChanged())
                return;
        }
        throw DriverError("the game is stuck; the views are " + Json(_driver.Views()).dump());
    }

    Driver& _driver;
    Engine::Random& _dice;
    Engine::World& _world;
    Helmsa::Lifetime _watching;
    std::string _print;
    // Reads _world, so it must stay declared after it: members are initialised in the order of
    // declaration.
    double _changedAt = _world.GetScheduler().GameTime();
};

void RunMonkey(Driver& driver, Arguments& arguments, Json& answer) {
    Monkey monkey(driver);
    // A fraction is dropped: 2.5 makes two actions, and anything below 1 makes none.
    for (double actions = arguments.Number(); actions >= 1; --actions)
        monkey.Act();
    // Reached only when no action throws, so a stuck run answers with the error and not with the
    // views.
    answer["views"] = monkey.Seen;
}

} // namespace

void AddMonkeyCommand(CommandTable& table) {
    table["monkey"] = {When::AfterBoot, RunMonkey};
}

} // namespace Corvantis::Tessary
