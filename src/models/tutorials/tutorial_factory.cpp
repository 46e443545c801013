// Turns each preset into a step: its holes, its finger, and the deed that ends it.
#include "models/tutorials/tutorial_factory.h"

#include "core/camera/camera_service.h"
#include "core/ui/anchors/views_container.h"
#include "core/view_management/view_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "models/game_field/game_field_model.h"
#include "models/game_input/game_input.h"
#include "models/tutorials/tutorial.h"
#include "plinthos/installer.h"

#include <ranges>

namespace Corvantis::Tessary {
namespace {

using Engine::Vec2;
using Helmsa::IBindable;

// Builds a whole tutorial in one go: each preset's config is copied into a step, gaps are filled
// from the step before, and the Apply overload for its kind adds holes, a finger and
// subscriptions. Holes and fingers over screen nodes are measured once, while those given a toy
// follow the toy. Subscriptions write into the step they were made for, through a reference, and
// belong to its Listening. Some callbacks and bindings also capture the factory, so it has to
// outlive the tutorials it makes.
constexpr float HighlightPower = 0.5f;
/// The finger's height on a screen of this shape.
constexpr float PointerSize = 245;
constexpr Vec2 BakedResolution{1080, 2337};
/// In world units, before the preset's multiplier.
constexpr float ItemHoleSize = 12;
/// The middle of a toy that a hand should leave bare, in world units across.
constexpr float ToyMiddleSize = 4;

IBindable<Vec2> Fixed(Vec2 point) {
    return Helmsa::Mutable<Vec2>(point);
}

class TutorialFactory final : public ITutorialFactory, public Helmsa::Owner {
public:
    TutorialFactory(IViewsContainerManager& anchors, ICameraModel& camera, ICameraTransformPoints& cameraPoints,
                    IGameFieldModel& field, IGameInputService& gameInput, Engine::World& world)
        : _anchors(anchors), _camera(camera), _cameraPoints(cameraPoints), _field(field), _gameInput(gameInput),
          _world(world) {}

    std::shared_ptr<Tutorial> CreateTutorial(TutorialData data) override {
        const auto tutorial = std::make_shared<Tutorial>();
        tutorial->Id = std::move(data.Id);
        tutorial->EventId = std::move(data.EventId);
        tutorial->LayerName =
            data.Layer == TutorialLayer::Popup ? LayerNames::TutorialPopup : LayerNames::TutorialScreen;
        tutorial->PreventTutorialsUnlockOnComplete = data.PreventTutorialsUnlockOnComplete;
        tutorial->OutsideStepMessage = std::move(data.OutsideStepMessage);

        // Masks are measured from node rects below, so layouts still waiting have to be done
        // first, or the holes would be cut at old places.
        _world.Get<Engine::LayoutQueue>().Flush();
        TutorialStepConfig previous;
        for (const TutorialStepData& preset : data.Steps) {
            TutorialStep& step = tutorial->Steps.emplace_back();
            step.Config = std::visit([](const auto& kind) { return kind.Config; }, preset);
            // Message and delay carry over until a step sets its own: A, none, none, B gives A, A,
            // A, B. The first step takes what a default config holds, and the other fields are not
            // carried.
            if (!step.Config.Message)
                step.Config.Message = previous.Message;
            if (!step.Config.AutoCompleteDelay)
                step.Config.AutoCompleteDelay = previous.AutoCompleteDelay;
            previous = step.Config;
            std::visit([&](const auto& kind) { Apply(kind, step); }, preset);
        }
        return tutorial;
    }

private:
    void Apply(const ClickMaskedPositionStepData& preset, TutorialStep& step) const {
        step.HighlightPower = HighlightPower;
        // Pushed even when more masks follow, so that the dark layer has at least one hole.
        step.Holes.push_back(NoHole());
        // A finger that slides asks for a swipe, which the player must be able to make.
        step.PassesSwipes = preset.PointerAnimationType != PointSelectAnimationType::Idle;
        AddHoles(preset.AdditionalMaskRects, step);
        Point(step, Fixed(preset.PointerPosition), preset.PointerAngle, preset.PointerAnimationType);
    }

    void Apply(const ClickMaskedRectTransformStepData& preset, TutorialStep& step) const {
        step.HighlightPower = HighlightPower;
        // HoleOver throws when the mask has no node, so it must come before the node is
        // dereferenced for its edge.
        Vec2 pointer = step.Holes.emplace_back(HoleOver(preset.Mask)).ViewportPoint.Value() + preset.PointerOffset;
        float angle = preset.PointerAngle;
        // A side replaces the preset's angle but adds to its offset.
        if (preset.PointerFrom) {
            const auto [edge, sideAngle] = EdgeOf(*preset.Mask.Rect, *preset.PointerFrom);
            pointer += edge;
            angle = sideAngle;
        }
        AddHoles(preset.AdditionalMaskRects, step);
        Point(step, Fixed(pointer), angle, preset.PointerAnimationType, {}, preset.PointerShrinksToFit);
    }

    /// From the middle of the node to the middle of that edge, and the angle of a finger that points from there.
    std::pair<Vec2, float> EdgeOf(const Engine::Node& node, PointerSide side) const {
        // Half of the node's size as a fraction of the screen: a node 216 by 432 on a screen of
        // 1080 by 2160 gives 0.1 each way, so Below moves the point 0.1 down from the middle.
        const Vec2 half = Engine::ScreenRect(node).Size() / (2.0f * _world.ScreenSize());
        switch (side) {
        case PointerSide::Below: return {{0, -half.y}, 0};
        case PointerSide::Above: return {{0, half.y}, 180};
        case PointerSide::Left: return {{-half.x, 0}, -90};
        case PointerSide::Right: return {{half.x, 0}, 90};
        }
        return {};
    }

    void Apply(const ClickMaskedViewStepData& preset, TutorialStep& step) const {
        // An anchor that is not found becomes a null node, on which HoleOver throws.
        const Engine::Component* anchor = _anchors.GetView(preset.Container);
        const TutorialMaskData mask{anchor ? &anchor->GetNode() : nullptr, preset.HighlightSizeMultiplier,
                                    preset.MaskOverrideSprite, preset.MaskOverrideImageType};
        Apply(ClickMaskedRectTransformStepData{.Mask = mask,
                                               .PointerAngle = preset.PointerAngle,
                                               .PointerFrom = preset.PointerFrom,
                                               .PointerAnimationType = preset.PointerAnimationType,
                                               .AdditionalMaskRects = preset.AdditionalMaskRects},
              step);
    }

    void Apply(const MaskRectTransformStepData& preset, TutorialStep& step) const {
        step.HighlightPower = HighlightPower;
        if (preset.Masks.empty())
            step.Holes.push_back(NoHole());
        AddHoles(preset.Masks, step);
    }

    void Apply(const CollectItemStepData& preset, TutorialStep& step) const {
        step.TargetCollectionItem = preset.Item;
        step.HighlightPower = HighlightPower;
        // The hole follows the toy, but its size is taken once, from the camera as it is now.
        step.Holes.push_back(
            {.ViewportPoint = Following(*preset.Item), .Size = ItemSize() * preset.HighlightSizeMultiplier});
        AddHoles(preset.AdditionalMaskRects, step);
        Point(step, Following(*preset.Item), preset.PointerAngle, PointSelectAnimationType::Idle, preset.PointerOffset);
        // These two replace whatever callbacks the config brought. They work as a pair: if the
        // second did not run, the items would stay switched off after the step.
        step.Config.PreDelayCallback = [this] { _gameInput.SetAreItemsInteractable(false); };
        step.Config.PostStepCallback = [this] { _gameInput.SetAreItemsInteractable(true); };
        preset.Item->OnCollected.Add(step.Listening, [&step] { step.Completion.TrySuccess(); });
    }

    // The toys lie in rows and columns, and a tap may take any of them, so the hand keeps off every toy but the one
    // that its ring marks.
    void Apply(const FirstLevelStepData& preset, TutorialStep& step) const {
        // The toy nearest to the fixed pointer, measured in fractions of the screen; the first of
        // equals. With no items it is null, and the hand then keeps off every live toy.
        const auto pointed = std::ranges::min_element(preset.Items, {}, [&](const auto& item) {
            return glm::distance(_cameraPoints.ConvertWorldToViewportPoint(item->WorldPosition.Value()),
                                 preset.PointerPosition);
        });
        Point(step, Fixed(preset.PointerPosition), 0, PointSelectAnimationType::Idle, ItemPointerOffset, false,
              ToysBut(pointed == preset.Items.end() ? nullptr : *pointed));
        // Collecting a toy only moves the finger; among the player's deeds it is the release of
        // the stash that ends this step.
        Apply(ReleaseStashStepData{preset.OnStashRelease}, step);
        // One list shared by the handlers of all these toys, so each sees what the others have
        // taken out.
        const auto remaining = std::make_shared<ItemSources>(preset.Items);
        for (const auto& item : preset.Items)
            item->OnCollected.Add(step.Listening, [this, &step, remaining, collected = item.get()] {
                std::erase_if(*remaining, [&](const auto& other) { return other.get() == collected; });
                // Searched from the back for a toy with the Id of the one just collected. From A1,
                // B1, A2, A3, collecting A1 points at A3 and then collecting A3 points at A2;
                // collecting B1 finds no match and leaves the finger where it is.
                const auto lastFirst = *remaining | std::views::reverse;
                if (const auto next = std::ranges::find(lastFirst, collected->Id, &ItemSource::Id);
                    next != lastFirst.end())
                    Point(step, Following(**next), 0, PointSelectAnimationType::Idle, ItemPointerOffset, false,
                          ToysBut(*next));
            });
    }

    /// The middles of the toys on the field, but that one, as they lie when asked.
    std::function<std::vector<Engine::Rect>()> ToysBut(std::shared_ptr<ItemSource> pointed) const {
        // Held weakly, so that a waiting finger does not keep a collected toy alive.
        return [this, pointed = std::weak_ptr(pointed)] {
            const auto except = pointed.lock();
            const auto camera = _camera.Camera().Value();
            // The view is twice HalfExtent across and this is half a middle, hence the 4: at a
            // half extent of 20, 4 / 80 gives 0.05 to each side. Without a camera the rectangles
            // shrink to points.
            const Vec2 half = camera ? ToyMiddleSize / (4.0f * camera->HalfExtent()) : Vec2{0};
            std::vector<Engine::Rect> middles;
            for (const auto& item : _field.AllItemSources())
                if (item->IsLive() && item != except) {
                    const Vec2 middle = _cameraPoints.ConvertWorldToViewportPoint(item->WorldPosition.Value());
                    middles.push_back({middle - half, middle + half});
                }
            return middles;
        };
    }

    // Has its config alone: no dark layer, hole, finger or subscription.
    void Apply(const GeneralStepData&, TutorialStep&) const {}

    void Apply(const ReleaseStashStepData& preset, TutorialStep& step) const {
        _field.StashReleased.Add(step.Listening, [&step, onRelease = preset.OnStashRelease] {
            // The callback runs only for the release that ends the step, and before Completion
            // succeeds; a later release, or one after a tap, does nothing.
            if (onRelease && step.Completion.IsPending())
                onRelease();
            step.Completion.TrySuccess();
        });
    }

    void Point(TutorialStep& step, IBindable<Vec2> point, float angle = 0,
               PointSelectAnimationType animation = PointSelectAnimationType::Idle, Vec2 offset = {},
               bool shrinksToFit = false, std::function<std::vector<Engine::Rect>()> keepClearOf = {}) const {
        const float height = PointerHeightOn(_world.ScreenSize());
        step.Finger.SetValue(std::make_shared<TutorialFinger>(std::move(point), angle, height, animation, offset,
                                                              shrinksToFit, std::move(keepClearOf)));
    }

    void AddHoles(const std::vector<TutorialMaskData>& masks, TutorialStep& step) const {
        for (const TutorialMaskData& mask : masks)
            step.Holes.push_back(HoleOver(mask));
    }

    TutorialHole HoleOver(const TutorialMaskData& mask) const {
        if (!mask.Rect)
            throw std::invalid_argument("A tutorial step points at something that is not there.");
        const Engine::Rect rect = Engine::ScreenRect(*mask.Rect);
        const Vec2 screen = _world.ScreenSize();
        // The multiplier grows the hole about its middle: 200 pixels wide on a screen of 1000 with
        // 1.5 gives 0.3.
        return {Fixed(rect.Center() / screen), rect.Size() * mask.SizeMultiplier / screen, mask.Sprite, mask.ImageType};
    }

    /// A step whose dark layer must end on a tap, with nothing to let through, has this hole of no size.
    static TutorialHole NoHole() { return {.ViewportPoint = Fixed({0, 0})}; }

    IBindable<Vec2> Following(const ItemSource& item) const {
        return item.WorldPosition.ConvertTo(
            [this](Engine::Vec3 position) { return _cameraPoints.ConvertWorldToViewportPoint(position); });
    }

    Vec2 ItemSize() const {
        const auto camera = _camera.Camera().Value();
        // The whole view is twice HalfExtent in world units, so at a half extent of 20 the hole is
        // 12 / 40 = 0.3. Without a camera it has no size.
        return camera ? ItemHoleSize / (2.0f * camera->HalfExtent()) : Vec2{0};
    }

    IViewsContainerManager& _anchors;
    ICameraModel& _camera;
    ICameraTransformPoints& _cameraPoints;
    IGameFieldModel& _field;
    IGameInputService& _gameInput;
    Engine::World& _world;
};

} // namespace

// Depends on the screen's shape, not on its pixel count: 1080 by 2337 gives 245, 1536 by 2048
// about 151. The width must not be zero.
float PointerHeightOn(glm::vec2 screen) {
    return PointerSize * (screen.y / screen.x) / (BakedResolution.y / BakedResolution.x);
}

void InstallTutorialFactory(Plinthos::Installer& installer) {
    installer.FastBind<TutorialFactory, ITutorialFactory>();
}

} // namespace Corvantis::Tessary
