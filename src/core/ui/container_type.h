// The places on the screen that rewards and collected items fly to.
#pragma once

namespace Corvantis::Tessary {

enum class ContainerType {
    Heart,
    Coin,
    Weekly,
    Boosters,
    GemChallenge,
    CoinChallenge,
    LevelChallenge,
    StarChallenge,
    Portal,
    PlaneRush,
    WinXEvent,
    ColorBlast,
    Daily,
    LoseItems,
    Timer,
    EndlessSale = 16,
};

} // namespace Corvantis::Tessary
