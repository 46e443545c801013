#include "models/game/game_model.h"

#include "core/application/updater.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class GameModel final : public IGameMutableModel {
public:
    Helmsa::IBindable<std::shared_ptr<const Level>> CurrentLevel() const override { return _currentLevel; }
    Helmsa::IBindable<bool> TutorialCanBeShown() const override { return _tutorialCanBeShown; }
    Helmsa::IBindable<bool> BannerAvailable() const override { return _bannerAvailable; }
    int LoseByTimeCount() const override { return _loseByTimeCount; }
    bool IsLifeStaked() const override { return _isLifeStaked; }
    Engine::MaterialPtr ItemsMaterial() const override { return _itemsMaterial; }
    Engine::MaterialPtr TransparentItemsMaterial() const override { return _transparentItemsMaterial; }

    std::shared_ptr<const Engine::Mesh> GetMesh(const std::string& itemId) const override {
        return MeshesOf(itemId).Mesh;
    }
    std::shared_ptr<const Engine::Mesh> GetColliderMesh(const std::string& itemId) const override {
        return MeshesOf(itemId).ColliderMesh;
    }

    void SetCurrentLevel(std::shared_ptr<const Level> level) override { _currentLevel.SetValue(std::move(level)); }
    void SetTutorialsCanBeShown(bool canBeShown) override { _tutorialCanBeShown.SetValue(canBeShown); }
    void SetBannerAvailable(bool isAvailable) override { _bannerAvailable.SetValue(isAvailable); }
    void ResetLoses() override { _loseByTimeCount = 0; }
    void AddLoseByTime() override { ++_loseByTimeCount; }
    void SetLifeStaked(bool isStaked) override { _isLifeStaked = isStaked; }
    void SetItemsMaterial(Engine::MaterialPtr material) override { _itemsMaterial = std::move(material); }
    void SetTransparentItemsMaterial(Engine::MaterialPtr material) override {
        _transparentItemsMaterial = std::move(material);
    }
    void SetMeshes(std::map<std::string, ItemMeshes> meshes) override { _meshes = std::move(meshes); }

    void SetAtlasTexture(std::shared_ptr<const Engine::TextureArray> textures) override {
        _itemsMaterial->Textures = textures;
        _transparentItemsMaterial->Textures = textures;
    }

private:
    ItemMeshes MeshesOf(const std::string& itemId) const {
        if (const auto entry = _meshes.find(itemId); entry != _meshes.end())
            return entry->second;
        Helmsa::Logger::LogError("No mesh for " + itemId);
        return {};
    }

    Helmsa::Mutable<std::shared_ptr<const Level>> _currentLevel;
    Helmsa::Mutable<bool> _tutorialCanBeShown;
    Helmsa::Mutable<bool> _bannerAvailable;
    int _loseByTimeCount = 0;
    bool _isLifeStaked = false;
    Engine::MaterialPtr _itemsMaterial;
    Engine::MaterialPtr _transparentItemsMaterial;
    std::map<std::string, ItemMeshes> _meshes;
};

class GameTimeCounter final : public IGameTimeCounter, public IUpdater {
public:
    int TimePassedInSeconds() const override { return static_cast<int>(_timePassed); }

    void StartTimer() override {
        _timePassed = 0;
        _isTimerActive = true;
    }

    void StopTimer() override { _isTimerActive = false; }

    void Update(float deltaTime) override {
        if (_isTimerActive)
            _timePassed += deltaTime;
    }

private:
    float _timePassed = 0;
    bool _isTimerActive = false;
};

} // namespace

void InstallGameModel(Plinthos::Installer& installer) {
    installer.FastBind<GameModel, IGameModel>().ForServices<IGameMutableModel>();
    installer.FastBind<GameTimeCounter, IGameTimeCounter>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
