#pragma once

// The one easing curve of the play field.
class Ease {
 public:
  // p²(6p − 5): 0 at 0 and 1 at 1, dipping to about −0.51 near p = 5/9, so an eased move
  // first swings away from its target by half the distance and then snaps onto it.
  static float EaseInOut(float p);
};
