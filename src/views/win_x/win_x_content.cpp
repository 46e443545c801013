// Lays out the path and moves the balloon along it.
#include "views/win_x/win_x_content.h"

#include "engine/tween/tweens.h"
#include "helmsa/enum_names.h"

namespace Corvantis::Tessary {
namespace {

// Turns steps into heights and animates the balloon, the bar and the checkpoint markers between
// them. ShareOfPath() is the common measure: HeightOf() scales it, and Place() uses that for
// steps, checkpoints and chests alike. Init() must run first, as it stores the event that the
// other methods read, and it shows PreviousLevel(); ShowProgress() and Fly() then move to
// CurrentLevel(). The names of CheckpointStateType serve as style names.
enum class CheckpointStateType { Passed, InProcess };

/// A checkpoint's marker stands that much above its step's line.
constexpr float CheckpointRise = 50;

void WriteStep(Engine::Node& item, int step) {
    item.GetInChildren<Engine::Label>()->SetText(std::to_string(step));
}

} // namespace

// Needs the checkpoints in ascending order. With checkpoints 5 and 15, step 10 has one full
// stretch behind it and half of the next, so the share is (1 + 0.5) / 2 = 0.75. Step 5 still
// belongs to the first stretch and gives (0 + 1) / 2 = 0.5.
float ShareOfPath(const std::vector<int>& checkPoints, int step) {
    const auto next = std::ranges::lower_bound(checkPoints, step);
    // Steps past the last checkpoint stay at the end of the path. An empty list also leaves here,
    // before the division by its size.
    if (next == checkPoints.end())
        return 1;
    const auto stretch = static_cast<float>(next - checkPoints.begin());
    const auto from = static_cast<float>(next == checkPoints.begin() ? 0 : *std::prev(next));
    const float fraction = (static_cast<float>(step) - from) / (static_cast<float>(*next) - from);
    return (stretch + fraction) / static_cast<float>(checkPoints.size());
}

void WinXContentItemView::Init(std::shared_ptr<const WinX> winX) {
    _winX = std::move(winX);
    _foreground->SetSprite(_winX->Sprites().Foreground);
    // Adds the height of the whole path: two checkpoints at the default 1040 add 2080. back()
    // requires at least one checkpoint, and a second Init() would add the height and the markers
    // again.
    GetNode().SetSize(Engine::Axis::Vertical, GetNode().Size().y + HeightOf(_winX->CheckPoints().back()));

    for (const WinXReward& chest : _winX->Rewards())
        AddChest(chest);
    for (const int step : _winX->CheckPoints()) {
        Engine::Node& checkpoint = Place(_checkpoint, _checkpointsContainer, step, CheckpointRise);
        WriteStep(checkpoint, step);
        _checkpointStyles.emplace_back(checkpoint.Get<StyleSetter>());
    }
    for (int step = 1; step <= _winX->MaxLevels(); ++step)
        WriteStep(Place(_line, _lineContainer, step), step);

    const int shownStep = _winX->PreviousLevel();
    _handlerLevelText->SetText(std::to_string(shownStep));
    _progressbar->SetValue(ShareOfPath(_winX->CheckPoints(), shownStep));
    _balloon->SetAnchoredPosition({0, HeightOf(shownStep)});
    MarkCheckpoints(shownStep);
}

Helmsa::Promise<> WinXContentItemView::ShowProgress() {
    // Read once before the wait, so the label, the bar and the markers agree even if the step
    // changes meanwhile.
    const int step = _winX->CurrentLevel().Value();
    _handlerLevelText->SetText(std::to_string(step));
    co_await TweenValue(*this, _progressbar->Value(), ShareOfPath(_winX->CheckPoints(), step),
                        _progressbarAnimationTime, [this](float share) { _progressbar->SetValue(share); });
    // Marked after the tween, so a checkpoint changes its look when the bar has arrived.
    MarkCheckpoints(step);
}

Helmsa::Promise<> WinXContentItemView::Fly() {
    const int step = _winX->CurrentLevel().Value();
    const int distance = step - _winX->PreviousLevel();
    const bool isRising = distance > 0;
    // Without a change of step he idles in place for one round of his idle clip.
    float seconds = 0;
    if (distance == 0) {
        seconds = _racoonAnimation->AddAnimation(*_raccoonIdle, true);
    } else {
        seconds = _racoonAnimation->SetAnimation(isRising ? *_raccoonUp : *_raccoonDown, false);
        _racoonAnimation->AddAnimation(*_raccoonIdle, true);
        _burner->Play(isRising ? "Roar" : "Gutter");
    }
    // The clip's time is also the flight time, which keeps the two in step. With no distance the
    // target is the height of PreviousLevel() as well, so the tween merely lets the time pass.
    co_await AnchorYTo(_balloon, HeightOf(step), seconds)
        .SetEase(isRising ? *_raccoonUpMovementCurve : *_raccoonDownMovementCurve);
}

// The number of checkpoints cancels out, leaving _sizeMultiplier for each stretch. With
// checkpoints 5 and 15, step 10 lies at 0.75 * 1040 * 2 = 1560, one and a half stretches up.
float WinXContentItemView::HeightOf(int step) const {
    const std::vector<int>& checkPoints = _winX->CheckPoints();
    return ShareOfPath(checkPoints, step) * _sizeMultiplier * static_cast<float>(checkPoints.size());
}

Engine::Node& WinXContentItemView::Place(const Engine::Prefab& item, Engine::Node& container, int step,
                                         float rise) const {
    Engine::Node& node = item.Instantiate(container);
    node.SetAnchoredPosition({0, HeightOf(step) + rise});
    return node;
}

void WinXContentItemView::AddChest(const WinXReward& chest) {
    Engine::Node& node = Place(_chest, _chestContainer, chest.Level());
    node.Get<StyleSetter>()->SetStyle(chest.ChestType());
    // Bound to the node's own life because the lambda holds a reference to that node. A taken
    // chest is hidden, not removed.
    chest.WasTaken().Bind(node.Life(), [&node](bool wasTaken) { node.SetActive(!wasTaken); });
}

// Below the first checkpoint every marker keeps the look that its template gives it.
void WinXContentItemView::MarkCheckpoints(int step) {
    using enum CheckpointStateType;
    const std::vector<int>& checkPoints = _winX->CheckPoints();
    if (checkPoints.empty() || checkPoints.front() > step)
        return;
    for (std::size_t index = 0; index < _checkpointStyles.size(); ++index)
        _checkpointStyles[index]->SetStyle(Helmsa::NameOf(checkPoints[index] <= step ? Passed : InProcess));
}

} // namespace Corvantis::Tessary
