// A bar on the main screen that, in its turn, runs up from what the player saw last and then opens what it has won.
#pragma once

#include "core/application/work_priority_queue.h"
#include "engine/particles/particles.h"
#include "engine/ui/controls/button.h"
#include "helmsa/mutable.h"
#include "kestrow/progress_bar.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {

class IFeatureProgressIndicatorViewModel {
public:
    virtual ~IFeatureProgressIndicatorViewModel() = default;

    /// In the work queue.
    virtual int UpdatePriority() const = 0;
    virtual bool FirstDisplay() const = 0;
    /// Both from 0 to 1.
    virtual Helmsa::IBindable<float> NewProgress() const = 0;
    virtual float PreviousProgress() const = 0;
    virtual void UpdateSeenProgress() = 0;

    virtual void OnClick() = 0;
    /// Flies the gain into the indicator while the bar runs.
    virtual Helmsa::Promise<> ShowRewardAnimation() = 0;
    /// Opens the reward if one is due.
    virtual Helmsa::Promise<> ActivateIfNeeded() = 0;
};

/// The bar, its button and its turn in the queue, as a component beside the indicator's own view.
class FeatureProgressIndicator final : public Engine::Component {
public:
    explicit FeatureProgressIndicator(IWorkPriorityQueue& queue) : _queue(queue) {}

    /// Call it when the view is bound. `bound` is that binding's scope; `model` is a view model, which an update that
    /// has begun keeps until it ends, also when the view goes on the way.
    void Follow(Helmsa::Scope bound, IFeatureProgressIndicatorViewModel& model);
    /// Where the bar stands.
    Helmsa::IBindable<float> Shown() const { return _shown; }

private:
    void OnCreated() override;
    static Helmsa::Promise<> UpdateProgress(Engine::Handle<FeatureProgressIndicator> self,
                                            std::shared_ptr<IFeatureProgressIndicatorViewModel> model);
    Helmsa::Promise<> RunBarTo(float progress);
    void ShowProgress(float progress);

    IWorkPriorityQueue& _queue;
    Helmsa::Mutable<float> _shown;
    Engine::OptionalRef<Shared::Kestrow::ProgressBar> _bar{this, "bar"};
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Particles> _firstDisplay{this, "firstDisplay"};
};

} // namespace Corvantis::Tessary
