// The two things that cannot be handed to their users: the list of live coroutines and the log.
#pragma once

#include "helmsa/event.h"
#include "helmsa/logger.h"

#include <string>

namespace Helmsa {

class CoroutineFrame;

/// Made first and destroyed last by whoever runs a game. While it lives it is its thread's current runtime.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    /// The newest runtime of this thread, if any.
    static Runtime* Current();

    /// Every log entry. What a handler itself logs goes to standard error.
    Event<LogLevel, std::string>& Logged() { return _logged; }

    /// Destroys every suspended coroutine; from then on promises call nobody. Call it before destroying services.
    void Halt();
    bool IsHalted() const { return _halted; }
    int CoroutineCount() const;

    /// False when nobody took the entry.
    bool Deliver(LogLevel level, std::string_view message);

private:
    friend class CoroutineFrame;

    Runtime* _outer;
    CoroutineFrame* _newestFrame = nullptr;
    Event<LogLevel, std::string> _logged;
    bool _delivering = false;
    bool _halted = false;
};

} // namespace Helmsa
