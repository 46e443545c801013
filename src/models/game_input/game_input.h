// Decides which item of the field the pointer means.
#pragma once

namespace Corvantis::Tessary {

class ItemClickHandler;

/// In the classic mode each item follows the pointer over its own collider. In the improved mode this service picks
/// the item, and forgives a near miss in favour of one that fits the stash.
class IGameInputService {
public:
    virtual ~IGameInputService() = default;

    /// Takes the mode from the remote configuration, for the rest of the run.
    virtual void Initialize() = 0;
    virtual bool IsBetterInputActive() const = 0;

    virtual bool AreItemsInteractable() const = 0;
    /// Switching it off clicks the item that is being held.
    virtual void SetAreItemsInteractable(bool areInteractable) = 0;

    virtual bool HasActivePointer() const = 0;
    virtual bool IsPointerJustPressedDown() const = 0;
    virtual bool IsPointerOverUI() const = 0;
    /// Of the item right under the pointer, whatever UI covers it; or null.
    virtual ItemClickHandler* GetStraightTouchedHandler() const = 0;
};

} // namespace Corvantis::Tessary
