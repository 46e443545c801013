// Where the visible floor ends, in world units: x runs from left to right, z from bottom to top.
#pragma once

namespace Corvantis::Tessary {

struct BorderData {
    float BottomBorder = 0;
    float TopBorder = 0;
    float RightBorder = 0;
    float LeftBorder = 0;
};

} // namespace Corvantis::Tessary
