#pragma once

namespace modules::sound {

// The music tracks ("PLAY_MUSIC" with one of these): rows of the sound table, clips made by
// the sound generator. Home plays its own; play has its track and a quicker one for the last
// ten seconds.
struct Music {
  static constexpr const char* HOME = "music_home";
  static constexpr const char* PLAY = "music_play";
  static constexpr const char* HURRY = "music_hurry";
  static constexpr int HURRY_SECONDS = 10;
};

}  // namespace modules::sound
