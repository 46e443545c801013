// What a player does besides playing: pausing a level, the settings, the rules of the contests, the leaderboards, the
// profile, the popups that explain the lobby's chests and challenges, and a lack of lives, boosts or hammers. All of it
// by taps.
#include "core/localization/localization_model.h"
#include "core/settings/settings_service.h"
#include "core/ui/buttons/toggle_button.h"
#include "core/ui/decor/avatar_component.h"
#include "core/view_management/view_names.h"
#include "drive/level/level_bot.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"
#include "engine/ui/image.h"
#include "models/backgrounds/game_backgrounds.h"
#include "models/bonus_chest/bonus_chests.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/coins/coins_purchases.h"
#include "models/collectables/collectables_challenge.h"
#include "models/color_blast/color_blast.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/color_blast/color_blast_service.h"
#include "models/game_field/game_field_model.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/levels/levels.h"
#include "models/lives/lives.h"
#include "models/profile/profile.h"
#include "models/win_rush/win_rush.h"
#include "soak/countdown_watch.h"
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
// A popup that has been read before is opened again only when a draw from 0 to 9 comes up 0, about
// one time in ten.
constexpr int RereadsOneIn = 10;
constexpr double SecondsToRefill = 6 * 3600;
/// The leaderboards ask the backend, and show a spinner meanwhile.
constexpr double PatienceForTheLeaderboards = 30;
constexpr const char* ArchScreen = "PortalLevelWindow";

/// A contest as its lobby indicator shows it, and where its window keeps the rules.
struct Contest {
    // The path that ReadContestRules taps on the main screen to open the contest's window.
    const char* Indicator;
    /// Shown on the indicator only while the player is in the contest.
    const char* RunningMark;
    const char* RulesButton;
    // The popup's view name. It is also the key under which _rulesRead remembers it, and the start
    // of the path of its ok button.
    const char* Rules;
    const char* Close;
};

// The order matters: ReadContestRules stops at the first running contest whose rules are unread,
// so earlier rows are read first.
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

/// A lobby indicator of progress, and what its popup must say of it.
struct ProgressInfo {
    const char* Indicator;
    /// Shown on a challenge that is done, whose indicator opens nothing.
    const char* DoneMark;
    // This serves three uses in ReadProgressInfo: the key in _infosRead, the start of the paths of
    // the popup's buttons, and the view whose closing is awaited.
    const char* View;
    /// The label in the popup that shows the progress.
    const char* Label;
    // Called while the popup is open. The label must contain this text but may say more around it,
    // as a description does.
    std::string (*Expected)(Driver& driver);
};

// With 3 done of 10 required this gives "3/10".
std::string ChallengeProgress(const ICollectablesChallenge& challenge) {
    return fmt::format("{}/{}", challenge.CurrentProgress().Value(), challenge.RequiredProgress().Value());
}

// A null DoneMark means that the indicator is judged by whether it can be tapped, and nothing
// else. ReadProgressInfo tests for null before it looks the mark up.
const ProgressInfo ProgressInfos[] = {
    {"MainScreen/starChest/button", nullptr, ViewNames::StarChestInfo, "StarChestInfo/bar",
     [](Driver& driver) {
         const auto& chest = driver.Get<IStarChestService>();
         return fmt::format("{}/{}", chest.CurrentStars().Value(), chest.Interval().Value());
     }},
    {"MainScreen/levelChest/button", nullptr, ViewNames::LevelChestInfo, "LevelChestInfo/description",
     [](Driver& driver) { return std::to_string(driver.Get<ILevelChestService>().RequiredLevelNumber()); }},
    {"MainScreen/gemChallenge/button", "MainScreen/gemChallenge/done", "GemChallengeInfo", "GemChallengeInfo/bar",
     [](Driver& driver) { return ChallengeProgress(driver.Get<IGemChallengeService>()); }},
    {"MainScreen/coinsChallenge/button", "MainScreen/coinsChallenge/done", "CoinsChallengeInfo",
     "CoinsChallengeInfo/bar", [](Driver& driver) { return ChallengeProgress(driver.Get<ICoinsChallengeService>()); }},
};

/// A boost of the level's panel that acts whenever the level is being played, whatever lies on the field.
struct ReachableBoost {
    BoostType Type;
    const char* Button;
    /// Its pack, whose id also names its texts.
    const char* Pack;
};

constexpr ReachableBoost ReachableBoosts[] = {
    {BoostType::Fan, "GameOverlay/row/fan", "FAN"},
    {BoostType::Freeze, "GameOverlay/row/freeze", "FREEZE"},
};

// A node without a label reads as an empty string, so a comparison with the expected text fails
// with a message instead of following a null pointer. The path itself must match a node, since the
// result of FindUi is used unchecked.
std::string TextOf(Driver& driver, std::string_view path) {
    const auto* label = FindUi(driver.GetWorld(), path).Node->GetInChildren<Engine::Label>();
    return label ? label->Text() : "";
}

// With nothing selected the id is empty, so callers can compare ids without a null check.
std::string SelectedBackgroundId(Driver& driver) {
    const GameBackgroundItem* selected = driver.Get<IGameBackgroundService>().SelectedBackgroundItem().Value();
    return selected ? selected->Id : "";
}

} // namespace

// True means that the pause button can be tapped at this moment, which the other methods take as
// the sign that the level has settled. False means that the level ended or that patience ran out;
// neither fails the trial, and the callers just give up their plan.
bool Player::AwaitTheHud() {
    // The button is tested before the clock, so a button that can be tapped ends the wait with
    // success however long it took. With looks 0.25 apart and a limit of 20, the wait is given up
    // when waited reaches 20.25, after 81 rounds.
    for (double waited = 0; !CanTap(PauseButton); waited += LookInterval) {
        if (!IsPlaying(*_driver) || waited > PatienceForThePauseButton)
            return false;
        // A lesson may be what holds the button back, so it is tapped through before the next
        // look.
        TapThroughTutorial(*_driver);
        _driver->Run(LookInterval);
    }
    return true;
}

// The result tells whether the level was given up, not whether a pause took place: resuming
// returns false, just as finding no pause button does.
bool Player::TakeAPause(Pause pause) {
    if (!AwaitTheHud())
        return false;
    Engine::Random& dice = _driver->Dice();
    // The game runs on for these seconds, in which the level may end or something may cover the
    // button. That is why both are tested again before the tap.
    _driver->Run(dice.Range(1, 5));
    if (!IsPlaying(*_driver) || !CanTap(PauseButton))
        return false;

    Tap(PauseButton);
    _driver->Until(ViewNames::PausePopup);
    Require(WaitFor([&] { return CanTap("PausePopup/continue"); }), "the pause popup cannot be left");
    RequireTheCountdownHeld(dice.Range(2, 12), "the pause popup");

    // A player who meant to quit resumes instead when the popup has no quit button that can be
    // tapped.
    if (pause == Pause::Resume || !CanTap("PausePopup/quit")) {
        Tap("PausePopup/continue");
        Require(WaitFor([&] { return !_driver->IsShowing(ViewNames::PausePopup); }), "the pause popup stayed");
        return false;
    }
    // Read before quitting, because the check after it compares the two: a level given up at
    // number 25 must leave the player at 25.
    const int level = _driver->Get<ILevelModel>().CurrentLevelNumber();
    Tap("PausePopup/quit");
    _driver->Until(ViewNames::QuitPopup);
    Require(WaitFor([&] { return CanTap("QuitPopup/quit"); }), "the quit popup offers no way to quit");
    Tap("QuitPopup/quit");
    Require(WaitFor([&] { return !IsPlaying(*_driver); }), "the level went on after the player gave it up");
    Require(_driver->Get<ILevelModel>().CurrentLevelNumber() == level, "giving a level up moved the player on");
    // Set after the checks, so it stands only for a level that was really left with its number
    // unchanged.
    _hasGivenUp = true;
    return true;
}

// Taps a boost on the level's panel and follows whichever outcome the stock calls for: one boost
// spent, or an offer to get more. False means that no boost could be reached and nothing was
// tapped.
bool Player::ReachForABoost() {
    if (!AwaitTheHud())
        return false;
    const IBoostsModel& boosts = _driver->Get<IBoostsModel>();
    std::vector<const ReachableBoost*> reachable;
    // Unlimited boosts are left out because the checks below rest on the stock: a count above zero
    // must fall by one, and a count of zero must bring the offer.
    for (const ReachableBoost& boost : ReachableBoosts)
        if (boosts.BoostsAvailability(boost.Type).Value() && !boosts.BoostsUnlimitedState(boost.Type).Value() &&
            CanTap(boost.Button))
            reachable.push_back(&boost);
    if (reachable.empty())
        return false;
    const auto stock = [&](const ReachableBoost* boost) { return boosts.BoostsCount(boost->Type).Value(); };
    // Until the first offer has been seen, the boost with the smallest stock is taken, which
    // brings the offer sooner. With 3 fans and 1 freeze it is the freeze; on a tie it is the first
    // in the list. After that the dice choose.
    const ReachableBoost& chosen =
        _hasBeenOfferedABoost ? *_driver->Dice().Pick(reachable) : **std::ranges::min_element(reachable, {}, stock);
    // Stock and coins are both read before the tap, since the tap itself may change them.
    const int before = stock(&chosen);
    const auto coins = [&] { return _driver->Get<ICoinsModel>().Coins().Value(); };
    const int coinsBefore = coins();
    Tap(chosen.Button);
    // With some in stock the tap must spend exactly one, so 3 must become 2. The level may also
    // end during the wait, and then the count is not held against the game.
    if (before > 0) {
        Require(WaitFor([&] { return stock(&chosen) == before - 1 || !IsPlaying(*_driver); }),
                fmt::format("a tap on the {} spent none of {}", chosen.Pack, before));
        return true;
    }

    _driver->Until(ViewNames::BuyResources);
    Require(WaitFor([&] { return CanTap("BuyResources/close"); }), "the offer of a boost cannot be closed");
    // Remembered as soon as an offer has opened, so later calls pick at random instead of by the
    // smallest stock.
    _hasBeenOfferedABoost = true;
    const std::string name = _driver->Get<ILocalizationModel>().GetLocalizedString(chosen.Pack);
    Require(TextOf(*_driver, "BuyResources/title") == name,
            fmt::format("the offer of the {} is titled \"{}\"", name, TextOf(*_driver, "BuyResources/title")));
    // The price on the button is compared with the first item of the pack, as plain digits: a
    // price of 900 must read "900".
    const PurchaseLevel& pack = _driver->Get<ICoinsPurchaseModel>().GetPurchase(chosen.Pack).Item(0);
    Require(TextOf(*_driver, "BuyResources/buy/price") == std::to_string(pack.Price),
            fmt::format("the offer of the {} asks {}, where the pack costs {}", name,
                        TextOf(*_driver, "BuyResources/buy/price"), pack.Price));
    // The countdown is watched while the offer is still open, so this has to come before the tap
    // that closes it.
    RequireTheCountdownHeld(_driver->Dice().Range(2, 8), "the offer of a boost");

    // A free pack is accepted and a priced one is declined. Either way the coins must come out as
    // they were, which is why one check on them serves both cases.
    const bool isFree = pack.Price == 0;
    Tap(isFree ? "BuyResources/buy" : "BuyResources/close");
    // A lesson of the level that fell due under the offer begins once it has gone.
    Require(
        WaitFor([&] { return !_driver->IsShowing(ViewNames::BuyResources); }) && AwaitTheHud(),
        fmt::format("the offer of a boost did not lead back to the level, but to {}", Json(_driver->Views()).dump()));
    Require(coins() == coinsBefore, fmt::format("the offer of a boost took {} coins", coinsBefore - coins()));
    // The offer appeared at a stock of zero, so accepting a free pack must leave more than zero,
    // and declining must leave zero.
    Require(isFree ? stock(&chosen) > 0 : stock(&chosen) == 0,
            fmt::format("the offer of the {} left {} of it", name, stock(&chosen)));
    return true;
}

// A clock toy that was on its way to the stash when the popup opened lands under it, and adds its time. Time is sold
// only once a level is lost, never under these popups, so any other rise is a fault.
void Player::RequireTheCountdownHeld(double seconds, std::string_view under) {
    const Helmsa::IBindable<std::optional<float>> timeLeft = _driver->Get<IGameFieldModel>().LeftTimeInSec();
    // The watch starts from the time left now, before the callbacks are attached and before the
    // game runs on.
    CountdownWatch watch(timeLeft.Value());
    // Declared after watch and so destroyed before it. The callbacks tied to this lifetime hold a
    // reference to watch, so the two declarations must keep this order.
    const Helmsa::Lifetime watching;
    timeLeft.Bind(watching, [&](const std::optional<float>& left) { watch.Heard(left); }, false);
    const auto& clock = _driver->Get<IIngameBoostsConfigModel>();
    // The clock toy's configured value is passed on so that the watch can account for the time it
    // adds. Other types are not reported.
    _driver->Get<IIngameBoostsService>().IngameBoostActivated.Add(watching, [&](IngameBoostType type) {
        if (type == IngameBoostType::Clock)
            watch.Added(clock->GetConfig(IngameBoostType::Clock).Value);
    });
    _driver->Run(seconds);
    // Judged once, after the whole stretch has run; an empty result means that the watch found
    // nothing to complain of.
    const std::optional<std::string> fault = watch.Fault(under);
    Require(!fault, fault.value_or(""));
}

// One visit to the settings checks what the last visit left, flips one sound switch, picks another
// background, and notes the new state for the next visit. False means that the settings could not
// be reached and nothing was touched.
bool Player::ChangeSettings() {
    if (!IsOnMainScreen(*_driver) || !CanTap(SettingsButton))
        return false;
    Tap(SettingsButton);
    _driver->Until(ViewNames::Settings);
    Require(WaitFor([&] { return CanTap("Settings/close"); }), "the settings cannot be closed");

    const ISettingsService& settings = _driver->Get<ISettingsService>();
    // The first visit has nothing to compare with. On later visits this must come before the
    // switch is flipped, or the old choices could no longer be checked.
    if (_choices) {
        Require(settings.IsEnabledAudioFx() == _choices->IsSoundOn &&
                    settings.IsEnabledAudioMusic() == _choices->IsMusicOn,
                "the sound switches forgot what the player set");
        Require(SelectedBackgroundId(*_driver) == _choices->BackgroundId, "the background chosen before is lost");
    }

    const std::string_view toggle = _driver->Dice().Range(0, 2) == 0 ? "sound" : "music";
    const auto isOn = [&] { return toggle == "sound" ? settings.IsEnabledAudioFx() : settings.IsEnabledAudioMusic(); };
    // The state before the tap decides what counts as a change, so the check works whichever way
    // the switch stood.
    const bool wasOn = isOn();
    // The path as found is kept, so that the tap and the check after it look up the same one.
    const std::string path = FindUi(_driver->GetWorld(), fmt::format("Settings/{}", toggle)).Path;
    Tap(path);
    // Both the service and the button on screen must show the new state. There is no wait here:
    // the change has to be in place when the tap returns.
    Require(isOn() != wasOn && FindUi(_driver->GetWorld(), path).Node->Get<ToggleButton>()->Value() == isOn(),
            fmt::format("a tap on the {} switch changed nothing", toggle));

    ChooseABackground();
    // Read back from the services after the background is saved, so that the next visit compares
    // with what they really held.
    _choices = Choices{settings.IsEnabledAudioFx(), settings.IsEnabledAudioMusic(), SelectedBackgroundId(*_driver)};
    Tap("Settings/close");
    Require(WaitFor([&] { return !_driver->IsShowing(ViewNames::Settings); }), "the settings stayed");
    return true;
}

/// Through an icon beside the chosen background or the button for all of them, and then from the strip.
void Player::ChooseABackground() {
    // The buttons are filtered by node name as well as by path, since the settings also hold
    // switches and a close button that can be tapped. Whichever is picked must lead to the same
    // popup with its save button.
    std::vector<UiNode> ways = TappableButtons(_driver->GetWorld());
    std::erase_if(ways, [](const UiNode& ui) {
        const std::string& name = ui.Node->Name();
        return !ui.Path.starts_with("Settings/") || (name != "background" && name != "moreBackgrounds");
    });
    Require(!ways.empty(), "the settings offer no backgrounds");
    Tap(_driver->Dice().Pick(ways).Path);
    Require(WaitFor([&] { return CanTap("GameBackgroundsPopup/save"); }), "the backgrounds cannot be saved");

    // The present choice is left out of the candidates, because saving it again would not show
    // whether saving works.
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
    // Both halves matter: the popup's save button must be gone, and the settings under it must
    // take taps again, since ChangeSettings goes on to close them.
    Require(WaitFor([&] { return !CanTap("GameBackgroundsPopup/save") && CanTap("Settings/close"); }),
            "the backgrounds stayed after saving");
    // The service is asked, not the strip, so an icon that merely looks chosen does not pass.
    Require(SelectedBackgroundId(*_driver) == chosen,
            fmt::format("the background {} was saved, and {} is chosen", chosen, SelectedBackgroundId(*_driver)));
}

// Opens a running contest from the main screen, reads its rules and goes back out through its
// window. Unread rules come first; those already read are opened again now and then.
bool Player::ReadContestRules() {
    if (!IsOnMainScreen(*_driver))
        return false;
    Engine::World& world = _driver->GetWorld();
    const Contest* chosen = nullptr;
    // A contest that has been read is kept as a fallback if its draw comes up 0, and the search
    // goes on. If the race is drawn again and the rush is unread, the rush takes its place and
    // ends the loop. Once a fallback is held, no more draws are made.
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
    // The rules popup is recognised by its ok button, whose path starts with the view name.
    const std::string ok = fmt::format("{}/ok", chosen->Rules);
    Require(WaitFor([&] { return CanTap(ok); }), fmt::format("{} did not open", chosen->Rules));
    // Marked only once the popup has opened. A contest whose window offered no rules stays unread
    // and is tried again on a later call.
    _rulesRead.insert(chosen->Rules);
    _driver->Run(_driver->Dice().Range(2, 8));
    Tap(ok);
    Require(WaitFor([&] { return CanTap(chosen->Close); }), fmt::format("{} cannot be closed", chosen->Rules));
    Tap(chosen->Close);
    return true;
}

// Opens the leaderboards tab, waits for an answer of either kind, and comes back by the lobby tab.
bool Player::LookAtLeaderboards() {
    if (!IsOnMainScreen(*_driver) || !CanTap("MainScreen/leaderboardsTab"))
        return false;
    Tap("MainScreen/leaderboardsTab");
    Engine::World& world = _driver->GetWorld();
    // A nickname without a label is listed as an empty name rather than skipped, so the check
    // below catches it. The list is built anew at each call, as rows may arrive while waiting.
    const auto rows = [&] {
        std::vector<std::string> names;
        for (const UiNode& ui : MatchUi(world, "leaderboardsPage/nickname"))
            names.push_back(ui.Label() ? ui.Label()->Text() : "");
        return names;
    };
    // An empty board is accepted as long as the page says that there are no players or no
    // internet.
    const auto saysWhyNot = [&] {
        return !MatchUi(world, "leaderboardsPage/noPlayers").empty() ||
               !MatchUi(world, "leaderboardsPage/noInternet").empty();
    };
    Require(WaitFor([&] { return !rows().empty() || saysWhyNot(); }, PatienceForTheLeaderboards),
            "the leaderboards show neither rows nor why there are none");
    // With no rows this holds of itself, so a page that gave its reason passes.
    Require(std::ranges::none_of(rows(), &std::string::empty), "a row of the leaderboards has no name");
    _seen.insert("LeaderboardsScreen");
    _driver->Run(_driver->Dice().Range(2, 8));
    Tap("MainScreen/lobbyTab");
    Require(WaitFor([&] { return IsOnMainScreen(*_driver); }), "the lobby tab did not lead back from the leaderboards");
    return true;
}

// Picks an avatar other than the present one and saves it. The profile, the selector and the
// profile again have to be passed in that order to get back to the lobby.
bool Player::ChooseAnAvatar() {
    if (!IsOnMainScreen(*_driver) || !CanTap("MainScreen/avatar/button"))
        return false;
    // The earlier choice is checked first, because the new one is about to replace it.
    RequireAvatarKept();
    const IPlayerProfileService& profile = _driver->Get<IPlayerProfileService>();
    Tap("MainScreen/avatar/button");
    Require(WaitFor([&] { return CanTap("ProfilePopup/edit"); }), "the profile offers no way to change the avatar");
    Tap("ProfilePopup/edit");
    Require(WaitFor([&] { return CanTap("AvatarSelectorPopup/save"); }), "the avatars cannot be chosen");

    std::vector<std::pair<std::string, std::string>> others; // path and id
    // The selector's name may stand anywhere in the path here, whereas the backgrounds are matched
    // by how the path starts. The avatar in use is left out, so that saving has to change
    // something.
    for (const UiNode& ui : TappableButtons(_driver->GetWorld()))
        if (const auto* cell = ui.Node->Get<AvatarComponent>();
            cell && ui.Path.find("AvatarSelectorPopup/") != std::string::npos &&
            cell->AvatarId() != profile.PlayerAvatarId().Value())
            others.emplace_back(ui.Path, cell->AvatarId());
    Require(!others.empty(), "the avatar selector shows no other avatar");
    const auto [path, chosen] = _driver->Dice().Pick(others);
    Tap(path);
    Tap("AvatarSelectorPopup/save");
    Require(WaitFor([&] { return !CanTap("AvatarSelectorPopup/save") && CanTap("ProfilePopup/ok"); }),
            "the avatars stayed after choosing one");
    Tap("ProfilePopup/ok");
    Require(WaitFor([&] { return !_driver->IsShowing(ViewNames::ProfilePopup); }), "the profile stayed after saving");
    // Compared only after both popups have closed, so a choice that is dropped on the way out is
    // noticed too.
    Require(profile.PlayerAvatarId().Value() == chosen,
            fmt::format("the avatar {} was saved, and {} is chosen", chosen, profile.PlayerAvatarId().Value()));
    // From here on RequireAvatarKept holds the game to this avatar.
    _avatarId = chosen;
    return true;
}

// Does nothing until an avatar has been chosen, or while the player is away from the main screen,
// where the portrait is looked for.
void Player::RequireAvatarKept() {
    if (!_avatarId || !IsOnMainScreen(*_driver))
        return;
    Require(_driver->Get<IPlayerProfileService>().PlayerAvatarId().Value() == *_avatarId,
            "the avatar chosen before is lost");
    const std::vector<UiNode> portraits = MatchUi(_driver->GetWorld(), "MainScreen/avatar/portrait");
    // A missing portrait, or one without an image, ends up as null and fails the check just as a
    // wrong picture does.
    const auto* portrait = portraits.empty() ? nullptr : portraits.front().Node->Get<Engine::Image>();
    Require(portrait && portrait->GetSprite() == _driver->Get<IPlayerAvatarService>().GetAvatarSprite(*_avatarId),
            "the lobby's header shows another avatar than the one chosen");
}

// Opens a chest's or challenge's popup and compares the progress it states with the model's. The
// popup is chosen as in ReadContestRules: the first unread one, or else one already read whose
// draw came up.
bool Player::ReadProgressInfo() {
    if (!IsOnMainScreen(*_driver))
        return false;
    const ProgressInfo* chosen = nullptr;
    for (const ProgressInfo& info : ProgressInfos) {
        const bool isRead = _infosRead.contains(info.View);
        if (!CanTap(info.Indicator) || (info.DoneMark && !MatchUi(_driver->GetWorld(), info.DoneMark).empty()) ||
            (isRead && (chosen || _driver->Dice().Range(0, RereadsOneIn) != 0)))
            continue;
        chosen = &info;
        if (!isRead)
            break;
    }
    if (!chosen)
        return false;

    Tap(chosen->Indicator);
    // The popup's continue button shows that it has opened. The wait also ends if the main screen
    // is left, and the button is then tested once more to tell the two endings apart.
    const std::string close = fmt::format("{}/continue", chosen->View);
    // A chest that has just filled opens itself in the lobby's turn, and then the tap has gone to it.
    if (!WaitFor([&] { return CanTap(close) || !IsOnMainScreen(*_driver); }) || !CanTap(close))
        return false;
    _infosRead.insert(chosen->View);
    const std::string shown = TextOf(*_driver, chosen->Label);
    // Worked out right after the label is read, with no running of the game in between, so both
    // tell of the same moment.
    const std::string expected = chosen->Expected(*_driver);
    Require(shown.find(expected) != std::string::npos,
            fmt::format("{} says \"{}\", where it should say {}", chosen->View, shown, expected));
    _driver->Run(_driver->Dice().Range(2, 8));
    // Half the time the close button is used, if the popup has one that can be tapped; otherwise
    // it is the continue button. Both ways must lead back to the main screen.
    Tap(_driver->Dice().Range(0, 2) == 0 && CanTap(fmt::format("{}/close", chosen->View))
            ? fmt::format("{}/close", chosen->View)
            : close);
    Require(WaitFor([&] { return !_driver->IsShowing(chosen->View) && IsOnMainScreen(*_driver); }),
            fmt::format("{} cannot be closed", chosen->View));
    return true;
}

// Taps a hammer whose colour is still needed but has run out, and checks that the game says so
// without spending others. It needs a running event and the first-visit lesson already behind the
// player.
bool Player::TryAnEmptyHammer() {
    if (!IsOnMainScreen(*_driver) || !_tutorials.contains("ColorBlastFirstVisit") ||
        MatchUi(_driver->GetWorld(), "ColorBlastIndicator/timer").empty() || !CanTap("ColorBlastIndicator/button"))
        return false;
    const std::shared_ptr<ColorBlast> event = _driver->Get<IColorBlastService>().MetaEvent();
    if (!event)
        return false;
    IColorBlastResourceModel& hammers = _driver->Get<IColorBlastResourceModel>();
    // A colour counts when a chunk that still needs it is unfinished and its stock is zero. If two
    // such chunks share a colour, it is listed twice and picked more often.
    std::vector<ColorBlastColorType> empty;
    for (const ColorBlastChunkContainer& container : event->ChunkContainers())
        if (!container.IsCompleted.Value() && hammers.GetResource(container.ColorType).Value() == 0)
            empty.push_back(container.ColorType);
    if (empty.empty())
        return false;

    const ColorBlastColorType color = _driver->Dice().Pick(empty);
    // The amount is read before the window opens and compared after the popup closes: if it was 7,
    // it must still be 7.
    const int before = hammers.GetResourcesAmount();
    Tap("ColorBlastIndicator/button");
    const std::string button = fmt::format("ColorBlastWindow/{}", HammerResourceId(color));
    // A window whose event has just ended offers its prize in place of the hammers.
    if (!WaitFor([&] { return CanTap(button); }, PatienceForAWindow))
        return false;
    Tap(button);
    Require(WaitFor([&] { return CanTap("ColorBlastNotEnoughPopup/close"); }),
            fmt::format("a tap on the {} with none of them opened no popup that can be closed", button));
    _driver->Run(_driver->Dice().Range(2, 8));
    Tap("ColorBlastNotEnoughPopup/close");
    Require(WaitFor([&] {
                return !_driver->IsShowing(ViewNames::ColorBlastNotEnoughPopup) && CanTap("ColorBlastWindow/close");
            }),
            "the popup that says the hammers are out did not lead back to the window");
    Require(hammers.GetResourcesAmount() == before,
            fmt::format("a hammer that was out spent {} others", before - hammers.GetResourcesAmount()));
    Tap("ColorBlastWindow/close");
    Require(WaitFor([&] { return IsOnMainScreen(*_driver); }), "the Color Blast window did not lead back to the lobby");
    return true;
}

// Tries the cheapest repair at the arch. True means that it was too dear and the popup said so; a
// repair that was paid for returns false, and so does finding nothing to repair.
bool Player::RepairAtTheArch() {
    if (!IsOnMainScreen(*_driver) || !CanTap("MainScreen/portalTab"))
        return false;
    // Once the tab has been tapped, the returns below go through this first, so that the next deed
    // starts from the lobby. The script it runs depends on _joins.
    const auto backToTheLobby = [&] { _driver->Do(_joins ? "ready join" : "ready"); };
    Tap("MainScreen/portalTab");
    // The arch may still be closed, or its curtain still rising.
    if (!WaitFor([&] { return CanTap("MainScreen/enter"); }, PatienceForAWindow)) {
        backToTheLobby();
        return false;
    }
    Tap("MainScreen/enter");
    // The leading "0" lets std::stoi take an empty text, on which it would otherwise throw: ""
    // gives 0 and "12" gives 12.
    const auto hammers = [&] { return std::stoi("0" + TextOf(*_driver, fmt::format("{}/resources", ArchScreen))); };
    // Built anew from the screen at each call, so it also serves as the test for the wait below.
    // Repairs without a label or a place to tap are dropped, and the rest are sorted with the
    // cheapest first.
    const auto repairs = [&] {
        std::vector<std::pair<std::string, int>> priced; // path and price
        for (const UiNode& ui : MatchUi(_driver->GetWorld(), fmt::format("{}/repair", ArchScreen)))
            if (const auto* cost = ui.Node->GetInChildren<Engine::Label>(); cost && FindTapPoint(*ui.Node))
                priced.emplace_back(ui.Path, std::stoi("0" + cost->Text()));
        std::ranges::sort(priced, {}, &std::pair<std::string, int>::second);
        return priced;
    };
    // A restored arch offers no repair, and the screen shows its next one or nothing more to do.
    if (!WaitFor([&] { return !repairs().empty(); }, PatienceForAWindow)) {
        backToTheLobby();
        return false;
    }

    // Read before the tap, as the later checks measure what the tap cost.
    const int held = hammers();
    // If the cheapest is too dear, so are the others. The pair is copied, because the list it
    // comes from is gone after this line.
    const auto [path, price] = repairs().front();
    Tap(path);
    // With 5 hammers and prices of 8 and 3, the repair for 3 is tapped and must leave 2.
    if (price <= held) {
        Require(WaitFor([&] { return hammers() == held - price; }),
                fmt::format("a repair priced {} left {} of {} hammers", price, hammers(), held));
        backToTheLobby();
        return false;
    }
    Require(WaitFor([&] { return CanTap("PortalNotEnoughPopup/close"); }),
            fmt::format("a repair priced {} with {} hammers opened no popup that can be closed", price, held));
    // With 5 hammers and a cheapest price of 8, the popup must say that 3 are missing.
    const std::string missing = TextOf(*_driver, "PortalNotEnoughPopup/missing");
    Require(missing == std::to_string(price - held),
            fmt::format("the popup says {} hammers are missing, where {} of {} are", missing, price - held, price));
    _driver->Run(_driver->Dice().Range(2, 8));
    Tap("PortalNotEnoughPopup/close");
    Require(WaitFor([&] { return !_driver->IsShowing(ViewNames::PortalNotEnoughPopup); }),
            "the popup that says the hammers are too few stayed");
    // Being turned away must cost nothing, so the count has to match the one read before the tap.
    Require(hammers() == held, fmt::format("a repair that was too dear spent {} hammers", held - hammers()));
    backToTheLobby();
    return true;
}

bool Player::TapPlay() {
    Tap("MainScreen/play");
    _driver->Run(_driver->Dice().Range(1, 3));
    // A look in which TapThroughTutorial reports true counts as not ready, even if the play button
    // could be tapped, so lessons are cleared before the caller goes on.
    return WaitFor([&] { return !TapThroughTutorial(*_driver) && CanTap("PlayStartPopup/play"); });
}

// Called on the main screen, this expects the lives to be out already: it tries to play, must be
// refused, and backs out of both popups. Elsewhere it just lets the time pass.
void Player::WaitForLives() {
    if (IsOnMainScreen(*_driver)) {
        Require(TapPlay(), "the popup before a level offers no way to play");
        Tap("PlayStartPopup/play");
        Require(WaitFor([&] { return CanTap("OutOfLivesPopup/close"); }), "no popup says that the lives are out");
        Require(TextOf(*_driver, "OutOfLivesPopup/lives") == "0", "the out-of-lives popup shows lives left");
        Require(!TextOf(*_driver, "OutOfLivesPopup/timer").empty(),
                "the out-of-lives popup does not say when a life comes");
        _driver->Run(_driver->Dice().Range(2, 8));
        Tap("OutOfLivesPopup/close");
        Require(WaitFor([&] {
                    // The two popups lie one over the other, so the upper one must be gone and the
                    // lower one must take taps before that is closed in its turn.
                    return MatchUi(_driver->GetWorld(), "OutOfLivesPopup").empty() && CanTap("PlayStartPopup/close");
                }),
                "the out-of-lives popup cannot be closed");
        Tap("PlayStartPopup/close");
        Require(WaitFor([&] { return IsOnMainScreen(*_driver); }), "the popup before a level cannot be closed");
    }
    // Spent on both paths, whether or not the refusal was looked at.
    _driver->Away(SecondsToRefill);
}

// Starts from the popup before a level, not from the main screen, and comes back to it, so the
// caller can go on to tap play. False leaves that popup as it was.
bool Player::ReadWinRushInfo() {
    // The first reading needs no draw, because the dice are thrown only once the rules have been
    // read.
    if (!CanTap("PlayStartPopup/streak/info") ||
        (_infosRead.contains("WinRushInfo") && _driver->Dice().Range(0, RereadsOneIn) != 0))
        return false;
    Tap("PlayStartPopup/streak/info");
    Require(WaitFor([&] { return CanTap("WinRushInfo/continue"); }), "the win streak's rules did not open");
    _infosRead.insert("WinRushInfo");
    // A streak of 2 must read as "2/" followed by MaxStreak. The whole label has to match, unlike
    // in ReadProgressInfo, where it need only contain the text.
    const std::string expected =
        fmt::format("{}/{}", _driver->Get<IWinRushModel>().RushStreak().Value(), IWinRushModel::MaxStreak);
    Require(TextOf(*_driver, "WinRushInfo/progress") == expected,
            fmt::format("the win streak's rules show {}, where the streak is {}",
                        TextOf(*_driver, "WinRushInfo/progress"), expected));
    _driver->Run(_driver->Dice().Range(2, 8));
    Tap(_driver->Dice().Range(0, 2) == 0 && CanTap("WinRushInfo/close") ? "WinRushInfo/close" : "WinRushInfo/continue");
    Require(WaitFor([&] { return !_driver->IsShowing("WinRushInfo") && CanTap("PlayStartPopup/play"); }),
            "the win streak's rules did not lead back to the level");
    return true;
}

} // namespace Corvantis::Tessary
