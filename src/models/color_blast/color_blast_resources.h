// The player's coloured hammers. Every change is stored at once.
#pragma once

#include "helmsa/bindable.h"
#include "models/color_blast/color_blast_color.h"

namespace Corvantis::Tessary {

class IColorBlastResourceModel {
public:
    virtual ~IColorBlastResourceModel() = default;

    /// Loads the colour's count, has its item loaded for the field, and from now on adds those that a won level gives.
    virtual void Init(ColorBlastColorType color) = 0;

    /// A colour that was not known becomes known, with no hammers.
    virtual Helmsa::IBindable<int> GetResource(ColorBlastColorType color) = 0;
    virtual bool HasItem(ColorBlastColorType color) const = 0;
    /// Of all known colours.
    virtual int GetResourcesAmount() const = 0;

    /// Both refuse a colour that is not known.
    virtual bool TryAdd(ColorBlastColorType color, int count) = 0;
    virtual bool TrySpend(ColorBlastColorType color, int count) = 0;
    virtual void ResetAllResources() = 0;
};

} // namespace Corvantis::Tessary
