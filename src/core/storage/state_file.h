// One JSON record kept in one file of the data folder: a feature's state, or its copy of a download.
#pragma once

#include "engine/json/json.h"
#include "engine/storage/data_folder.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

/// Saving never waits for the disk and never fails; a save stands or falls with its frame's stored values.
template <class Record>
class StateFile {
public:
    StateFile(Engine::DataFolder& folder, std::string name, Engine::JsonMode mode = Engine::JsonMode::ExactCase)
        : _folder(folder), _name(std::move(name)), _mode(mode) {}

    /// Empty when the file is missing or empty, or when it holds no such record and has been set aside.
    std::optional<Record> Load() const {
        const std::string text = _folder.Read(_name).value_or("");
        if (text.empty())
            return std::nullopt;
        try {
            return Engine::ReadJson<Record>(text, _mode);
        } catch (const Engine::JsonError& error) {
            _folder.SetAside(_name, error.what());
            return std::nullopt;
        }
    }

    void Save(const Record& record) const { _folder.Save(_name, Engine::WriteJson(record)); }

    /// Keeps a downloaded text as it came, where it leaves the saves room, and returns its record. Throws `JsonError`,
    /// with the old file left as it was, when the text holds none.
    Record SaveText(std::string text) const {
        Record record = Engine::ReadJson<Record>(text, _mode);
        _folder.Cache(_name, std::move(text));
        return record;
    }

    bool Exists() const { return _folder.Exists(_name); }
    void Delete() const { _folder.Delete(_name); }

private:
    Engine::DataFolder& _folder;
    std::string _name;
    Engine::JsonMode _mode;
};

} // namespace Corvantis::Tessary
