// The data folder lies on a file system of its own, which fills and frees between purchases, wins and quits.
#include "core/storage/save_status.h"
#include "core/ui/overlays/toast_service.h"
#include "drive/ui_survey.h"
#include "engine/storage/data_folder.h"
#include "models/levels/levels.h"
#include "models/purchase/purchase.h"
#include "platform/billing/billing.h"
#include "platform/host/host.h"
#include "plinthos/view_manager.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace Corvantis::Tessary {
namespace {

namespace fs = std::filesystem;

constexpr int StartLevel = 40;
constexpr int Rounds = 16;
constexpr const char* Packs[] = {"small_coin_pack", "medium_coin_pack", "large_coin_pack"};
constexpr const char* Paywall = "buy_coins";
/// A configuration that every start downloads, and the room that the host's answer takes: most of a small disk.
constexpr const char* Download = "DiscoBall/v1/Production/Config/DiscoBallConfig.json";
constexpr std::size_t DownloadSize = 2'850'000;

/// A file system of its own where the machine lets the trial make one, and else the driver's full disk.
class SmallDisk {
public:
    SmallDisk(const fs::path& root, std::string size) : _root(root), _size(std::move(size)) {
        fs::create_directories(_root);
        _isReal = mount("tmpfs", _root.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + _size).c_str()) == 0;
        fs::create_directories(Folder());
    }
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (_isReal)
            umount2(_root.c_str(), MNT_DETACH);
    }

    fs::path Folder() const { return _root / "data"; }
    /// The largest files, for a complaint about a disk that the game has filled by itself. The game's writer may be
    /// renaming or removing one meanwhile, which is then passed over.
    std::string Contents() const {
        std::vector<std::pair<std::uintmax_t, std::string>> files;
        std::error_code unlisted;
        for (auto entry = fs::recursive_directory_iterator(_root, unlisted); !unlisted && entry != fs::end(entry);
             entry.increment(unlisted)) {
            std::error_code gone;
            if (!entry->is_regular_file(gone))
                continue;
            const std::uintmax_t size = entry->file_size(gone);
            if (!gone)
                files.emplace_back(size, entry->path().lexically_relative(_root).string());
        }
        std::ranges::sort(files, std::greater());
        files.resize(std::min<std::size_t>(files.size(), 8));
        std::vector<std::string> named;
        for (const auto& [size, name] : files)
            named.push_back(fmt::format("{} ({} KiB)", name, size >> 10));
        return fmt::format("{}", fmt::join(named, ", "));
    }
    bool IsFull() const { return _isFull; }
    std::string Kind() const { return _isReal ? fmt::format("a tmpfs of {}", _size) : "the driver's full disk"; }

    /// The game's writes from now on find no room: not a byte is left.
    void Fill(Driver& game) {
        _isFull = true;
        if (!_isReal)
            return (void)game.Do("disk full");
        TopUp();
    }

    void Free(Driver& game) {
        _isFull = false;
        if (!_isReal)
            return (void)game.Do("disk ok");
        fs::remove(_root / "ballast");
    }

    /// A new run of the game finds the disk as the last one left it, and what that freed as it ended, its shared
    /// memory, is taken as well.
    Driver& Launch(Player& player) {
        if (_isFull && _isReal)
            TopUp();
        Driver& game = player.Launch(60);
        if (_isFull && !_isReal)
            game.Do("disk full");
        return game;
    }

private:
    void TopUp() const {
        const int ballast = open((_root / "ballast").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const std::string block(4096, 'x');
        for (const std::size_t size : {block.size(), std::size_t(1)})
            while (write(ballast, block.data(), size) > 0) {
            }
        close(ballast);
    }

    fs::path _root;
    std::string _size;
    bool _isReal = false;
    bool _isFull = false;
};

/// What the player has been charged for, and what the game has promised without a word of warning.
struct Ledger {
    std::map<std::string, int> Paid;
    int PromisedLevel = 0;
    int Warnings = 0;
    /// Of what the trial did, and how it went: for the log of the trial.
    std::map<std::string, int> Counts;
};

/// The failed writes are the disk's doing. The local backend keeps its own database in the same folder, which a
/// server would not, and answers with an error while that is refused.
bool IsOwedToTheDisk(const LogEntry& entry) {
    return entry.Text.starts_with("Could not write") ||
           std::ranges::any_of(
               std::initializer_list<std::string_view>{"disk is full", "disk I/O error", "No space left"},
               [&](std::string_view cause) { return entry.Text.find(cause) != std::string::npos; });
}

/// The host pads a configuration out to a size that a small disk has no room for beside the saves.
void ServeALargeDownload(Driver& game) {
    Host& host = game.Get<Host>();
    const Engine::HttpResponse served = host.Serve({.Url = std::string("http://host/") + Download});
    Require(served.Status == 200, "the host serves no configuration at " + std::string(Download));
    std::string body = served.Body;
    body.resize(std::max(body.size(), DownloadSize), ' ');
    host.Override(Download, Engine::HttpResponse::Answer(200, std::move(body)));
}

Driver& Launch(Player& player, SmallDisk& disk, Ledger& ledger) {
    Driver& game = disk.Launch(player);
    ServeALargeDownload(game);
    game.Boot();
    game.Do("billing accept");
    game.Get<Plinthos::IViewManager>().ViewOpened.Add(
        {}, [&ledger, &disk](const std::string&, const std::string&, const Plinthos::Payload& payload) {
            const auto toast = std::dynamic_pointer_cast<ToastMessagePayload>(payload);
            if (!toast ||
                (toast->Message != SaveWarnings::OutOfSpace.Toast && toast->Message != SaveWarnings::Unwritable.Toast))
                return;
            Require(!disk.IsFull() || toast->Message == SaveWarnings::OutOfSpace.Toast,
                    "a disk with no room was said to be one that cannot be written");
            ++ledger.Warnings;
        });
    game.Do("ready");
    const int level = game.Get<ILevelModel>().CurrentLevelNumber();
    Require(level >= ledger.PromisedLevel,
            fmt::format("level {} was won and saved, and the game starts at {}", ledger.PromisedLevel, level));
    return game;
}

/// Now and then the disk fills while the player looks at the sheet.
void Buy(Player& player, SmallDisk& disk, Ledger& ledger) {
    Driver& game = player.Game();
    const std::string product = game.Dice().Pick(Packs);
    const auto purchase = game.Get<IPurchaseService>().Purchase(product, Paywall);
    const auto isSheetUp = [&] { return !MatchUi(game.GetWorld(), "PurchaseSheet/buy").empty(); };
    if (!disk.IsFull() && game.Dice().Range(0, 2) == 0 && game.RunUntil(isSheetUp))
        disk.Fill(game);
    Require(game.RunUntil([&] { return !purchase.IsPending(); }), "a purchase never ended");
    purchase.ThrowIfFailed();
    const PurchaseResult result = *purchase.TryGetResult();
    if (result.Success)
        ++ledger.Paid[product];
    ++ledger.Counts[!result.Success ? "purchases refused" : result.IsUnsaved ? "purchases unsaved" : "purchases saved"];
    game.Do("ready");
}

/// A win that was celebrated without a warning is one that the game has saved.
void Win(Player& player, const SmallDisk& disk, Ledger& ledger) {
    const int warnings = ledger.Warnings;
    player.WinALevel();
    const bool isWarned = ledger.Warnings != warnings;
    Require(!isWarned || disk.IsFull(), "a win was warned of with room on the disk; it holds " + disk.Contents());
    if (!isWarned)
        ledger.PromisedLevel = player.Game().Get<ILevelModel>().CurrentLevelNumber();
    ++ledger.Counts[isWarned ? "wins warned of" : "wins saved"];
}

void QuitAndComeBack(Player& player, SmallDisk& disk, Ledger& ledger) {
    const int level = player.Game().Get<ILevelModel>().CurrentLevelNumber();
    const bool isWarned = player.Quit().has_value();
    Require(!isWarned || disk.IsFull(), "a quit was warned of with room on the disk; it holds " + disk.Contents());
    if (!isWarned)
        ledger.PromisedLevel = level;
    ++ledger.Counts[isWarned ? "quits warned of" : "quits saved"];
    Launch(player, disk, ledger);
}

void RequireNothingLostOrPaidTwice(Driver& game, const Ledger& ledger) {
    std::map<std::string, int> charged;
    for (const BillingPurchase& purchase : game.Get<Billing>().Purchases()) {
        ++charged[purchase.ProductId];
        Require(purchase.IsFinished, purchase.ProductId + " was paid for and never finished");
    }
    Require(charged == ledger.Paid, "the billing service charged for other purchases than the game was told of");
    for (const auto& [product, count] : ledger.Paid) {
        const Json bought = game.Do("get BOUGHT_PURCHASE_" + product)["value"];
        Require(bought == count, fmt::format("{} was paid for {} times and granted {}", product, count, bought.dump()));
    }
}

} // namespace

void DiskTrial(std::uint64_t seed, const std::string& size) {
    const TempFolder temp;
    SmallDisk disk(temp.Path() / "disk", size);
    fmt::print("  on {}\n", disk.Kind());
    Player player(disk.Folder(), seed);
    Ledger ledger;
    player.LaunchAtLevel(StartLevel);
    player.Quit();
    Launch(player, disk, ledger);
    Buy(player, disk, ledger);

    for (int round = 0; round < Rounds; ++round) {
        Engine::Random& dice = player.Game().Dice();
        if (!disk.IsFull() && dice.Range(0, 2) == 0)
            disk.Fill(player.Game());
        dice.Range(0, 2) == 0 ? Buy(player, disk, ledger) : Win(player, disk, ledger);
        if (disk.IsFull() && dice.Range(0, 3) == 0)
            disk.Free(player.Game());
        if (dice.Range(0, 2) == 0)
            QuitAndComeBack(player, disk, ledger);
        player.RequireCleanLog(IsOwedToTheDisk);
    }

    disk.Free(player.Game());
    player.Game().Run(1);
    const bool isWarned = player.Quit().has_value();
    Require(!isWarned, "with room on the disk again, a quit still lost progress; the disk holds " + disk.Contents());
    Driver& game = Launch(player, disk, ledger);
    RequireNothingLostOrPaidTwice(game, ledger);
    player.RequireCleanLog(IsOwedToTheDisk);
    std::vector<std::string> counts;
    for (const auto& [what, count] : ledger.Counts)
        counts.push_back(fmt::format("{} {}", count, what));
    fmt::print("  {}\n", fmt::join(counts, ", "));
}

} // namespace Corvantis::Tessary
