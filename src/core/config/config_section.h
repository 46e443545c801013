// How a service sees its one section of the global configuration.
#pragma once

#include "helmsa/mutable.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace Corvantis::Tessary {

/// Read the section through `->`. Each section has an alias beside its record, such as `ILivesConfigModel`.
template <class Section>
class ConfigSection {
public:
    /// False until start-up has loaded the file; reading the section before that throws.
    Helmsa::IBindable<bool> Initialized() const { return _initialized; }

    const Section& operator*() const {
        if (!_section)
            throw std::logic_error("The global configuration is not loaded yet.");
        return *_section;
    }
    const Section* operator->() const { return &**this; }

private:
    template <class...>
    friend class GlobalConfigService;

    std::optional<Section> _section;
    Helmsa::Mutable<bool> _initialized{false};
};

/// The first entry with that `Type`. The file must have one for every type.
template <class Entry, class Type>
const Entry& FirstOfType(const std::vector<Entry>& entries, const Type& type) {
    for (const Entry& entry : entries) {
        if (entry.Type == type)
            return entry;
    }
    throw std::out_of_range("The global configuration has no entry for that type.");
}

} // namespace Corvantis::Tessary
