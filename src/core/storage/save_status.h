// Whether the player's progress is reaching the disk: for whoever must not promise what a full disk would take back.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"

#include <memory>

namespace Corvantis::Tessary {

/// The texts that tell the player that progress cannot be saved.
namespace SaveWarningKeys {
inline constexpr const char* Title = "SAVE_FAILED_TITLE";
inline constexpr const char* Description = "SAVE_FAILED_DESC";
inline constexpr const char* Toast = "SAVE_FAILED_TOAST";
} // namespace SaveWarningKeys

class ISaveStatus {
public:
    virtual ~ISaveStatus() = default;

    /// False while the disk refuses what the game saves, until it takes a save again. The player is told each time
    /// that it falls.
    virtual Helmsa::IBindable<bool> CanSave() const = 0;
    /// True once everything stored so far is committed, false as soon as the disk refuses it.
    virtual Helmsa::Promise<bool> Saved(Helmsa::Scope scope) = 0;
    /// Once everything stored so far is committed, however long that takes.
    virtual Helmsa::Promise<> Committed(Helmsa::Scope scope) = 0;
    /// While one is held nothing is committed, so that what changes over several frames is saved at once.
    [[nodiscard]] virtual std::shared_ptr<void> HoldCommits() = 0;
    /// Tells the player that progress cannot be saved, as soon as no other message is showing.
    virtual void Warn() = 0;
};

} // namespace Corvantis::Tessary
