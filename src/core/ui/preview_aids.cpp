// Components that play an effect at the press of a key, for trying a template out. No shipped template carries one.
#include "core/ui/paging/navigation_tab_animation.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/slider.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// The subscription made in OnEnabled lasts while the component is enabled, so a disabled aid plays
// nothing. OnEnabled is final, which leaves a subclass to supply OnKey; the call through the
// member pointer is virtual and reaches the override.
class KeyAid : public Component {
    virtual void OnKey(Key key) = 0;

    void OnEnabled() final { GetWorld().Get<Input>().KeyPressed.Add(WhileEnabled(), this, &KeyAid::OnKey); }
};

/// J pulses the image's colour.
class ColorBounce final : public KeyAid {
    // The colour to return to is taken once, before any pulse. Read at the key press instead, it
    // could be a colour from the middle of an earlier pulse, and the image would then settle on
    // that.
    void OnStart() override { _initColor = _image->GetColor(); }

    void OnKey(Key key) override {
        if (key == Key::J)
            Sequence(*this)
                .Append(ColorTo(*_image, _middleColor, _firstPartDuration).SetEase(_firstPartEase))
                .AppendInterval(_pauseDuration)
                .Append(ColorTo(*_image, _initColor, _secondPartDuration).SetEase(_secondPartEase));
    }

    Ref<Image> _image{this, "image"};
    Param<Color> _middleColor{this, "middleColor"};
    Param<float> _firstPartDuration{this, "firstPartDuration", 0.2f};
    Param<float> _pauseDuration{this, "pauseDuration"};
    Param<float> _secondPartDuration{this, "secondPartDuration", 0.2f};
    Param<Ease> _firstPartEase{this, "firstPartEase"};
    Param<Ease> _secondPartEase{this, "secondPartEase"};
    Color _initColor;
};

/// B selects another tab at random.
class TestNavigationAnim final : public KeyAid {
    // Bounds the redraws in OnKey. With a single tab, index 0 comes up again and again once it is
    // selected, and without this limit the loop would not end.
    static constexpr int MostDraws = 100;

    // Starts with the third tab selected and the rest deselected. With fewer than three tabs, all
    // of them play the deselect animation.
    void OnStart() override { SelectTab(_lastIndex); }

    void OnKey(Key key) override {
        if (key != Key::B)
            return;
        int index = _lastIndex;
        for (int draw = 0; draw < MostDraws && index == _lastIndex; ++draw)
            index = GetWorld().GetRandom().Range(0, int(_tabs.size()));
        SelectTab(index);
    }

    void SelectTab(int index) {
        for (size_t tab = 0; tab < _tabs.size(); ++tab) {
            if (int(tab) == index)
                _tabs[tab].PlaySelectAnimation();
            else
                _tabs[tab].PlayDeselectAnimation();
        }
        _lastIndex = index;
    }

    Refs<NavigationTabAnimation> _tabs{this, "tab"};
    int _lastIndex = 2;
};

/// I empties a bar of rewards, and P moves it on by one level.
class ProgressTest final : public KeyAid {
    void OnKey(Key key) override {
        if (key != Key::I && key != Key::P)
            return;
        _level = key == Key::P ? _level + 1 : 0;
        _progressbar->SetValue(Progress());
    }

    // Measures the level against the first threshold that is not below it, so the queue has to
    // ascend. With a rewardCount of 4 and a queue of 2, 4, 6, 8, level 3 finds 4 in second place
    // and gives 1/4 * 2 / 4 * 3 = 0.375.
    float Progress() const {
        const auto next = std::ranges::find_if(*_rewardQueue, [this](int threshold) { return threshold >= _level; });
        // Past this line the level is at least 1 and the threshold is no smaller, so the division
        // by it cannot be by zero.
        if (next == _rewardQueue->end() || _level == 0)
            return 0;
        const auto position = float(next - _rewardQueue->begin() + 1);
        return 1 / float(_rewardCount) * position / float(*next) * float(_level);
    }

    Ref<Slider> _progressbar{this, "progressbar"};
    Param<int> _rewardCount{this, "rewardCount", 1};
    Param<std::vector<int>> _rewardQueue{this, "rewardQueue"};
    int _level = 0;
};

} // namespace

void InstallPreviewAids(Plinthos::Installer& installer) {
    installer.InstallComponent<ColorBounce>();
    installer.InstallComponent<TestNavigationAnim>();
    installer.InstallComponent<ProgressTest>();
}

} // namespace Corvantis::Tessary
