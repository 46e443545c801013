/*
 * Fills the parts that contest screens are built from: portraits, medals, name cards and timers.
 * ContestantCard gets its picture from Portraits, which is bound for views as well. The card and
 * the timer bind to live values, so they follow later changes without another Init.
 */
#include "views/contests/contest_widgets.h"

#include "helmsa/enum_names.h"
#include "models/profile/profile.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <numeric>

namespace Corvantis::Tessary {

class Portraits {
public:
    Portraits(IPlayerProfileService& profile, IPlayerAvatarService& avatars) : _profile(profile), _avatars(avatars) {}

    /// A bot's face follows from its name, so that it is the same on every screen and in every run.
    Engine::SpritePtr Of(const Contestant& contestant) const {
        const std::string own = _profile.PlayerAvatarId().Value();
        std::vector<std::string> others = _profile.GetAvatars();
        // Works on a copy of the list, and takes the player's own avatar out so that no bot wears
        // it.
        std::erase(others, own);
        if (contestant.IsPlayer() || others.empty())
            return _avatars.GetAvatarSprite(own);

        const std::string name = contestant.Name().Value();
        // The sum of the name's characters picks the face: "Al" gives 65 + 108 = 173, which among
        // 5 others is index 3.
        return _avatars.GetAvatarSprite(others[std::accumulate(name.begin(), name.end(), 0u) % others.size()]);
    }

private:
    IPlayerProfileService& _profile;
    IPlayerAvatarService& _avatars;
};

void PlaceMedal::SetPlace(int place) {
    constexpr int FirstPlainPlace = 4;
    // Places from 4 on share one style, while the number stays exact: place 7 has style "4" and
    // reads 7.
    _disc->SetStyle(std::to_string(std::clamp(place, 1, FirstPlainPlace)));
    _number->SetText(std::to_string(place));
}

void ContestantCard::Init(const Contestant& contestant) {
    _look->SetStyle(Helmsa::NameOf(contestant.Type()));
    _portrait->SetSprite(_portraits.Of(contestant));
    contestant.Name().Bind(this, [this, isPlayer = contestant.IsPlayer()](const std::string& name) {
        if (isPlayer && name.empty())
            _name->SetKey("CONTEST_YOU");
        else
            _name->SetText(name);
    });
}

void ContestTimer::Init(const Helmsa::IBindable<std::optional<Ticks>>& timeLeft) {
    _time->Init(timeLeft);
    // Only a missing value means finished; zero ticks left still shows the running part.
    timeLeft.Bind(this, [this](std::optional<Ticks> left) {
        _running->SetActive(left.has_value());
        _finished->SetActive(!left);
    });
}

void InstallContestWidgets(Plinthos::Installer& installer) {
    installer.FastBind<Portraits>().ForViews<Portraits>();
    installer.InstallComponent<PlaceMedal>();
    installer.InstallComponent<ContestantCard>();
    installer.InstallComponent<ContestTimer>();
    installer.InstallComponent<ContestIndicator>();
}

} // namespace Corvantis::Tessary
