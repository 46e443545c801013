// The looks of the level screen that the player can choose from. Their sprites are large, so few are kept loaded.
#pragma once

#include "core/assets/assets_model.h"
#include "engine/assets/picture.h"
#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

/// A sprite is empty while it is not loaded. The selected background always holds all but its icon and preview.
struct GameBackgroundItem {
    std::string Id;
    /// Also its name in analytics.
    std::string FieldBackgroundId;

    Helmsa::Mutable<Engine::SpritePtr> Icon;
    Helmsa::Mutable<Engine::SpritePtr> Preview;
    Helmsa::Mutable<Engine::SpritePtr> FieldBackground;
    Helmsa::Mutable<Engine::SpritePtr> FieldLowerBackground;
    Helmsa::Mutable<Engine::SpritePtr> GoalsBackground;
    Helmsa::Mutable<Engine::SpritePtr> RaccoonBackground;
    Helmsa::Mutable<Engine::SpritePtr> TimerBackground;
    /// In slot order. The lists come from a download, so they may have any length.
    std::vector<Engine::SpritePtr> Shelves;
    std::vector<Engine::SpritePtr> ShelvesLight;
};

/// Items live as long as the service.
class IGameBackgroundService {
public:
    using Items = std::vector<const GameBackgroundItem*>;

    virtual ~IGameBackgroundService() = default;

    /// The first is the default.
    virtual Items GameBackgroundItems() const = 0;
    /// Null when the backgrounds could not be loaded.
    virtual Helmsa::IBindable<const GameBackgroundItem*> SelectedBackgroundItem() const = 0;
    /// The selected background and that many after it, round the end of the list; empty without a selection.
    virtual Items GetCurrentAndNeighbourItems(int neighbourCount) const = 0;

    /// Downloads the backgrounds and restores the player's choice. It never fails: the game can do without them.
    virtual Helmsa::Promise<> DownloadAssets(DownloadProgress progress) = 0;
    /// False for an unknown id. When a sprite cannot be loaded it fails, and the selection stays as it was.
    virtual Helmsa::Promise<bool> TrySelectBackground(std::string itemId) = 0;
    virtual Helmsa::Promise<> LoadIconAndPreviewForAll() = 0;
    virtual void ReleaseAllContentExceptNeighboursIcon(int neighbourCount) = 0;
};

} // namespace Corvantis::Tessary
