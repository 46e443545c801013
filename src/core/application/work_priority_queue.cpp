// Runs queued work one item at a time.
#include "core/application/work_priority_queue.h"

#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <map>
#include <set>

namespace Corvantis::Tessary {
namespace {

class WorkPriorityQueue final : public IWorkPriorityQueue {
public:
    void Block(const std::string& blockName) override { _blocks.insert(blockName); }

    void Unblock(const std::string& blockName) override {
        _blocks.erase(blockName);
        RunIfIdle();
    }

    void Clear() override { _items.clear(); }

private:
    using Work = std::function<Helmsa::Promise<>()>;

    void Enqueue(Work work, int priority) override {
        _items.emplace(priority, std::move(work));
        RunIfIdle();
    }

    Helmsa::Promise<> RunIfIdle() {
        if (std::exchange(_isRunning, true))
            co_return;
        while (_blocks.empty() && !_items.empty()) {
            const Work work = std::move(_items.extract(_items.begin()).mapped());
            try {
                co_await work();
            } catch (const Helmsa::Cancelled&) {
                // The item's screen has gone, which is no reason to hold up the others.
            } catch (const std::exception& error) {
                Helmsa::Logger::LogError("An exception was thrown in work queue item.");
                Helmsa::Logger::LogException(error);
            }
        }
        _isRunning = false;
    }

    /// Equal priorities stay in the order added.
    std::multimap<int, Work, std::greater<>> _items;
    std::set<std::string> _blocks;
    bool _isRunning = false;
};

} // namespace

void InstallWorkPriorityQueue(Plinthos::Installer& installer) {
    installer.FastBind<WorkPriorityQueue, IWorkPriorityQueue>().ForViews<IWorkPriorityQueue>();
}

} // namespace Corvantis::Tessary
