// The one way in which the game reports to analytics.
#pragma once

#include "core/analytics/analytics_event.h"
#include "helmsa/event.h"

#include <functional>
#include <memory>

namespace Corvantis::Tessary {

/// Adds parameters that are read when an event is delivered, not when it is fired.
class IParamsFetcher {
public:
    virtual ~IParamsFetcher() = default;

    virtual bool IsEvaluatedEvent(std::string_view eventName) const = 0;
    virtual void FillParams(AnalyticsEvent& event) const = 0;
};

class IAnalyticsProvider;

/// Nothing reaches a provider before consent allows it. Until then every call is held, and replayed in order.
class IAnalyticsService {
public:
    using NameFilter = std::function<bool(std::string_view eventName)>;

    virtual ~IAnalyticsService() = default;

    virtual void FireEvent(const AnalyticsEvent& event) = 0;
    virtual void SetProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    /// Initialises now, or as soon as consent is given or turns out not to be needed.
    virtual void InitializeAsync() = 0;
    virtual bool IsInit() const = 0;

    /// Runs `action` once: now if initialised, otherwise in its turn among the held calls unless `scope` has ended.
    virtual void OnInit(Helmsa::Scope scope, std::function<void()> action) = 0;

    /// Providers are started and served in the order added. One added after initialisation is never started.
    virtual void AddProvider(std::shared_ptr<IAnalyticsProvider> provider) = 0;

    /// A provider without a filter receives everything. A second filter for one id throws.
    virtual void AddFilter(std::string_view providerId, NameFilter filter) = 0;
    virtual void AddParamsFetcher(std::shared_ptr<const IParamsFetcher> fetcher) = 0;

    /// Every event at the moment it is fired, ahead of the consent gate and the filters. For development tools.
    Helmsa::Event<const AnalyticsEvent&> EventFired;
};

} // namespace Corvantis::Tessary
