// The components that have headers are listed here; the fitters that no code names install themselves.
#include "kestrow/kestrow.h"

#include "kestrow/animation_event_dispatcher.h"
#include "kestrow/auto_destroyer.h"
#include "kestrow/fitters/position_clamp.h"
#include "kestrow/fitters/safe_area_helper.h"
#include "kestrow/fitters/scaler.h"
#include "kestrow/lazy_scroller.h"
#include "kestrow/progress_bar.h"
#include "kestrow/rounded_fill.h"
#include "kestrow/timer_labels.h"
#include "plinthos/installer.h"

namespace Corvantis::Shared::Kestrow {

// Registers Kestrow's components with the installer it is given, directly for the classes it can
// name and through two functions for the rest. Those functions are defined beside their fitters
// and declared only here, so a changed signature must be changed in both places or linking fails.
void InstallContentFitters(Plinthos::Installer& installer);
void InstallPlacementFitters(Plinthos::Installer& installer);

void InstallKestrow(Plinthos::Installer& installer) {
    installer.InstallComponent<AnimationEventDispatcher>();
    installer.InstallComponent<AutoDestroyer>();
    installer.InstallComponent<LazyScroller>();
    installer.InstallComponent<PositionClampComponent>();
    installer.InstallComponent<ProgressBar>();
    installer.InstallComponent<ReactiveTimerLabel>();
    installer.InstallComponent<RoundedFill>();
    installer.InstallComponent<SafeAreaHelper>();
    installer.InstallComponent<Scaler>();
    installer.InstallComponent<TimerLabel>();
    // These fitters sit in unnamed namespaces, so their types cannot be named here; a new one is
    // added to its own source's function.
    InstallContentFitters(installer);
    InstallPlacementFitters(installer);
}

} // namespace Corvantis::Shared::Kestrow
