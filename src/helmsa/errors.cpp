/*
 * Rethrows a stored exception to learn its type, then follows PromiseFailed wrappers inwards until
 * something else turns up; a null pointer gives null or an empty text.
 */
#include "helmsa/errors.h"

namespace Helmsa {

std::exception_ptr RootCause(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const PromiseFailed& wrapper) {
        return RootCause(wrapper.Inner());
    } catch (...) {
        return error;
    }
    return nullptr;
}

std::string ErrorText(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return ErrorText(exception);
    } catch (...) {
        return "Unknown error";
    }
    return {};
}

std::string ErrorText(const std::exception& error) {
    // A wrapper's own message is dropped: PromiseFailed("load") around runtime_error("disk") gives
    // "disk".
    const auto* wrapper = dynamic_cast<const PromiseFailed*>(&error);
    return wrapper ? ErrorText(wrapper->Inner()) : error.what();
}

} // namespace Helmsa
