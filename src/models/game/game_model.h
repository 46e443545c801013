// What the views of a level need to know of the level run.
#pragma once

#include "engine/assets/mesh.h"
#include "engine/render3d/material.h"
#include "helmsa/bindable.h"

#include <map>
#include <memory>
#include <string>

namespace Corvantis::Tessary {

struct Level;

/// Stored as true for as long as a level runs, so it is still true after the game was closed in one.
inline constexpr char WasGameClosedKey[] = "WasGameClosed";

struct ItemMeshes {
    std::shared_ptr<const Engine::Mesh> Mesh;
    std::shared_ptr<const Engine::Mesh> ColliderMesh;
};

class IGameModel {
public:
    virtual ~IGameModel() = default;

    /// The variant being played; none between levels.
    virtual Helmsa::IBindable<std::shared_ptr<const Level>> CurrentLevel() const = 0;
    /// True from the first moment of play until the level ends.
    virtual Helmsa::IBindable<bool> TutorialCanBeShown() const = 0;
    virtual Helmsa::IBindable<bool> BannerAvailable() const = 0;
    /// How often this attempt has run out of time.
    virtual int LoseByTimeCount() const = 0;
    /// Whether the start of the latest level took a life, which giving the level up or leaving it then costs. Lives
    /// that turn unlimited or end during the level change nothing, and it is kept after the level's end for the
    /// popup that follows a failed one.
    virtual bool IsLifeStaked() const = 0;

    virtual Engine::MaterialPtr ItemsMaterial() const = 0;
    virtual Engine::MaterialPtr TransparentItemsMaterial() const = 0;
    /// For an item that the level has not prepared, both log an error and give none.
    virtual std::shared_ptr<const Engine::Mesh> GetMesh(const std::string& itemId) const = 0;
    virtual std::shared_ptr<const Engine::Mesh> GetColliderMesh(const std::string& itemId) const = 0;
};

class IGameMutableModel : public IGameModel {
public:
    virtual void SetCurrentLevel(std::shared_ptr<const Level> level) = 0;
    virtual void SetTutorialsCanBeShown(bool canBeShown) = 0;
    virtual void SetBannerAvailable(bool isAvailable) = 0;
    virtual void ResetLoses() = 0;
    virtual void AddLoseByTime() = 0;
    virtual void SetLifeStaked(bool isStaked) = 0;

    virtual void SetItemsMaterial(Engine::MaterialPtr material) = 0;
    virtual void SetTransparentItemsMaterial(Engine::MaterialPtr material) = 0;
    /// Both replace what the previous level had.
    virtual void SetAtlasTexture(std::shared_ptr<const Engine::TextureArray> textures) = 0;
    virtual void SetMeshes(std::map<std::string, ItemMeshes> meshes) = 0;
};

/// The time for which a level has been played, pauses included. It has nothing to do with the countdown.
class IGameTimeCounter {
public:
    virtual ~IGameTimeCounter() = default;

    /// Rounded down. It keeps its value from a stop until the next start.
    virtual int TimePassedInSeconds() const = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

} // namespace Corvantis::Tessary
