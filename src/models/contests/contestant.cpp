/*
 * Keeps a contestant's shown name in step with its source, and ranks the player among the bots by
 * score.
 */
#include "models/contests/contestant.h"

#include "engine/text/utf8.h"
#include "models/contests/contest_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr std::size_t MaxNameLength = 10;

} // namespace

Contestant::Contestant(ContestantType type, const Helmsa::IBindable<std::string>& nameSource, int score, int place)
    : _type(type), _score(score), _place(place), _previousScore(score), _previousPlace(place) {
    nameSource.Bind(this, [this](const std::string& name) {
        // The cut is made on decoded characters, not bytes, so that it cannot split a multi-byte
        // one.
        _name.SetValue(Engine::EncodeUtf8(Engine::DecodeUtf8(name).substr(0, MaxNameLength)));
    });
}

std::vector<ContestantPtr> SortByScore(const ContestantPtr& player, const std::vector<ContestantPtr>& enemies) {
    // The player goes in first and the sort is stable, which decides ties: player 5, bots 7 and 5
    // gives bot, player, bot.
    std::vector<ContestantPtr> sorted{player};
    sorted.insert(sorted.end(), enemies.begin(), enemies.end());
    std::ranges::stable_sort(sorted, std::greater{}, &Contestant::Score);
    return sorted;
}

void InstallContests(Plinthos::Installer& installer) {
    installer.FastBind<ContestServices>();
}

} // namespace Corvantis::Tessary
