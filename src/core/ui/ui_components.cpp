// Names for templates the components that take no service and have no source file of their own to do it in.
#include "core/ui/buttons/toggle_button.h"
#include "core/ui/decor/avatar_component.h"
#include "core/ui/decor/flourishes.h"
#include "core/ui/decor/racoon_animation.h"
#include "core/ui/decor/reward_animation.h"
#include "core/ui/decor/text_anim.h"
#include "core/ui/paging/custom_scroller.h"
#include "core/ui/paging/navigation_tab_animation.h"
#include "core/ui/paging/swipe_detection.h"
#include "kestrow/kestrow.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

// Templates can use these components once this has run. Components with a source file that can
// hold their registration are installed there, as InstallStyles does for the styles.
// TestNavigationAnim refers to NavigationTabAnimation, so a template that carries it relies on
// this list as well. After the Kestrow call the entries run in alphabetical order, which makes a
// missing or doubled one easy to spot.
void InstallUiComponents(Plinthos::Installer& installer) {
    Shared::Kestrow::InstallKestrow(installer);
    installer.InstallComponent<AvatarComponent>();
    installer.InstallComponent<CustomScroller>();
    installer.InstallComponent<NavigationTabAnimation>();
    installer.InstallComponent<PortalLevelGlitterWipeAnim>();
    installer.InstallComponent<PortalProgressBarAnimation>();
    installer.InstallComponent<RacoonAnimationComponent>();
    installer.InstallComponent<RewardAnimationComponent>();
    installer.InstallComponent<ScaleBounce>();
    installer.InstallComponent<SwipeDetection>();
    installer.InstallComponent<TextAnim>();
    installer.InstallComponent<ToggleButton>();
}

} // namespace Corvantis::Tessary
