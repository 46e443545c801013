// The check for a newer version of the game.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/event.h"

#include <string_view>

namespace Corvantis::Tessary {

enum class UpdateResult { NotUpdated, UpdateHandled, UpdateTimeout };

/// It stays `Unknown` unless an update is due.
enum class VersionCompatibility { Unknown, CriticallyIncompatible, SoftIncompatible };

/// A newer first number is critical, a newer second one soft, and the third never counts. A text that is not one to
/// three whole numbers cannot be compared.
VersionCompatibility CompareVersions(std::string_view installed, std::string_view latest);

class IAppUpdaterService {
public:
    virtual ~IAppUpdaterService() = default;

    virtual Helmsa::IBindable<VersionCompatibility> Compatibility() const = 0;
    /// When an update is due, this opens the popup and ends at the first tap on one of its buttons.
    virtual Helmsa::Promise<UpdateResult> CheckUpdates() = 0;
};

struct IAppUpdatePopupViewModel {
    virtual ~IAppUpdatePopupViewModel() = default;

    Helmsa::Event<> OnClick;
    Helmsa::Event<> OnClose;
};

} // namespace Corvantis::Tessary
