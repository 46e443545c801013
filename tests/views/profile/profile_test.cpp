// The profile popup, the avatar selector and the header avatar, by taps.
#include "core/view_management/view_names.h"
#include "engine/assets/asset_store.h"
#include "engine/regex/regex.h"
#include "models/profile/profile.h"
#include "plinthos/view_manager.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

// The fixture boots the game at a fixed level with a chosen unlock level for nicknames, then works
// the popups by taps and key presses. Tests compare what the screen shows with what is stored,
// because an edit counts only once the profile popup is confirmed. Overrides of configs or assets
// come before the boot.
class ProfileTest : public LevelTest {
protected:
    /// No other popup or tutorial opens in the lobby here.
    static constexpr int Level = 1;

    // An unlock level equal to Level makes the profile popup open by itself on a first start,
    // while Level + 1 keeps it and the header avatar away.
    void BootWithUnlockAt(int unlockLevel) {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_KEY " + std::to_string(Level));
        Do("set LEVEL_SUM_KEY " + std::to_string(Level));
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Do("remote " + Json{{"PlayerNicknameConfig", {{"UnlockLevel", unlockLevel}}}}.dump());
        Boot();
    }

    void Retype(const std::string& text) {
        Tap("ProfilePopup/nickname");
        // The size is in bytes, not characters, so it gives at least as many backspaces as needed:
        // "a7Z٣" has four characters but five bytes.
        for (std::size_t left = TextOf("nickname/label").size(); left > 0; --left)
            Do("key backspace");
        if (!text.empty())
            Do("type " + text);
    }

    // The button is "save" or "close", the two ways out of the selector. Neither stores anything
    // until the profile popup itself is confirmed.
    void Choose(const std::string& avatar, const std::string& button) {
        Tap("ProfilePopup/edit");
        Tap(avatar);
        Tap("AvatarSelectorPopup/" + button);
        Run(0.5);
    }

    Json Stored(const std::string& key) { return Do("get " + key)["value"]; }
};

TEST_F(ProfileTest, BelowTheUnlockLevelNothingShows) {
    BootWithUnlockAt(Level + 1);
    Ready();
    EXPECT_TRUE(IsShowing(ViewNames::MainScreen));
    EXPECT_TRUE(EventsNamed("nickname_modal_opened").empty());
    EXPECT_FALSE(IsVisible("header/avatar"));
    // The list of avatars is served even while the feature is locked.
    EXPECT_EQ(Get<IPlayerProfileService>().GetAvatars().size(), 12u);
}

// A portrait that cannot be loaded is passed over without a word at start-up; it is a lookup of it that warns.
TEST_F(ProfileTest, APortraitThatFailsToLoadIsLeftOutQuietly) {
    Do(R"(patch Config/GlobalConfig {"playerAvatarConfig": {"avatars": ["Portrait1", "Portrait99", "Portrait2"]}})");
    BootWithUnlockAt(Level + 1);
    Ready();
    const auto mentionsTheMissingOne = [this] {
        return std::ranges::count_if(Do("log")["log"], [](const Json& entry) {
            return entry["text"].get<std::string>().find("Portrait99") != std::string::npos;
        });
    };
    // This must come before the call to GetAvatars, which is what adds the warning.
    EXPECT_EQ(mentionsTheMissingOne(), 0);

    EXPECT_EQ(Get<IPlayerProfileService>().GetAvatars(), (std::vector<std::string>{"Portrait1", "Portrait2"}));
    const Json log = Do("log")["log"];
    // Exactly one entry is allowed, and the check also guards the reads of the first entry below.
    ASSERT_EQ(log.size(), 1u) << log.dump();
    EXPECT_EQ(log[0]["level"], "warning");
    EXPECT_EQ(log[0]["text"], "Can't find avatar with id 'Portrait99'");
}

TEST_F(ProfileTest, APopupGoneAsItOpensIsLoggedAndTheLobbyGoesOn) {
    BootWithUnlockAt(Level);
    auto& views = Get<Plinthos::IViewManager>();
    // The layer is emptied from within the notice that the popup has opened, so the popup is gone
    // before its opener can use it.
    views.ViewOpened.Add({}, [&views](const std::string& layer, const std::string& name, const Plinthos::Payload&) {
        if (name == ViewNames::ProfilePopup)
            views.GetLayer(layer).ClearInstantly();
    });
    ExpectError("Profile popup wasn't opened!");
    Ready();
    EXPECT_TRUE(IsShowing(ViewNames::MainScreen));
}

TEST_F(ProfileTest, ClosingKeepsTheMadeUpNameAndNeitherWhatWasTypedNorChosen) {
    BootWithUnlockAt(Level);
    Until(ViewNames::ProfilePopup);
    Run(0.5);
    EXPECT_EQ(LastParam("nickname_modal_opened", "type"), "first");
    const std::string madeUp = TextOf("nickname/label");
    EXPECT_TRUE(Engine::Regex(R"(^Player\d{3}$)").IsFoundIn(madeUp)) << madeUp;

    // The underscore, the accented letter, the space and the hyphen are dropped, while the plain
    // letters, the 7 and the Arabic-Indic digit stay.
    Retype("a_é 7-Z٣");
    EXPECT_EQ(TextOf("nickname/label"), "a7Z٣");
    // Saving in the selector changes only the open popup, so closing that popup must leave
    // Portrait1 stored.
    Choose("Portrait4", "save");
    Tap("ProfilePopup/close");
    Run(0.5);
    EXPECT_EQ(Stored("PlayerNickname"), madeUp);
    EXPECT_EQ(Stored("PlayerAvatarId"), "Portrait1");
    EXPECT_TRUE(IsVisible("header/avatar"));

    // The second start finds a stored name, so the popup no longer opens by itself although the
    // level is the same.
    Kill();
    BootWithUnlockAt(Level);
    Ready();
    EXPECT_TRUE(EventsNamed("nickname_modal_opened").empty());
    EXPECT_TRUE(IsVisible("header/avatar"));
}

TEST_F(ProfileTest, SavingStoresTheCensoredNameAndTheChosenAvatar) {
    Get<Engine::AssetStore>().OverrideText("badwords", R"({"EN": {"justWord": ["nettle"]}})");
    BootWithUnlockAt(Level);
    // The listed word is in lower case, so the match must ignore case. The six letters become
    // three asterisks.
    Retype("Nettle");
    Choose("Portrait4", "save");
    Tap("ProfilePopup/ok");
    EXPECT_EQ(Stored("PlayerNickname"), "***");
    EXPECT_EQ(Stored("PlayerAvatarId"), "Portrait4");

    // Closing the selector goes back to the stored avatar, and an empty name to the stored one.
    Tap("header/avatar/button");
    // Portrait7 is saved in the selector but never confirmed in the popup, so closing the selector
    // afterwards drops it as well as Portrait8.
    Choose("Portrait7", "save");
    Choose("Portrait8", "close");
    Retype("");
    Tap("ProfilePopup/ok");
    EXPECT_EQ(LastParam("nickname_modal_save_pressed", "type"), "edit");
    EXPECT_EQ(Stored("PlayerNickname"), "***");
    EXPECT_EQ(Stored("PlayerAvatarId"), "Portrait4");
}

} // namespace
} // namespace Corvantis::Tessary
