// How each type of value is kept in the key-value store.
#include "core/storage/storage_model.h"

#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Corvantis::Tessary {
namespace {

// Maps each type onto the integers and strings of the store: a bool becomes 0 or 1, and a 64-bit
// number becomes decimal text. Writes funnel through Save. The plain loads write a missing default
// back, while the nullable loads of bool and int read the store directly, so that an absent key
// stays absent.
std::optional<int> ToInt(std::optional<std::int64_t> value) {
    using Limits = std::numeric_limits<int>;
    // Clamps before narrowing, as a bare cast would turn 3000000000 into a negative number instead
    // of 2147483647.
    return value ? std::optional(static_cast<int>(std::clamp<std::int64_t>(*value, Limits::min(), Limits::max())))
                 : std::nullopt;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12a" stops at the "a" and gives nothing, as do an empty
    // text and a number too large for 64 bits.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

class StorageModel final : public IStorageModel {
public:
    explicit StorageModel(Engine::DataFolder& folder) : _store(folder.Prefs()) {}

    void SaveBool(std::string_view key, bool value) override { SaveInt(key, value ? 1 : 0); }
    // Only 1 reads as true, so a stored 2 is false.
    bool LoadBool(std::string_view key, bool defaultValue) override { return LoadInt(key, defaultValue ? 1 : 0) == 1; }

    void SaveInt(std::string_view key, int value) override { Save(key, value); }
    int LoadInt(std::string_view key, int defaultValue) override {
        if (!HasKey(key))
            SaveInt(key, defaultValue);
        // The default also covers a key that exists but yields no integer; what is stored there is
        // then left as it is.
        return ToInt(_store.GetInt(key)).value_or(defaultValue);
    }

    void SaveString(std::string_view key, std::string_view value) override { Save(key, std::string(value)); }
    std::string LoadString(std::string_view key, std::string_view defaultValue) override {
        if (!HasKey(key))
            SaveString(key, defaultValue);
        return _store.GetString(key).value_or(std::string(defaultValue));
    }

    void SaveInt64(std::string_view key, std::int64_t value) override { SaveString(key, std::to_string(value)); }
    std::int64_t LoadInt64(std::string_view key, std::int64_t defaultValue) override {
        // Loads with an empty text rather than the caller's default, so the default is never
        // stored and a later call may pass another. Empty means no value and passes silently;
        // other unparsable text is logged.
        const std::string text = LoadString(key, "");
        const std::optional<std::int64_t> value = ParseInt64(text);
        if (!value && !text.empty())
            Helmsa::Logger::LogWarning("The value of " + std::string(key) + " is not a number; using the default.");
        return value.value_or(defaultValue);
    }

    void SaveBoolNullable(std::string_view key, std::optional<bool> value) override {
        value ? SaveBool(key, *value) : DeleteSave(key);
    }
    std::optional<bool> LoadBoolNullable(std::string_view key) override {
        // Going through LoadBool would store a default and turn "no value" into false for good.
        const std::optional<std::int64_t> value = _store.GetInt(key);
        return value ? std::optional(*value == 1) : std::nullopt;
    }

    void SaveIntNullable(std::string_view key, std::optional<int> value) override {
        value ? SaveInt(key, *value) : DeleteSave(key);
    }
    std::optional<int> LoadIntNullable(std::string_view key) override { return ToInt(_store.GetInt(key)); }

    void SaveInt64Nullable(std::string_view key, std::optional<std::int64_t> value) override {
        value ? SaveInt64(key, *value) : DeleteSave(key);
    }
    std::optional<std::int64_t> LoadInt64Nullable(std::string_view key) override {
        // A missing key, an empty text and a malformed one all come back as no value, without a
        // warning.
        return ParseInt64(LoadString(key, ""));
    }

    void DeleteSave(std::string_view key) override { _store.Delete(key); }
    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const override {
        std::vector<std::string> keys;
        // The keys are sorted, so those sharing a prefix stand together: the search starts at the
        // first key not below the prefix and stops at the first that lacks it. The names are
        // copied, so a caller can delete keys while going through the result.
        for (auto each = _store.Values().lower_bound(prefix);
             each != _store.Values().end() && each->first.starts_with(prefix); ++each)
            keys.push_back(each->first);
        return keys;
    }

private:
    void Save(std::string_view key, Engine::KeyValueStore::Value value) {
        _store.Set(key, std::move(value));
        _store.Flush();
    }

    // Belongs to the data folder, which must outlive this service.
    Engine::KeyValueStore& _store;
};

} // namespace

void InstallStorage(Plinthos::Installer& installer) {
    installer.FastBind<StorageModel, IStorageModel>();
}

} // namespace Corvantis::Tessary
