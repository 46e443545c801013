// Keeps the stars owned and the one that the running level has staked.
#include "models/stars/stars.h"

#include "core/storage/storage_model.h"
#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Tracks two numbers: the stars owned, which are stored, and the published total, which also holds
// any stake. With 5 stars and a stake of 1, storage holds 4 and the total shows 5; winning 3 then
// makes both 8, while committing drops the total to 4.
constexpr const char* StarsCountKey = "STARS_COUNT";

class StarsService final : public IStarsModel, public IStarsService {
public:
    explicit StarsService(IStorageModel& storage) : _storage(storage) {}

    Helmsa::IBindable<int> TotalStars() const override { return _total; }

    void InitData() override { SetStars(_storage.LoadCount(StarsCountKey), 0); }
    void CountStars(int stars) override { SetStars(AddToCount(_total.Value(), stars), 0); }
    // Storage is left alone: it lost the stake when the stake was made.
    void CommitSubtractedStars() override { _total.SetValue(_owned); }

    void SubtractStarsTemporary(int count) override {
        if (_owned >= count)
            SetStars(_owned - count, count);
    }

private:
    void SetStars(int owned, int staked) {
        _owned = owned;
        _storage.SaveInt(StarsCountKey, owned);
        _total.SetValue(AddToCount(owned, staked));
    }

    IStorageModel& _storage;
    int _owned = 0;
    Helmsa::Mutable<int> _total;
};

} // namespace

void InstallStars(Plinthos::Installer& installer) {
    installer.FastBind<StarsService, IStarsModel, IStarsService>();
}

} // namespace Corvantis::Tessary
