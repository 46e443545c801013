// The service through which a backend reaches this installation. The local one hands out a token and delivers nothing.
#pragma once

#include "engine/scene/scheduler.h"
#include "platform/device.h"

#include <stdexcept>

namespace Corvantis::Tessary {

/// Both requests answer in a later frame.
class PushMessaging : public Helmsa::Owner {
public:
    PushMessaging(Engine::Scheduler& scheduler, Device& device) : _scheduler(scheduler), _device(device) {}

    Helmsa::Promise<> RequestPermission() { return _scheduler.NextFrame(this); }

    /// The same in every run. Fails without a connection.
    Helmsa::Promise<std::string> GetToken() {
        co_await _scheduler.NextFrame(this);
        if (!_device.IsOnline())
            throw std::runtime_error("The push service cannot be reached.");
        co_return "local:" + _device.Id();
    }

private:
    Engine::Scheduler& _scheduler;
    Device& _device;
};

} // namespace Corvantis::Tessary
