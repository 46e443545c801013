// Fitters that follow a node's own sprite, text or child.
#include "engine/text/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/fitters.h"
#include "kestrow/corvantis_math.h"
#include "kestrow/fitters/fitter.h"
#include "kestrow/text_utils.h"
#include "plinthos/installer.h"

namespace Corvantis::Shared::Kestrow {
namespace {

using namespace Engine;

/// Draws the sliced border half as thick as the image is high or wide, so that a pill keeps its round ends.
class ImagePpuScaler final : public Fitter {
    enum class ScaleAxis { X, Y };

    void Fit() override {
        const SpritePtr& sprite = _image->GetSprite();
        if (!sprite)
            return;
        const auto& border = sprite->border;
        const float widest = std::max({border.left, border.top, border.right, border.bottom});
        if (widest > 0)
            _image->SetBorderScale(_image->GetNode().Size()[int(*_scaleAxis)] / 2 / (widest * _scaleFactor));
    }

    Ref<Image> _image{this, "image"};
    Param<float> _scaleFactor{this, "scaleFactor", 1};
    Param<ScaleAxis> _scaleAxis{this, "scaleAxis", ScaleAxis::Y};
};

class NativeSizeFitter final : public Fitter {
    void Fit() override {
        if (std::exchange(_prevSprite, _image->GetSprite()) != _image->GetSprite())
            _image->SetNativeSize();
    }

    Ref<Image> _image{this, "image"};
    SpritePtr _prevSprite;
};

/// Gives the `AspectFitter` on its node the shape of the sprite.
class SpriteAspectRatioFitter final : public Fitter {
    enum class AxisToFit { X, Y, FitParent };
    static constexpr AspectMode Modes[] = {AspectMode::WidthControlsHeight, AspectMode::HeightControlsWidth,
                                           AspectMode::FitInParent};

    void Fit() override {
        if (!_image->GetSprite())
            return _fitter->SetMode(AspectMode::None);
        _fitter->SetMode(Modes[int(*_axisToFit)]);
        _fitter->SetAspectRatio(_image->NativeSize().x / _image->NativeSize().y);
    }

    Ref<AspectFitter> _fitter{this, "fitter"};
    Ref<Image> _image{this, "image"};
    Param<AxisToFit> _axisToFit{this, "axisToFit"};
};

/// Takes the height or the width of its first child.
class SizeFitter final : public Fitter {
    enum class FitMode { VerticalContent, HorizontalContent };

    void Fit() override {
        const Axis axis = _fitMode == FitMode::HorizontalContent ? Axis::Horizontal : Axis::Vertical;
        GetNode().SetSize(axis, GetNode().Child(0).Size()[int(axis)] * _fitScale);
    }

    Param<FitMode> _fitMode{this, "fitMode"};
    Param<float> _fitScale{this, "fitScale", 1};
};

/// Makes a label as wide as its text, keeping one border on the anchor. It acts only with `executeInEditor`, every
/// frame and whenever the label is laid out again. The width comes from the text and the font alone, so the label
/// need not be laid out before it is measured.
class TextAutoScaler final : public Fitter {
    enum class Border { Left, Right, Center, None };

    void Fit() override {
        if (!std::exchange(_isListening, true))
            _text->LaidOut.Add(this, [this](TextLayout&) { Fit(); });
        if (!_executeInEditor || _isFitting)
            return;
        // Its own changes of size lay the label out again, which must not fit it again.
        _isFitting = true;
        const Helmsa::ScopeExit fitted([this] { _isFitting = false; });
        Node& node = GetNode();
        const TextUtils::FontAsset font{_text->GetFont(), _boldSpacing, _normalSpacingOffset};
        const float width = TextUtils::TextWidthApproximation(_text->Text(), font, _text->FontSize(), _fontStyle);
        if (!CorvantisMath::Approximately(node.Size().x, width))
            node.SetSize(Axis::Horizontal, width);
        Vec2 position = node.AnchoredPosition();
        if (_border == Border::Center)
            position = {0, 0};
        else if (_border != Border::None)
            position.x = _border == Border::Left ? width / 2 : -width / 2;
        if (!CorvantisMath::Approximately(position, node.AnchoredPosition()))
            node.SetAnchoredPosition(position);
    }

    Ref<Label> _text{this, "label"};
    Param<bool> _executeInEditor{this, "executeInEditor"};
    Param<Border> _border{this, "border"};
    /// What the label's typeface adds after each character, and whether the text counts as bold (1).
    Param<float> _boldSpacing{this, "boldSpacing"};
    Param<float> _normalSpacingOffset{this, "normalSpacingOffset"};
    Param<int> _fontStyle{this, "fontStyle"};
    bool _isListening = false;
    bool _isFitting = false;
};

} // namespace

void InstallContentFitters(Plinthos::Installer& installer) {
    installer.InstallComponent<ImagePpuScaler>();
    installer.InstallComponent<NativeSizeFitter>();
    installer.InstallComponent<SpriteAspectRatioFitter>();
    installer.InstallComponent<SizeFitter>();
    installer.InstallComponent<TextAutoScaler>();
}

} // namespace Corvantis::Shared::Kestrow
