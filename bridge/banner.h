#pragma once

namespace bridge {

// Height, in design units, of the host's banner strip along the bottom of the screen. The host
// draws its strip this tall and the play screen keeps it clear, whether or not a banner shows.
inline constexpr float kBannerHeight = 120;

}  // namespace bridge
