// What the catalogues know about one kind of object that can lie on the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvantis::Tessary {

struct Item {
    std::string Id;
    /// The asset folder; "Special" selects the folders of the special items.
    std::string Bundle;
    /// The view that shows the item on the field; empty for the usual one.
    std::string ViewName;
    std::vector<std::string> TextureIds;
    std::string FbxId;
    std::vector<std::string> Tags;
    /// The colour a player knows it by in a heap, as 0xrrggbb.
    std::uint32_t Color = 0;
};

/// So many of one item: a goal, a line of a level file, a tally.
struct ItemCount {
    std::string Id;
    int Count = 0;

    bool operator==(const ItemCount&) const = default;
};

inline constexpr char LightningItemId[] = "Lightning_SpecialItem";
inline constexpr char ClockItemId[] = "Clock_SpecialItem";
inline constexpr char DiscoBallItemId[] = "DiscoBall";

inline bool IsLightning(std::string_view id) {
    return id == LightningItemId;
}

inline bool IsClock(std::string_view id) {
    return id == ClockItemId;
}

/// The hammers of all colours share one picture and one row in every list.
inline bool IsColoredHammer(std::string_view id) {
    return id.find("ColoredHammer") != std::string_view::npos;
}

/// The same list with the hammers of all colours summed into the first of them.
inline std::vector<ItemCount> MergeColoredHammers(const std::vector<ItemCount>& items) {
    std::vector<ItemCount> merged;
    std::optional<std::size_t> hammers;
    for (const ItemCount& item : items) {
        if (IsColoredHammer(item.Id) && hammers) {
            merged[*hammers].Count += item.Count;
            continue;
        }
        if (IsColoredHammer(item.Id))
            hammers = merged.size();
        merged.push_back(item);
    }
    return merged;
}

} // namespace Corvantis::Tessary
