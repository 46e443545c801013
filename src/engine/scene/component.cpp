// A component's life: created, enabled and disabled any number of times, destroyed.
#include "engine/scene/component.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "helmsa/logger.h"

namespace Engine {

Component::Component() {
    StopCoroutinesAtEnd();
}

Component::~Component() = default;

Scheduler& Component::GetScheduler() const {
    return GetWorld().GetScheduler();
}

void Component::SetEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    RefreshRunning();
}

void Component::Remove() {
    if (_isDestroyed)
        return;
    // Shares ownership first, so that erasing the node's pointer below cannot destroy the
    // component while one of its own hooks is calling this.
    GetWorld().GetScene()._remains.push_back(shared_from_this());
    // `Die` does not run `OnDisabled`, so disabling has to come before it.
    SetEnabled(false);
    Die();
    std::erase(_node->_components, shared_from_this());
}

Helmsa::Promise<> Component::Delay(double gameSeconds) {
    return GetScheduler().Delay(this, gameSeconds);
}

Helmsa::Promise<> Component::NextFrame() {
    return GetScheduler().NextFrame(this);
}

Field* Component::FindField(std::string_view name) const {
    const auto field = std::ranges::find(_fields, name, &Field::Name);
    return field == _fields.end() ? nullptr : *field;
}

bool Component::SetField(std::string_view name, std::string_view text) {
    Field* field = FindField(name);
    if (field) {
        field->Load(text);
        field->NotifyChanged();
    }
    return field != nullptr;
}

void Component::Want(Tick tick, bool isWanted) {
    const auto index = std::size_t(tick);
    _wantsTick[index] = isWanted;
    // A wish made while not running is only noted, and `RefreshRunning` lists it later.
    // Withdrawing one leaves the entry listed, and `_isListed` prevents a second.
    if (isWanted && _isRunning && !std::exchange(_isListed[index], true))
        GetWorld().GetScene()._ticking[index].push_back(shared_from_this());
}

void Component::Run(void (Component::*hook)()) {
    Helmsa::Logger::Guard([&] { (this->*hook)(); });
}

void Component::Create() {
    if (!_isDestroyed && !std::exchange(_isCreated, true))
        Run(&Component::OnCreated);
}

void Component::RefreshRunning() {
    const bool shouldRun = _isCreated && !_isDestroyed && _isEnabled && _node->IsActive();
    // The new state is stored before any hook runs, so a hook that leads back here does not set
    // off the same change twice.
    if (std::exchange(_isRunning, shouldRun) == shouldRun)
        return;
    if (!shouldRun) {
        Run(&Component::OnDisabled);
        // Ended after the hook, so `OnDisabled` still finds the bindings of `WhileEnabled` in
        // place.
        _enabledLifetime.End();
        return;
    }
    if (!_hasStarted)
        GetWorld().GetScene()._starting.push_back(shared_from_this());
    for (Tick tick : {Tick::Fixed, Tick::Frame, Tick::Late})
        Want(tick, _wantsTick[std::size_t(tick)]);
    Run(&Component::OnEnabled);
}

void Component::Die() {
    // Marked first, so a `Remove` from within `OnDestroyed` returns at once.
    if (std::exchange(_isDestroyed, true))
        return;
    if (_isCreated)
        Run(&Component::OnDestroyed);
    // Bindings end and fields are released only after `OnDestroyed`, which may still use them.
    _enabledLifetime.Close();
    EndLifetime();
    for (Field* field : _fields)
        field->Release();
}

} // namespace Engine
