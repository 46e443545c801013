// Opening the store and the windows that stand in for it.
#pragma once

#include "helmsa/promise.h"
#include "models/purchase/products.h"
#include "models/purchase/purchase.h"
#include "models/store/store_item.h"
#include "plinthos/payload.h"

#include <functional>
#include <optional>
#include <string>

namespace Plinthos {
class ViewModel;
}

namespace Corvantis::Tessary {

struct StoreWindowPayload : Plinthos::IPayload {
    StoreWindowPayload(std::string paywallId, std::string screen, std::function<void()> afterClose = {})
        : PaywallId(std::move(paywallId)), Screen(std::move(screen)), AfterClose(std::move(afterClose)) {}

    std::string PaywallId;
    /// Where the window was opened from, for analytics.
    std::string Screen;
    /// Without one, closing the window brings back the popup that it replaced.
    std::function<void()> AfterClose;
};

/// A window that the level schedule wants opened.
struct DueStoreWindow {
    std::string ViewName;
    std::string PaywallId;
};

class IStoreService {
public:
    virtual ~IStoreService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;

    virtual bool CanOpenStore() const = 0;
    virtual std::optional<DueStoreWindow> CanOpenStoreByLevel() const = 0;

    /// Opens the store above `parent`, or in place of the current popup; or a message when it cannot be opened.
    virtual Helmsa::Promise<> OpenStore(std::string paywallId, std::string screen,
                                        Plinthos::ViewModel* parent = nullptr) = 0;

    /// Follows what the paywall offers. Products that have no store item are left out.
    virtual Helmsa::IBindable<StoreItems> GetStoreItemsBuyQueueId(const std::string& paywallId) = 0;
    virtual Helmsa::Promise<PurchaseResult> Purchase(const StoreItemModel& item, const std::string& paywallId) = 0;
};

} // namespace Corvantis::Tessary
