// The catalogue of the ordinary items, which level files and goals name.
#pragma once

#include "helmsa/promise.h"
#include "models/items/catalogue.h"

namespace Corvantis::Tessary {

class IItemsModel {
public:
    virtual ~IItemsModel() = default;

    /// Empty until loaded and never changed afterwards, so references to its items stay valid.
    virtual const Catalogue& Items() const = 0;

    /// Throws for an id that the catalogue does not hold.
    const Item& GetItem(const std::string& id) const { return Items().Get(id); }
    bool Contains(const std::string& id) const { return Items().Find(id) != nullptr; }
    /// Both lists are in catalogue order.
    std::vector<const Item*> GetByTag(const std::string& tag) const { return Items().WithTag(tag); }
    const std::vector<Item>& GetAllItems() const { return Items().All(); }
};

class IItemsService {
public:
    virtual ~IItemsService() = default;

    virtual Helmsa::Promise<> LoadItems() = 0;
};

} // namespace Corvantis::Tessary
