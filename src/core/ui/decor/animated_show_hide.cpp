/*
 * Keeps the latest wish in `_isWanted` while clips play. Showing activates the node before its
 * clip, and hiding deactivates it only after, through a coroutine that reads the wish again.
 */
#include "core/ui/decor/animated_show_hide.h"

#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

Helmsa::Promise<> AnimatedShowHideComponent::Show() {
    _isWanted = true;
    SetActive(true);
    return PlayAnimation("Show");
}

Helmsa::Promise<> AnimatedShowHideComponent::Hide() {
    _isWanted = false;
    if (GetNode().IsActive())
        co_await PlayAnimation("Hide");
    // Not simply false: if `Show` was called while the "Hide" clip ran, the wish is now true and
    // the node stays.
    SetActive(_isWanted);
}

Helmsa::Promise<> AnimatedShowHideComponent::PlayAnimation(std::string_view clipName) {
    if (_animation->IsPlaying())
        Helmsa::Logger::LogWarning("Starting a new animation. Without waiting for the finish of the last. go name: " +
                                   _animation->GetNode().Name());
    return _animation->Play(clipName);
}

void InstallAnimatedShowHide(Plinthos::Installer& installer) {
    installer.InstallComponent<AnimatedShowHideComponent>();
}

} // namespace Corvantis::Tessary
