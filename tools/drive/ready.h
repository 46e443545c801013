// Getting past whatever stands between the player and the game, by taps, buying nothing.
#pragma once

#include "drive/driver.h"

namespace Corvantis::Tessary {

/// Nothing lies over the main screen, and its play button can be tapped.
bool IsOnMainScreen(Driver& driver);

/// Ends a tutorial step that darkens the screen: by collecting its item, or by a tap on the dark. False when there is
/// no such step.
bool TapThroughTutorial(Driver& driver);

/// Runs until a level is playing or the main screen takes taps, following tutorials where their steps point and leaving
/// the screen alone while a step waits to show. Throws `DriverError` when it finds no way there. A
/// player who `joins` takes up the invitations to contests, and goes on into the level that they lead to.
void ReachReady(Driver& driver, bool joins = false);

} // namespace Corvantis::Tessary
