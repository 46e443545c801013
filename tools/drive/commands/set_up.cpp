// Commands that prepare a run and begin it.
#include "drive/commands/commands.h"
#include "engine/assets/asset_store.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"

namespace Corvantis::Tessary {
namespace {

void Set(Driver& driver, Arguments& arguments, Json&) {
    auto& store = driver.Get<Engine::KeyValueStore>();
    const std::string key = arguments.Word();
    // The value is read as JSON, so its type follows from how it is written: 5 is stored as an
    // integer, "5" in quotes as a string. Text without quotes does not parse and throws.
    const Json value = Json::parse(arguments.Rest());
    if (value.is_string())
        store.Set(key, value.get<std::string>());
    else if (value.is_number_integer() && value == value.get<std::int64_t>())
        store.Set(key, value.get<std::int64_t>());
    else
        throw DriverError("a stored value is a 64-bit integer or a string");
    // Reached only once a value has been stored; fractions, booleans, null, lists and objects have
    // thrown above.
    store.Flush();
}

void Patch(Driver& driver, Arguments& arguments, Json&) {
    auto& assets = driver.Get<Engine::AssetStore>();
    const std::string key = arguments.Word();
    // Merges into the text as the store loads it, so only the named fields differ.
    assets.OverrideText(key, Engine::MergeJsonPatch(assets.LoadText(key), arguments.Rest()));
}

void Boot(Driver& driver, Arguments&, Json&) {
    driver.Boot();
}

} // namespace

void AddSetUpCommands(CommandTable& table) {
    table["set"] = {When::Always, Set};
    table["patch"] = {When::BeforeBoot, Patch};
    table["boot"] = {When::BeforeBoot, Boot};
}

} // namespace Corvantis::Tessary
