// Knows buttons only by their names, so a new window needs nothing here as long as its way out has one of these.
#include "drive/ready.h"

#include "core/view_management/view_names.h"
#include "drive/level/level_bot.h"
#include "drive/ui_survey.h"
#include "models/tutorials/tutorial.h"
#include "plinthos/view_manager.h"
#include "views/tutorials/tutorial_shade.h"

#include <nlohmann/json.hpp>

#include <span>

namespace Corvantis::Tessary {
namespace {

/// The best first.
constexpr std::string_view WaysOn[] = {"accept", "skip", "claim", "collect", "continue", "close", "ok",
                                       "later",  "no",   "back",  "home",    "lobbyTab", "open"};
/// A player who joins takes these before any other way on: the invitation's, and then the level's that it leads to.
constexpr std::string_view WaysIn[] = {"start", "play"};
/// A button with one of these in its name is never tried.
constexpr std::string_view Costs[] = {"buy", "Buy", "price", "purchase", "plus", "double", "watch", "adButton"};

/// A window that is looking for something shows it under a node of this name. A player who joins waits for it to
/// find what the window leads into, though a close button is there all the while.
constexpr std::string_view Searching = "/searching/";

constexpr double LookInterval = 0.25;
constexpr double Patience = 180;
/// The main screen must stay free this long: windows that open by themselves follow each other closely.
constexpr double QuietSeconds = 0.5;
/// Looks without a known way on before other buttons are tried, and taps before a way on counts as none.
constexpr int LooksBeforeGuessing = 12;
constexpr int TapsOnOneButton = 8;
/// Longer than any tutorial step waits before it shows, or than a button that a step points at stays blocked.
constexpr double LongestStepDelay = 6;

bool IsCostly(std::string_view name) {
    return std::ranges::any_of(Costs, [&](std::string_view word) { return name.find(word) != std::string_view::npos; });
}

/// The dark layer of the tutorial step that covers the screen, or null.
const TutorialShade* ShadeOnTop(Engine::World& world) {
    const Engine::Vec2 corner{1, world.ScreenSize().y - 1};
    const Engine::Node* top = world.Get<Engine::PointerRouter>().HitTest(corner);
    return top ? top->Get<TutorialShade>() : nullptr;
}

struct PointedButton {
    Engine::Vec2 Point;
    /// False while the screen below still keeps its buttons blocked.
    bool Answers;
};

/// The middle of the first hole that lays bare a button that costs nothing.
std::optional<PointedButton> PointedAt(Engine::World& world, const TutorialShade& shade) {
    for (const Engine::Rect& hole : shade.HolesOnScreen()) {
        if (hole.IsEmpty())
            continue;
        const Engine::Vec2 middle = hole.Center();
        const Engine::Node* button = HitThroughHoles(world, middle);
        while (button && !button->Get<Engine::IPressHandler>())
            button = button->Parent();
        if (button && !IsCostly(button->Name()))
            return PointedButton{middle, TapReaches(*button, middle)};
    }
    return std::nullopt;
}

bool IsPartOfTheGameItself(const UiNode& ui) {
    return ui.Path.starts_with(ViewNames::MainScreen) || ui.Path.starts_with(ViewNames::GameOverlay);
}

bool IsWayOnInLobby(std::string_view name) {
    return name == "lobbyTab" || name == "collect";
}

// A paused level still counts as playing.
bool IsInPlay(Driver& driver) {
    return IsPlaying(driver) && !driver.Get<Plinthos::IViewManager>().GetView(LayerNames::PopupLayer);
}

class WayFinder {
public:
    WayFinder(Driver& driver, bool joins) : _driver(driver), _joins(joins) {}

    void Nudge() {
        if (FollowTutorial() || (_joins && IsSearching()))
            return;
        const std::vector<UiNode> buttons = TappableButtons(_driver.GetWorld());
        if (const UiNode* known = KnownWay(buttons)) {
            _looksInVain = 0;
            Tap(*known);
        } else if (++_looksInVain >= LooksBeforeGuessing) {
            if (const UiNode* guess = Guess(buttons))
                Tap(*guess);
        }
    }

private:
    // A player taps where a step points, and leaves the screen alone while a step is about to show. False when no
    // tutorial asks for anything, or when one has waited too long.
    bool FollowTutorial() {
        const TutorialShade* shade = ShadeOnTop(_driver.GetWorld());
        if (!shade) {
            if (!_driver.IsShowing(TutorialViewName)) {
                _tutorialWaited = 0;
                return false;
            }
            return (_tutorialWaited += LookInterval) <= LongestStepDelay;
        }
        const std::optional<PointedButton> pointed = PointedAt(_driver.GetWorld(), *shade);
        if (pointed && !pointed->Answers && (_tutorialWaited += LookInterval) <= LongestStepDelay)
            return true;
        _tutorialWaited = 0;
        if (pointed)
            _driver.Tap(pointed->Point);
        else
            TapThroughTutorial(_driver);
        return true;
    }

    bool IsSearching() const {
        return std::ranges::any_of(SurveyUi(_driver.GetWorld()),
                                   [](const UiNode& ui) { return ui.Path.find(Searching) != std::string::npos; });
    }

    const UiNode* KnownWay(const std::vector<UiNode>& buttons) {
        if (_joins)
            if (const UiNode* way = FirstOf(WaysIn, buttons))
                return way;
        return FirstOf(WaysOn, buttons);
    }

    const UiNode* FirstOf(std::span<const std::string_view> names, const std::vector<UiNode>& buttons) {
        for (std::string_view name : names)
            for (const UiNode& button : buttons)
                if (button.Node->Name() == name && (IsWayOnInLobby(name) || !IsPartOfTheGameItself(button)) &&
                    _taps[button.Path] < TapsOnOneButton)
                    return &button;
        return nullptr;
    }

    const UiNode* Guess(const std::vector<UiNode>& buttons) {
        const UiNode* leastTried = nullptr;
        for (const UiNode& button : buttons) {
            if (!IsPartOfTheGameItself(button) && !IsCostly(button.Node->Name()) &&
                (!leastTried || _taps[button.Path] < _taps[leastTried->Path]))
                leastTried = &button;
        }
        return leastTried;
    }

    void Tap(const UiNode& button) {
        ++_taps[button.Path];
        _driver.Tap(*FindTapPoint(*button.Node));
    }

    Driver& _driver;
    const bool _joins;
    std::map<std::string, int> _taps;
    int _looksInVain = 0;
    double _tutorialWaited = 0;
};

} // namespace

bool IsOnMainScreen(Driver& driver) {
    const auto views = driver.Views();
    if (views.empty() || views.back().second != ViewNames::MainScreen)
        return false;
    return std::ranges::any_of(MatchUi(driver.GetWorld(), "MainScreen/play"),
                               [](const UiNode& play) { return FindTapPoint(*play.Node).has_value(); });
}

bool TapThroughTutorial(Driver& driver) {
    Engine::World& world = driver.GetWorld();
    if (!ShadeOnTop(world))
        return false;
    const std::vector<SeenItem> items = LookAtField(driver.GetGame());
    const auto target = std::ranges::find_if(items, [](const SeenItem& item) { return item.Tap && item.IsSpecial; });
    driver.Tap(target == items.end() ? Engine::Vec2{1, world.ScreenSize().y - 1} : *target->Tap);
    return true;
}

void ReachReady(Driver& driver, bool joins) {
    WayFinder finder(driver, joins);
    double quiet = 0;
    for (double waited = 0; waited < Patience; waited += LookInterval) {
        if (IsInPlay(driver))
            return;
        if (!IsOnMainScreen(driver)) {
            quiet = 0;
            finder.Nudge();
        } else if ((quiet += LookInterval) > QuietSeconds) {
            return;
        }
        driver.RunUntil([&] { return IsInPlay(driver); }, LookInterval);
    }
    throw DriverError("found no way on; the views are " + Json(driver.Views()).dump());
}

} // namespace Corvantis::Tessary
