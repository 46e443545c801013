// Whether the player's progress is reaching the disk: for whoever must not promise what a full disk would take back.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"

#include <memory>

namespace Corvantis::Tessary {

/// The keys of the texts that tell the player that progress cannot be saved.
struct SaveWarning {
    const char* Title;
    const char* Description;
    const char* Toast;
    /// For the end of the game.
    const char* Quit;
};

namespace SaveWarnings {
inline constexpr SaveWarning OutOfSpace{"SAVE_FAILED_TITLE", "SAVE_FAILED_DESC", "SAVE_FAILED_TOAST",
                                        "SAVE_FAILED_QUIT"};
/// For a disk that has room and refuses all the same: one mounted read-only, or failing.
inline constexpr SaveWarning Unwritable{"SAVE_FAILED_TITLE", "SAVE_FAILED_WRITE_DESC", "SAVE_FAILED_WRITE_TOAST",
                                        "SAVE_FAILED_WRITE_QUIT"};
} // namespace SaveWarnings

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
    /// The texts that say why the disk refused the last commit that it refused.
    virtual const SaveWarning& Warning() const = 0;
};

} // namespace Corvantis::Tessary
