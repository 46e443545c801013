// The argument object handed to a view when it is opened.
#pragma once

#include <memory>

namespace Plinthos {

/// Every view model of the new view whose constructor takes a `std::shared_ptr<P>` gets it; a missing one is an error.
struct IPayload {
    virtual ~IPayload() = default;
};

using Payload = std::shared_ptr<IPayload>;

/// A constructor parameter that is null when the view was opened without a `P`.
template <class P>
struct OptionalPayload : std::shared_ptr<P> {};

} // namespace Plinthos
