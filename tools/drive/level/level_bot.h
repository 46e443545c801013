// Plays the running level with taps alone: no boosts, and no faster than a quick player.
#pragma once

#include "drive/driver.h"
#include "drive/level/field_sight.h"

namespace Corvantis::Tessary {

enum class PlayAim { Win, Fill, Idle };

struct PlayOutcome {
    bool IsWon = false;
    int Taps = 0;
};

bool IsPlaying(Driver& driver);

/// One tap towards the aim and the pause that follows it. False when there was nothing to tap; time has passed anyway.
bool MakeMove(Driver& driver, PlayAim aim);

/// Runs until the level stops playing. Throws `DriverError` when none is playing, or when it can go no further.
PlayOutcome PlayLevel(Driver& driver, PlayAim aim);

/// Taps the highest uncovered item of that id, and lets no more time pass. Throws `DriverError` when there is none.
void PickItem(Driver& driver, std::string_view id);

} // namespace Corvantis::Tessary
