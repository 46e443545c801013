// One entrant of the boat race or the plane rush, and the order in which entrants stand.
#pragma once

#include "helmsa/mutable.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

enum class ContestantType { Player, Enemy };

/// Shared between its contest and the views, which may still show it when the contest has dropped it.
class Contestant : public Helmsa::Owner {
public:
    /// The name follows `nameSource`.
    Contestant(ContestantType type, const Helmsa::IBindable<std::string>& nameSource, int score, int place);

    ContestantType Type() const { return _type; }
    bool IsPlayer() const { return _type == ContestantType::Player; }
    /// At most ten characters. Empty for a player without a nickname.
    Helmsa::IBindable<std::string> Name() const { return _name; }

    /// Levels passed in the race, tickets in the rush.
    int Score() const { return _score; }
    /// From 1.
    int Place() const { return _place; }
    void AddScore(int count) { _previousScore = std::exchange(_score, _score + count); }
    void ChangePlace(int place) { _previousPlace = std::exchange(_place, place); }

    // The values before the last change. A view animates from them, and then brings them up to date.
    int PreviousScore() const { return _previousScore; }
    int PreviousPlace() const { return _previousPlace; }
    void UpdatePreviousScore() { _previousScore = _score; }
    void UpdatePreviousPlace() { _previousPlace = _place; }

private:
    ContestantType _type;
    Helmsa::Mutable<std::string> _name;
    int _score;
    int _place;
    int _previousScore;
    int _previousPlace;
};

using ContestantPtr = std::shared_ptr<Contestant>;

/// Highest score first. The player wins a tie, and tied bots keep their order.
std::vector<ContestantPtr> SortByScore(const ContestantPtr& player, const std::vector<ContestantPtr>& enemies);

} // namespace Corvantis::Tessary
