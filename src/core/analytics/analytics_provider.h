// What the analytics service needs of an adapter to one analytics vendor.
#pragma once

#include "core/analytics/analytics_service.h"
#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

namespace AnalyticsProvidersIds {
inline constexpr const char* Social = "Social";
inline constexpr const char* SecondAttribution = "SecondAttribution";
inline constexpr const char* Cloud = "Cloud";
inline constexpr const char* Attribution = "Attribution";
} // namespace AnalyticsProvidersIds

using ParamsFetchers = std::vector<std::shared_ptr<const IParamsFetcher>>;

/// The event as a provider sends it: its own parameters, then those of the fetchers that know its name.
inline AnalyticsEvent WithFetchedParams(AnalyticsEvent event, const ParamsFetchers& fetchers) {
    for (const auto& fetcher : fetchers) {
        if (fetcher->IsEvaluatedEvent(event.Name()))
            fetcher->FillParams(event);
    }
    return event;
}

/// Apart from `Init`, the service holds its calls back until `Initialized` is true, and then makes them in order.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    /// Names its filter.
    virtual std::string Id() const = 0;

    /// Starts the vendor's library, without waiting for it.
    virtual void Init() = 0;
    virtual Helmsa::IBindable<bool> Initialized() const = 0;

    virtual void AddParamsFetcher(std::shared_ptr<const IParamsFetcher> fetcher) = 0;
    virtual void FireEvent(const AnalyticsEvent& event) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace Corvantis::Tessary
