// Typed access to the key-value store, where all player state lives that is not a whole file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvantis::Tessary {

/// Every save is flushed, and all that one frame flushes reaches the disk together. Deletions wait for the next flush.
/// A plain load of a missing key stores the default that it returns.
class IStorageModel {
public:
    virtual ~IStorageModel() = default;

    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual bool LoadBool(std::string_view key, bool defaultValue = false) = 0;
    virtual void SaveInt(std::string_view key, int value) = 0;
    /// A stored number beyond the range of an int is read as its nearest end.
    virtual int LoadInt(std::string_view key, int defaultValue = 0) = 0;
    /// A count of what the player holds. A damaged save may hold one below none, which is read as none, or one beyond
    /// an int, which is read as the largest.
    int LoadCount(std::string_view key, int defaultValue = 0) { return std::max(0, LoadInt(key, defaultValue)); }
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue = {}) = 0;

    /// Kept as decimal text. A load of a missing key stores the empty text, which stands for no value.
    virtual void SaveInt64(std::string_view key, std::int64_t value) = 0;
    virtual std::int64_t LoadInt64(std::string_view key, std::int64_t defaultValue = 0) = 0;

    /// Saving no value deletes the key.
    virtual void SaveBoolNullable(std::string_view key, std::optional<bool> value) = 0;
    virtual std::optional<bool> LoadBoolNullable(std::string_view key) = 0;
    virtual void SaveIntNullable(std::string_view key, std::optional<int> value) = 0;
    virtual std::optional<int> LoadIntNullable(std::string_view key) = 0;
    virtual void SaveInt64Nullable(std::string_view key, std::optional<std::int64_t> value) = 0;
    virtual std::optional<std::int64_t> LoadInt64Nullable(std::string_view key) = 0;

    virtual void DeleteSave(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    /// In the order of the keys.
    virtual std::vector<std::string> KeysStartingWith(std::string_view prefix) const = 0;
};

/// A count and a change to it, stopping at the ends of an int: a hoard never wraps round to a debt.
inline int AddToCount(int count, int change) {
    using Limits = std::numeric_limits<int>;
    return change > 0 ? std::min(count, Limits::max() - change) + change
                      : std::max(count, Limits::min() - change) + change;
}

/// True only the first time that it is asked about `key`, which then stays set.
inline bool IsFirstTime(IStorageModel& storage, std::string_view key) {
    if (storage.LoadBool(key))
        return false;
    storage.SaveBool(key, true);
    return true;
}

} // namespace Corvantis::Tessary
