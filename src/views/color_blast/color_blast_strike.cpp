// The swing is a clip, which says when the hammer lands.
#include "views/color_blast/color_blast_strike.h"

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "engine/render3d/mesh_renderer.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

constexpr int MaxGlitterSteps = 5;

} // namespace

Helmsa::Promise<> ColorHammerAnimationItem::Play(ColorBlastColorType color) {
    ShowHammer(color);
    // It comes from the middle of the screen, where there is room for the swing.
    if (GetNode().LocalPosition().x > 0)
        _side->SetLocalEulerAngles({0, 180, 0});
    _shards->SetSprite(*_shardSprites->Find(Helmsa::NameOf(color)));
    _animation->On("PlayVFX", this, [this] { PlayVFX(); });
    _animation->On("OnAnimationFinished", this, [this] { GetNode().Destroy(); });
    _animation->Play();
    return _hasHit;
}

Helmsa::Promise<> ColorHammerAnimationItem::ShowHammer(ColorBlastColorType color) {
    const Item hammer{.Bundle = "Special", .TextureIds = {HammerItemId(color)}, .FbxId = "ColoredHammer"};
    const auto mesh = co_await _assets.LoadAsset<Mesh>(AssetPaths::ItemFbxPath(hammer));
    const auto palette = co_await _assets.LoadAsset<Sprite>(AssetPaths::ItemTexturePath(hammer, 0));

    auto& renderer = _hammer->Add<MeshRenderer>();
    // A copy, because a mesh keeps the colours that it is first drawn in.
    renderer.SharedMesh = std::make_shared<Mesh>(*mesh);
    const auto textures = std::make_shared<TextureArray>(TextureArray{{palette->picture}});
    renderer.Materials = {std::make_shared<Material>(Material{.Textures = textures})};
}

void ColorHammerAnimationItem::PlayVFX() {
    _hit->Play();
    _hasHit.TrySuccess();
}

void ColorBlastGlitterVFXComponent::Play(int row, Node& target) {
    const float extra = _step * static_cast<float>(std::min(row + 1, MaxGlitterSteps));
    _particles->SetField("lifetime", fmt::format("{} {}", _minStartTime + extra, _maxStartTime + extra));
    _particles->SetAttractor(target);
    _particles->Play();
}

} // namespace Corvantis::Tessary
