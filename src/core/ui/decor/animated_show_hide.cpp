#include "core/ui/decor/animated_show_hide.h"

#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

Helmsa::Promise<> AnimatedShowHideComponent::Show() {
    _isWanted = true;
    SetActive(true);
    return PlayAnimation(_showAnimationName);
}

Helmsa::Promise<> AnimatedShowHideComponent::Hide() {
    _isWanted = false;
    co_await PlayAnimation(_hideAnimationName);
    if (!_isWanted)
        SetActive(false);
}

void AnimatedShowHideComponent::OnCreated() {
    _eventDispatcher->EventTriggered.Add(this, &AnimatedShowHideComponent::EndWait);
}

Helmsa::Promise<> AnimatedShowHideComponent::PlayAnimation(const std::string& clipName) {
    if (_clipEnd) {
        Helmsa::Logger::LogWarning("Starting a new animation. Without waiting for the finish of the last. go name: " +
                                   _animation->GetNode().Name());
        EndWait();
    }
    const Helmsa::Promise<> ended = _clipEnd.emplace();
    _animation->Play(clipName);
    co_await ended;
}

void AnimatedShowHideComponent::EndWait() {
    if (auto clipEnd = std::exchange(_clipEnd, std::nullopt))
        clipEnd->Success();
}

void InstallAnimatedShowHide(Plinthos::Installer& installer) {
    installer.InstallComponent<AnimatedShowHideComponent>();
}

} // namespace Corvantis::Tessary
