// The folders that hold one service's downloads, one for each event, and the index that lists them.
#pragma once

#include "core/storage/state_file.h"

#include <functional>
#include <vector>

namespace Corvantis::Tessary {

struct MetaEventCachedModel {
    std::string MetaEventId;
    /// Absolute.
    std::string FolderPath;

    void Keys(auto& key) {
        key("MetaEventId", MetaEventId);
        key("FolderPath", FolderPath);
    }
};

struct MetaEventCachedContainerModel {
    std::vector<MetaEventCachedModel> MetaEventCachedModels;

    void Keys(auto& key) { key("MetaEventCachedModels", MetaEventCachedModels); }
};

/// Whatever an id or the index says, nothing outside the service's own folder is made or deleted.
class MetaEventFolders {
public:
    MetaEventFolders(Engine::DataFolder& data, const std::string& serviceName);

    /// Whether the id is one plain path segment. The other members take no other ids.
    static bool CanNameFolder(std::string_view eventId);

    /// A name within the data folder.
    std::string FolderOf(const std::string& eventId) const { return _root + "/" + eventId; }
    /// Makes the folder and lists it, unless that has been done.
    void Add(const std::string& eventId);
    void KeepOnly(const std::function<bool(const std::string& eventId)>& isWanted);
    void DeleteAll();

private:
    MetaEventCachedContainerModel LoadIndex() const;
    void Delete(const MetaEventCachedModel& entry);

    Engine::DataFolder& _data;
    std::string _root;
    StateFile<MetaEventCachedContainerModel> _index;
};

} // namespace Corvantis::Tessary
