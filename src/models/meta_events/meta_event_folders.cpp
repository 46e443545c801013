// Makes and prunes the folders of events.
#include "models/meta_events/meta_event_folders.h"

#include "engine/storage/files.h"
#include "helmsa/logger.h"

#include <algorithm>
#include <climits>

namespace Corvantis::Tessary {

MetaEventFolders::MetaEventFolders(Engine::DataFolder& data, const std::string& serviceName)
    : _data(data), _root(serviceName + "Events"),
      _index(data, serviceName + "CachedEvents.json", Engine::JsonMode::CaseBlind) {}

// Both kinds of slash are refused, since "a/b" would name a nested folder. `NAME_MAX` is the
// system's limit for one file name.
bool MetaEventFolders::CanNameFolder(std::string_view eventId) {
    const bool hasSeparator = eventId.find_first_of("/\\") != std::string_view::npos;
    return !hasSeparator && eventId.size() <= NAME_MAX && Engine::ContainedPath(eventId);
}

void MetaEventFolders::Add(const std::string& eventId) {
    const std::filesystem::path folder = _data.Path() / FolderOf(eventId);
    // Made even when the id is already listed, in case the folder itself has gone.
    _data.MakeFolder(FolderOf(eventId));

    MetaEventCachedContainerModel index = LoadIndex();
    auto& entries = index.MetaEventCachedModels;
    if (std::ranges::find(entries, eventId, &MetaEventCachedModel::MetaEventId) != entries.end())
        return;
    entries.push_back({eventId, folder.string()});
    _index.Save(index);
}

// Folders are deleted before the shorter index is saved. If the run stops between the two, the
// index lists a folder too many, which the next prune handles; the other order could leave a
// folder that no index lists.
void MetaEventFolders::KeepOnly(const std::function<bool(const std::string& eventId)>& isWanted) {
    const MetaEventCachedContainerModel index = LoadIndex();
    MetaEventCachedContainerModel kept;
    for (const MetaEventCachedModel& entry : index.MetaEventCachedModels) {
        if (isWanted(entry.MetaEventId))
            kept.MetaEventCachedModels.push_back(entry);
        else
            Delete(entry);
    }
    // `kept` is a subset, so equal sizes mean that nothing was dropped and no write is needed.
    if (kept.MetaEventCachedModels.size() != index.MetaEventCachedModels.size())
        _index.Save(kept);
}

// The index goes last, for the same reason as in `KeepOnly`.
void MetaEventFolders::DeleteAll() {
    for (const MetaEventCachedModel& entry : LoadIndex().MetaEventCachedModels)
        Delete(entry);
    _index.Delete();
}

// A missing index reads as an empty one, so the first `Add` can start it.
MetaEventCachedContainerModel MetaEventFolders::LoadIndex() const {
    return _index.Load().value_or(MetaEventCachedContainerModel{});
}

// The id decides, not the stored path: that is stale once the data folder has moved, and could name anything.
void MetaEventFolders::Delete(const MetaEventCachedModel& entry) {
    if (CanNameFolder(entry.MetaEventId))
        _data.Delete(FolderOf(entry.MetaEventId));
    else
        Helmsa::Logger::LogWarning("Meta Event. Not deleting a folder outside the cache: " + entry.FolderPath);
}

} // namespace Corvantis::Tessary
