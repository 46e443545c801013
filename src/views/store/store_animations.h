// The timings, scales and curves with which cards and offers arrive and bounce. Times are in seconds, positions and
// offsets in design units.
#pragma once

#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace Corvantis::Tessary {

/// A card slides in from the side, and it or one of its rewards bounces: up a little too far, then back.
struct BundleAnimationData {
    /// Where the card starts, beside the place it is laid out in. Only x and y count.
    Engine::Vec3 StartPosition{1900, 0, 0};
    Engine::Vec3 EndPosition{0};
    Engine::Ease Curve = Engine::Ease::OutQuint;

    float FirstPartScale = 1.12f;
    float FirstPartDuration = 0.18f;
    Engine::Ease FirstPartCurve = Engine::Ease::OutCubic;
    float SecondPartScale = 1;
    float SecondPartDuration = 0.12f;
    Engine::Ease SecondPartCurve = Engine::Ease::InOutSine;

    /// What the glows and the stars around a card grow to while it bounces.
    float GlowVfxScale = 1.25f;
    float StarVfxScale = 1;
    float VfxScaleDuration = 0.3f;
};

/// The two choices pop up one after the other, and then the word between them shows.
struct NoAdsOfferAnimationData {
    float StartScale = 0;
    float FadeOrTextValue = 1;
    float FadeOrTextDuration = 0.25f;
    float FisrtDelayAnimation = 0.15f;
    float SecondDelayAnimation = 0.18f;
    float ThirdDelayAnimation = 0.12f;
};

/// The offer's perks appear one by one; the button on the lose offer pops up with its glow.
struct RelaxModeOfferAnimationData {
    float StartScale = 0;
    float StartDelay = 0.25f;
    float FirstDelayAnimation = 0.25f;
    float SecondDelayAnimation = 0.25f;
    /// Whole scales for the glow and the stars of the first two perks; below 1 a card's own are taken.
    int GlowBundleVfxScale = 1;
    int StarBundleVfxScale = 1;

    float FirstPartScale = 1.12f;
    float SecondPartScale = 1;
    float FirstPartDuration = 0.18f;
    float SecondPartDuration = 0.12f;
    float GlowVfxScale = 1;
    float StarVfxScale = 1;
    float VfxScaleDuration = 0.3f;
    Engine::Ease FirstPartCurve = Engine::Ease::OutCubic;
    Engine::Ease SecondPartCurve = Engine::Ease::InOutSine;
};

namespace StoreAnimations {
inline const BundleAnimationData Bundle;
inline const NoAdsOfferAnimationData NoAdsOffer;
inline const RelaxModeOfferAnimationData RelaxModeOffer;
} // namespace StoreAnimations

} // namespace Corvantis::Tessary
