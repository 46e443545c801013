// Turns localisation keys into the texts that the player reads.
#pragma once

#include "core/localization/format.h"
#include "helmsa/event.h"
#include "helmsa/promise.h"

#include <string>
#include <string_view>

namespace Corvantis::Tessary {

class ILocalizationModel {
public:
    virtual ~ILocalizationModel() = default;

    static constexpr std::string_view MissingString = "<MISSING_STRING>";

    virtual std::string GetCurrentLocale() const = 0;
    /// Falls back on the default locale, then on `MissingString`, and logs each step down.
    virtual std::string GetLocalizedString(std::string_view key) const = 0;

    template <class... Arguments>
    std::string Format(std::string_view key, const Arguments&... arguments) const {
        return Tessary::Format(GetLocalizedString(key), arguments...);
    }

    Helmsa::Event<> OnLocaleChanged;
};

class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;

    virtual Helmsa::Promise<> LoadData() = 0;
    virtual void SetLocale(std::string locale) = 0;
    virtual void SetDefaultLocale(std::string locale) = 0;
};

} // namespace Corvantis::Tessary
