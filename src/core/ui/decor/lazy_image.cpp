// A large picture that is loaded when its view is built and released with it: <Image with="LazyImage"
// spriteName="Att"/>.
#include "core/assets/assets_model.h"
#include "engine/ui/image.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

/// Each is the name of a picture under "Sprites/".
enum class SpriteName {
    SuccessfulPurchase,
    CoinChallenge,
    WeeklyChallenge,
    BoatRace,
    StarChest,
    LevelChest,
    GemChallenge,
    CommunityGroup,
    Att,
    NotEnoughHammersBg,
    NotEnoughColorBlast,
    ColorBlast,
    PlaneRush,
};

/// Until the picture is there, and for good if it fails to load, the image shows the sprite that it came with.
class LazyImage final : public Component {
public:
    explicit LazyImage(IAssetsModel& assetsModel) : _assetsModel(assetsModel) {}

private:
    void OnCreated() override {
        _image->SetColor(_loadingColor);
        _load = _assetsModel.LoadAsset<Sprite>(ImagePath());
        _load.OnSuccess(this, [this](const SpritePtr& sprite) {
            _image->SetSprite(sprite);
            _image->SetColor(_loadedColor);
        });
    }

    void OnDestroyed() override {
        if (_load)
            _load.Finally([&assets = _assetsModel, path = ImagePath()] { assets.ReleaseLoadedAsset(path); });
    }

    std::string ImagePath() const { return fmt::format("Sprites/{}", Helmsa::NameOf(*_spriteName)); }

    IAssetsModel& _assetsModel;
    Ref<Image> _image{this, "image"};
    Param<SpriteName> _spriteName{this, "spriteName"};
    Param<Color> _loadingColor{this, "loadingColor", Color::FromRgb(0x396099)};
    Param<Color> _loadedColor{this, "loadedColor"};
    Helmsa::Promise<SpritePtr> _load;
};

} // namespace

void InstallLazyImage(Plinthos::Installer& installer) {
    installer.InstallComponent<LazyImage>();
}

} // namespace Corvantis::Tessary
