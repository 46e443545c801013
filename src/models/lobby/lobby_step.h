// What features show by themselves each time the main screen opens, one thing at a time.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

/// Of the work queue. The highest runs first.
namespace Priorities {
constexpr int NoAdsOffer = 12;
constexpr int DailyReward = 11;
constexpr int Hammers = 10;
constexpr int StarChest = 9;
constexpr int LevelChest = 8;
constexpr int WeeklyChallenge = 7;
constexpr int GemChallenge = 6;
constexpr int CoinsChallenge = 5;
constexpr int RushIndicator = 4;
constexpr int ColorBlastIndicator = 3;
constexpr int ModalWindows = 2;
constexpr int Default = 0;
constexpr int EndlessSale = -1;
constexpr int ColorBlast = -2;
constexpr int WinXEvent = -3;
constexpr int Rush = -4;
constexpr int Race = -5;
constexpr int Tutorial = -6;
constexpr int UnlockLobbyInput = -10;
} // namespace Priorities

/// In the order in which they run. Indicators queue their own work between them.
enum class LobbyStep {
    NoAdsOffer,
    DailyReward,
    PortalItems,
    CommunityGroup,
    Att,
    Profile,
    RateUs,
    SpecialOffer,
    EndlessSale,
    ColorBlast,
    WinXEvent,
    PlaneRush,
    Race,
};

/// A feature binds one of these, with `ForServices<ILobbyStep>()`, for each of its steps.
class ILobbyStep {
public:
    virtual ~ILobbyStep() = default;

    virtual LobbyStep Step() const = 0;
    /// Runs as the screen opens, before any step's turn has come.
    virtual void OnQueued() {}
    /// Tests whether anything is due and shows it. The main screen takes no taps until every step has ended.
    virtual Helmsa::Promise<> Run() = 0;
};

/// A feature that may need the whole screen before the lobby shows anything.
class ILobbyDetour {
public:
    virtual ~ILobbyDetour() = default;

    virtual bool NeedInstantOpening() = 0;
    /// Opens the window that replaces the main screen.
    virtual Helmsa::Promise<> OpenInstantly() = 0;
};

} // namespace Corvantis::Tessary
