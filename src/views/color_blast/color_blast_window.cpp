// The screen of a running event: the picture under its tiles, the hammers, and the bar of rewards.
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "core/ui/decor/flourishes.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/slider.h"
#include "kestrow/timer_labels.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/color_blast/color_blast_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/color_blast/color_blast_items.h"
#include "views/color_blast/color_blast_strike.h"
#include "views/color_blast/color_blast_window_view_model.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// The wait from the glitter's start to the bar's fill. It is the same for each row, though the
// glitter's lifetime grows with the row, so the two need tuning together.
constexpr double GlitterFlightTime = 1.8;
constexpr float BarFillTime = 0.7f;
constexpr float BlockedAlpha = 0.3f;

// A tap only asks the view model to open a cell; the rest follows from the cell's own state. When
// IsOpen changes, Strike swings the hammer, opens the tile and sends the glitter, then FillBar
// moves the bar, and only a completed fill asks for the reward.
class ColorBlastWindowView final : public Plinthos::ViewBehaviour<ColorBlastWindowViewModel> {
public:
    ColorBlastWindowView(IVibrationService& vibration, IAudioService& audio) : _vibration(vibration), _audio(audio) {}

private:
    // The two buttons are bound before the check for an event, so that a window without one can
    // still be left. Everything after the check relies on the event being there.
    void OnViewModelSet() override {
        SmartBind(_howToPlay->Clicked, &ColorBlastWindowViewModel::ClickHowItWorks);
        SmartBind(_close->Clicked, &ColorBlastWindowViewModel::ClickClose);
        if (!Model().ShownEvent())
            return;

        _picture->SetSprite(Event().Picture());
        _timer->Init(Event().TimeLeft());
        CreateChunks();
        CreateHammerButtons();
        CreateRewardMarks();
        _bar->SetValue(CurrentProgress());
        if (IsFinished())
            ShowCompleted();
        SmartBind(Model().Block, [this] { SetBlocked(true); });
        SmartBind(Model().OnAllJobFinished, &ColorBlastWindowView::OnChestClosed);
    }

    // The fill's callbacks write to the bar and call the model, so it must not outlive the
    // binding.
    void OnViewModelClear() override { _filling.Kill(); }

    // Dereferences without a check, so it is only for code that runs after the test in
    // OnViewModelSet.
    const ColorBlast& Event() const { return *Model().ShownEvent(); }
    bool IsFinished() const { return Event().StateType().Value() == ColorBlastEventStateType::Finished; }
    float CurrentProgress() const { return Model().GetProgress(Event().CurrentLevel().Value()); }

    // From the last cell to the first, so that a tile's lip lies over the row below.
    void CreateChunks() {
        // The width is that of the first row: the grid needs at least one row, and rows of equal
        // length.
        const glm::ivec2 size{Event().Grid().front().size(), Event().Grid().size()};
        // Rows count down from the top and anchors up from the bottom, hence the flip below. With
        // 5 columns and 4 rows a cell is 0.2 by 0.25, and column 2 of row 0 has its corner at
        // (0.4, 0.75).
        const Vec2 cell = 1.0f / Vec2{size};
        for (int row = size.y - 1; row >= 0; --row)
            for (int column = size.x - 1; column >= 0; --column)
                CreateChunk(Event().ChunkAt({column, row}), cell * Vec2{column, size.y - 1 - row}, cell);
    }

    void CreateChunk(const ColorBlastChunk& chunk, Vec2 corner, Vec2 size) {
        auto& item = _chunk.Instantiate<ColorBlastChunkItem>(_chunks);
        Node& shadow = _shadow.Instantiate(_shadows);
        item.GetNode().SetName("cell" + std::to_string(chunk.GridPosition.X) + "_" +
                               std::to_string(chunk.GridPosition.Y));
        item.GetNode().SetAnchors(corner, corner + size);
        shadow.SetAnchors(corner, corner + size);
        item.Init(chunk, shadow);

        // Bound to the cell and not to the tap, so that a cell opened through a hammer button is
        // struck as well.
        SmartBind(chunk.IsOpen, [this, &item, &chunk] { Strike(Bound(), &item, &chunk); }, false);
        SmartBind(item.Click(), [this, position = chunk.GridPosition] {
            _vibration.VibrateButton();
            Model().OpenChunk(position);
        });
    }

    // The colours that can be used now come first, and those that are done last.
    void CreateHammerButtons() {
        std::vector<const ColorBlastChunkContainer*> colors;
        for (const ColorBlastChunkContainer& container : Event().ChunkContainers())
            colors.push_back(&container);
        const auto hasHammer = [this](auto* color) { return Model().GetResource(color->ColorType).Value() > 0; };
        // The key is 0 for an unfinished colour with a hammer, 1 for one without, and 2 for a
        // finished one. The stable sort keeps the event's order among equals.
        std::ranges::stable_sort(colors, {},
                                 [&](auto* color) { return color->IsCompleted.Value() ? 2 : !hasHammer(color); });

        for (const ColorBlastChunkContainer* color : colors)
            CreateHammerButton(*color);
        // The buttons were made in the order of the sorted colours, so an index there is also a
        // child index, as long as nothing else comes first in the row. With no hammer at all the
        // view model gets no node to point at.
        if (const auto first = std::ranges::find_if(colors, hasHammer); first != colors.end())
            Model().SetHammerTutorial(_hammers->Child(static_cast<int>(first - colors.begin())));
        // Shrinks the row but never enlarges it: if 5 fit, 8 colours get a scale of 0.625, and 4
        // keep 1.
        _hammers->SetLocalScale(std::min(1.0f, _hammersThatFit / static_cast<float>(colors.size())));
    }

    void CreateHammerButton(const ColorBlastChunkContainer& container) {
        auto& item = _hammer.Instantiate<ColorBlastHammerItem>(_hammers);
        item.GetNode().SetName(HammerResourceId(container.ColorType));
        item.Init(container, Model().GetResource(container.ColorType));
        SmartBind(item.ButtonClick(), [this, color = container.ColorType] {
            _vibration.VibrateButton();
            Model().OpenRandomChunk(color);
        });
    }

    // The last reward needs no mark: it is the chest at the end of the bar.
    void CreateRewardMarks() {
        for (const ColorBlastReward& reward : Event().Rewards()) {
            if (reward.Level < 1 || reward.Level == Model().LastLevel())
                continue;
            auto& mark = _mark.Instantiate<ColorBlastRewardView>(_marks);
            // The same measure as the bar's own, so the fill reaches a mark exactly at its level:
            // level 6 of 24 stands at 0.25.
            const Vec2 place{Model().GetProgress(reward.Level), 0.5f};
            mark.GetNode().SetAnchors(place, place);
            mark.Init(reward);
        }
        _lastLevel->SetText(std::to_string(Model().LastLevel()));
    }

    Helmsa::Promise<> Strike(Helmsa::Scope, ColorBlastChunkItem* item, const ColorBlastChunk* chunk) {
        const Vec3 place = item->GetNode().WorldPosition();
        // Resumes at the hit and not at the end of the clip, so the tile opens under the hammer.
        co_await CreateEffect<ColorHammerAnimationItem>(_strike, place).Play(chunk->ColorType);

        _vibration.VibrateEffect();
        item->OpenChunk();
        // Read before the glitter flies, so the bar goes to the level of this hit even if another
        // cell opens during the flight.
        const float progress = CurrentProgress();
        CreateEffect<ColorBlastGlitterVFXComponent>(_glitter, place).Play(chunk->GridPosition.Y, _barTip);
        co_await Delay(GlitterFlightTime);
        FillBar(progress);
    }

    template <class Effect>
    Effect& CreateEffect(const Prefab& prefab, Vec3 place) {
        auto& effect = prefab.Instantiate<Effect>(_effects);
        effect.GetNode().SetWorldPosition(place);
        return effect;
    }

    void FillBar(float progress) {
        _barGlow->PlayAnim(BarFillTime);
        // The new fill starts from wherever the last one has brought the bar, so hits in quick
        // succession cause no jump.
        _filling.Kill();
        _filling = TweenValue(*this, _bar->Value(), progress, BarFillTime, [this](float now) { _bar->SetValue(now); })
                       .SetEase(Ease::Linear)
                       .OnComplete([this] {
                           // Lifts the block that an earned reward has set, and changes nothing if
                           // there was none. TryGetReward ends by itself when no reward is due, so
                           // each completed fill may ask.
                           SetBlocked(false);
                           Model().TryGetReward();
                       });
    }

    void SetBlocked(bool isBlocked) {
        _controls->SetInteractable(!isBlocked);
        _howToPlayGroup->SetAlpha(isBlocked ? BlockedAlpha : 1);
    }

    // Comes after the chest of any reward, but only a finished event changes the look.
    void OnChestClosed() {
        if (!IsFinished())
            return;
        ShowCompleted();
        _wipe->PlayAnimation();
        _audio.PlayFX(AudioClipKeys::LevelCleared);
    }

    void ShowCompleted() {
        _timer->Deinit();
        _timeContainer->SetActive(false);
        _bar->SetActive(false);
        for (Node* node : _completed)
            node->SetActive(true);
    }

    IVibrationService& _vibration;
    IAudioService& _audio;

    Ref<CanvasGroup> _controls{this, "controls"};
    Ref<Button> _close{this, "close"};
    Ref<Button> _howToPlay{this, "howToPlay"};
    Ref<CanvasGroup> _howToPlayGroup{this, "howToPlay"};
    Ref<Node> _timeContainer{this, "timer"};
    Ref<Shared::Kestrow::ReactiveTimerLabel> _timer{this, "timer"};

    Ref<Image> _picture{this, "picture"};
    Ref<Node> _chunks{this, "chunks"};
    Ref<Node> _shadows{this, "shadows"};
    Ref<Node> _hammers{this, "hammers"};
    Ref<Node> _effects{this, "effects"};
    Prefab _chunk{this, "chunk"};
    Prefab _shadow{this, "shadow"};
    Prefab _hammer{this, "hammer"};
    Prefab _strike{this, "strike"};
    Prefab _glitter{this, "glitter"};
    Param<float> _hammersThatFit{this, "hammersThatFit"};

    Ref<Slider> _bar{this, "bar"};
    Ref<Node> _barTip{this, "tip"};
    Ref<PortalProgressBarAnimation> _barGlow{this, "flash"};
    Ref<Node> _marks{this, "marks"};
    Ref<Label> _lastLevel{this, "lastLevel"};
    Prefab _mark{this, "mark"};
    Tween _filling;

    Refs<Node> _completed{this, "completed"};
    Ref<PortalLevelGlitterWipeAnim> _wipe{this, "wipe"};
};

} // namespace

void InstallColorBlastWindow(Plinthos::Installer& installer) {
    // Each component type that the view makes from a prefab is installed here, before the view
    // itself.
    installer.InstallComponent<ColorBlastChunkItem>();
    installer.InstallComponent<ColorBlastHammerItem>();
    installer.InstallComponent<ColorBlastRewardView>();
    installer.InstallComponent<ColorHammerAnimationItem>();
    installer.InstallComponent<ColorBlastGlitterVFXComponent>();
    installer.InstallView<ColorBlastWindowView>(ViewNames::ColorBlastWindow);
}

} // namespace Corvantis::Tessary
