// Keeps the pending release marks.
#include "core/assets/assets_release_scheduler.h"

#include "core/assets/assets_model.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "plinthos/installer.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

// Keeps each mark under its own id until it is settled once, with true by a release or false by a
// withdrawal. Settling takes the mark out of the map, so a spent token finds nothing. Tokens point
// back to this scheduler and must not outlive it.
class AssetsReleaseScheduler final : public IAssetsReleaseScheduler {
public:
    explicit AssetsReleaseScheduler(IAssetsModel& assets) : _assets(assets) {}

    ReleaseMarkToken MarkAssetsToRelease(std::string path) override {
        // Ids start at 1 and are not reused. Two marks on one path stay separate: withdrawing one
        // leaves the other to release it.
        _marks[++_lastId].Path = std::move(path);
        return {*this, _lastId};
    }

    void ReleaseMarkedAssets() override {
        // Every release comes before any answer: whoever is told may load the same path again at once.
        const std::map<int, Mark> marks = std::exchange(_marks, {});
        // The marks now sit in a local map, so one added while the answers go out waits for the
        // next round.
        for (const auto& [id, mark] : marks)
            _assets.ReleaseLoadedAsset(mark.Path);
        for (const auto& [id, mark] : marks)
            mark.WasReleased.Success(true);
    }

private:
    struct Mark {
        std::string Path;
        Helmsa::ControllablePromise<bool> WasReleased;
    };

    void Unmark(int id) override {
        // Extracting gives an empty handle for an unknown id, so a second cancel does nothing.
        if (const auto mark = _marks.extract(id))
            mark.mapped().WasReleased.Success(false);
    }

    Helmsa::Promise<bool> GetMarkAwaiter(int id) override {
        if (const auto mark = _marks.find(id); mark != _marks.end())
            return mark->second.WasReleased;
        Helmsa::Logger::LogError(
            "Can not get handle for mark. Probably it was released or cancelled in past and can no longer be awaited.");
        return Helmsa::PromiseTool::GetSuccessful(false);
    }

    IAssetsModel& _assets;
    std::map<int, Mark> _marks;
    int _lastId = 0;
};

} // namespace

void ReleaseMarkToken::CancelMark() const {
    _scheduler->Unmark(_id);
}

Helmsa::Promise<bool> ReleaseMarkToken::AwaitRelease() const {
    return _scheduler->GetMarkAwaiter(_id);
}

void InstallAssetsReleaseScheduler(Plinthos::Installer& installer) {
    installer.FastBind<AssetsReleaseScheduler, IAssetsReleaseScheduler>();
}

} // namespace Corvantis::Tessary
