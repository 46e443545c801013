// What a player does besides playing: pausing a level, the settings, and the rules of the contests. All of it by taps.
#include "core/settings/settings_service.h"
#include "core/ui/buttons/toggle_button.h"
#include "core/view_management/view_names.h"
#include "drive/level/level_bot.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"
#include "models/backgrounds/game_backgrounds.h"
#include "models/levels/levels.h"
#include "soak/trial.h"
#include "views/backgrounds/game_backgrounds_icon_item.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

constexpr const char* PauseButton = "GameOverlay/pause";
constexpr const char* SettingsButton = "Lobby/settings";
constexpr double LookInterval = 0.25;
/// A level opens with its goals, and perhaps with a lesson that holds the pause button for a while.
constexpr double PatienceForThePauseButton = 20;
/// A contest's window slides in behind a curtain.
constexpr double PatienceForAWindow = 10;
constexpr int RereadsOneIn = 10;

/// A contest as its lobby indicator shows it, and where its window keeps the rules.
struct Contest {
    const char* Indicator;
    /// Shown on the indicator only while the player is in the contest.
    const char* RunningMark;
    const char* RulesButton;
    const char* Rules;
    const char* Close;
};

constexpr Contest Contests[] = {
    {"RaceIndicator/button", "RaceIndicator/place", "RaceWindow/howItWorks", ViewNames::RaceHowItWorksPopup,
     "RaceWindow/close"},
    {"RushIndicator/button", "RushIndicator/place", "RushWindow/howItWorks", ViewNames::RushHowItWorksPopup,
     "RushWindow/close"},
    {"WinXIndicator/winX", "WinXIndicator/timer", "WinXEventWindow/howItWorks", ViewNames::WinXEventHowItWorksPopup,
     "WinXEventWindow/close"},
    {"ColorBlastIndicator/button", "ColorBlastIndicator/timer", "ColorBlastWindow/howToPlay",
     ViewNames::ColorBlastHowItWorksPopup, "ColorBlastWindow/close"},
};

std::string SelectedBackgroundId(Driver& driver) {
    const GameBackgroundItem* selected = driver.Get<IGameBackgroundService>().SelectedBackgroundItem().Value();
    return selected ? selected->Id : "";
}

} // namespace

bool Player::TakeAPause(Pause pause) {
    for (double waited = 0; !CanTap(PauseButton); waited += LookInterval) {
        if (!IsPlaying(*_driver) || waited > PatienceForThePauseButton)
            return false;
        TapThroughTutorial(*_driver);
        _driver->Run(LookInterval);
    }
    Engine::Random& dice = _driver->Dice();
    _driver->Run(dice.Range(1, 5));
    if (!IsPlaying(*_driver) || !CanTap(PauseButton))
        return false;

    Tap(PauseButton);
    _driver->Until(ViewNames::PausePopup);
    Require(WaitFor([&] { return CanTap("PausePopup/continue"); }), "the pause popup cannot be left");
    const Json timeLeft = _driver->Do("state")["timeLeft"];
    _driver->Run(dice.Range(2, 12));
    Require(_driver->Do("state")["timeLeft"] == timeLeft, "the countdown ran on under the pause popup");

    if (pause == Pause::Resume || !CanTap("PausePopup/quit")) {
        Tap("PausePopup/continue");
        Require(WaitFor([&] { return !_driver->IsShowing(ViewNames::PausePopup); }), "the pause popup stayed");
        return false;
    }
    const int level = _driver->Get<ILevelModel>().CurrentLevelNumber();
    Tap("PausePopup/quit");
    _driver->Until(ViewNames::QuitPopup);
    Require(WaitFor([&] { return CanTap("QuitPopup/quit"); }), "the quit popup offers no way to quit");
    Tap("QuitPopup/quit");
    Require(WaitFor([&] { return !IsPlaying(*_driver); }), "the level went on after the player gave it up");
    Require(_driver->Get<ILevelModel>().CurrentLevelNumber() == level, "giving a level up moved the player on");
    _hasGivenUp = true;
    return true;
}

bool Player::ChangeSettings() {
    if (!IsOnMainScreen(*_driver) || !CanTap(SettingsButton))
        return false;
    Tap(SettingsButton);
    _driver->Until(ViewNames::Settings);
    Require(WaitFor([&] { return CanTap("Settings/close"); }), "the settings cannot be closed");

    const ISettingsService& settings = _driver->Get<ISettingsService>();
    if (_choices) {
        Require(settings.IsEnabledAudioFx() == _choices->IsSoundOn &&
                    settings.IsEnabledAudioMusic() == _choices->IsMusicOn,
                "the sound switches forgot what the player set");
        Require(SelectedBackgroundId(*_driver) == _choices->BackgroundId, "the background chosen before is lost");
    }

    const std::string_view toggle = _driver->Dice().Range(0, 2) == 0 ? "sound" : "music";
    const auto isOn = [&] { return toggle == "sound" ? settings.IsEnabledAudioFx() : settings.IsEnabledAudioMusic(); };
    const bool wasOn = isOn();
    const std::string path = FindUi(_driver->GetWorld(), fmt::format("Settings/{}", toggle)).Path;
    Tap(path);
    Require(isOn() != wasOn && FindUi(_driver->GetWorld(), path).Node->Get<ToggleButton>()->Value() == isOn(),
            fmt::format("a tap on the {} switch changed nothing", toggle));

    ChooseABackground();
    _choices = Choices{settings.IsEnabledAudioFx(), settings.IsEnabledAudioMusic(), SelectedBackgroundId(*_driver)};
    Tap("Settings/close");
    Require(WaitFor([&] { return !_driver->IsShowing(ViewNames::Settings); }), "the settings stayed");
    return true;
}

/// Through an icon beside the chosen background or the button for all of them, and then from the strip.
void Player::ChooseABackground() {
    std::vector<UiNode> ways = TappableButtons(_driver->GetWorld());
    std::erase_if(ways, [](const UiNode& ui) {
        const std::string& name = ui.Node->Name();
        return !ui.Path.starts_with("Settings/") || (name != "background" && name != "moreBackgrounds");
    });
    Require(!ways.empty(), "the settings offer no backgrounds");
    Tap(_driver->Dice().Pick(ways).Path);
    Require(WaitFor([&] { return CanTap("GameBackgroundsPopup/save"); }), "the backgrounds cannot be saved");

    const std::string before = SelectedBackgroundId(*_driver);
    std::vector<std::pair<std::string, std::string>> others; // path and id
    for (const UiNode& ui : TappableButtons(_driver->GetWorld()))
        if (const auto* icon = ui.Node->Get<GameBackgroundsIconItem>();
            icon && ui.Path.starts_with("GameBackgroundsPopup/") && icon->BackgroundItemId() != before)
            others.emplace_back(ui.Path, icon->BackgroundItemId());
    Require(!others.empty(), "the strip shows no other background");
    const auto [path, chosen] = _driver->Dice().Pick(others);
    Tap(path);
    Tap("GameBackgroundsPopup/save");
    Require(WaitFor([&] { return !CanTap("GameBackgroundsPopup/save") && CanTap("Settings/close"); }),
            "the backgrounds stayed after saving");
    Require(SelectedBackgroundId(*_driver) == chosen,
            fmt::format("the background {} was saved, and {} is chosen", chosen, SelectedBackgroundId(*_driver)));
}

bool Player::ReadContestRules() {
    if (!IsOnMainScreen(*_driver))
        return false;
    Engine::World& world = _driver->GetWorld();
    const Contest* chosen = nullptr;
    for (const Contest& contest : Contests) {
        const bool isRead = _rulesRead.contains(contest.Rules);
        if (MatchUi(world, contest.RunningMark).empty() || !CanTap(contest.Indicator) ||
            (isRead && (chosen || _driver->Dice().Range(0, RereadsOneIn) != 0)))
            continue;
        chosen = &contest;
        if (!isRead)
            break;
    }
    if (!chosen)
        return false;

    Tap(chosen->Indicator);
    // A window whose contest has just ended offers its prize in place of the rules.
    if (!WaitFor([&] { return CanTap(chosen->RulesButton); }, PatienceForAWindow))
        return false;
    Tap(chosen->RulesButton);
    const std::string ok = fmt::format("{}/ok", chosen->Rules);
    Require(WaitFor([&] { return CanTap(ok); }), fmt::format("{} did not open", chosen->Rules));
    _rulesRead.insert(chosen->Rules);
    _driver->Run(_driver->Dice().Range(2, 8));
    Tap(ok);
    Require(WaitFor([&] { return CanTap(chosen->Close); }), fmt::format("{} cannot be closed", chosen->Rules));
    Tap(chosen->Close);
    return true;
}

} // namespace Corvantis::Tessary
