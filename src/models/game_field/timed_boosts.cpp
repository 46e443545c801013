/*
 * Runs the fan and the freeze as coroutines that switch a state on, wait, and switch it off
 * through a scope exit. Each state has a counter of active runs, and the shared state is rewritten
 * from it whenever the counter changes.
 */
#include "models/game_field/timed_boosts.h"

#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/time/time_manager.h"
#include "core/view_management/view_names.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "models/game_field/game_field_model.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

constexpr float BlowSeconds = 2.5f;

class TimedBoosts final : public ITimedBoosts, public Helmsa::Owner {
public:
    TimedBoosts(IGameFieldMutableModel& field, Engine::World& world, ITimeManager& timeManager,
                IAudioService& audioService, Plinthos::IViewManager& viewManager)
        : _field(field), _world(world), _timeManager(timeManager), _audioService(audioService),
          _viewManager(viewManager) {}

    void Blow() override { RunFan(_field.LevelScope()); }
    void Freeze(float seconds) override { RunFreeze(_field.LevelScope(), seconds); }

private:
    Promise<> RunFan([[maybe_unused]] Scope level) {
        _audioService.PlayFX(AudioClipKeys::Shuffle);
        CountFans(+1);
        const Helmsa::ScopeExit stop([this] { CountFans(-1); });
        co_await _timeManager.Await(BlowSeconds);
    }

    // With fans started at 0 and 1 s, the count falls to 1 at 2.5 s and bodies still do not
    // collide; collisions return at 3.5 s.
    void CountFans(int change) {
        _fans += change;
        _world.Get<Engine::Physics>().SetBodiesCollide(_fans == 0);
        _field.SetItemsBlowing(_fans > 0);
    }

    Promise<> RunFreeze(Scope level, float seconds) {
        _audioService.PlayFX(AudioClipKeys::FreezeTimeStart);
        CountFreezes(+1);
        const Helmsa::ScopeExit thaw([this] { CountFreezes(-1); });

        Engine::Scheduler& scheduler = _world.GetScheduler();
        // Overlapping runs do not add up: a second freeze of 10 s begun at 4 s ends at 14 s. A
        // frame with a popup open costs nothing, and zero seconds skip the wait.
        while (seconds > 0) {
            co_await scheduler.NextFrame(level);
            if (!_viewManager.GetView(LayerNames::PopupLayer))
                seconds -= scheduler.DeltaTime();
        }
        // This run still counts here, because the thaw comes on leaving. A count of 1 therefore
        // means that no other freeze goes on.
        if (_freezes == 1)
            _audioService.PlayFX(AudioClipKeys::FreezeTimeEnd);
    }

    void CountFreezes(int change) {
        _freezes += change;
        _field.SetTimeFrozen(_freezes > 0);
    }

    IGameFieldMutableModel& _field;
    Engine::World& _world;
    ITimeManager& _timeManager;
    IAudioService& _audioService;
    Plinthos::IViewManager& _viewManager;
    int _fans = 0;
    int _freezes = 0;
};

} // namespace

void InstallTimedBoosts(Plinthos::Installer& installer) {
    installer.FastBind<TimedBoosts, ITimedBoosts>();
}

} // namespace Corvantis::Tessary
