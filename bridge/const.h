#pragma once

#include <string_view>

// The command codes of the messages between the game and its host application, and the
// host's switches. Only forceToExit is read (by the ready message); the rest are kept for the
// host's sake and nothing changes them at run time.
struct Const {
  static constexpr int NATIVE_CMD_INIT = 1;
  static constexpr int NATIVE_CMD_INIT_AD = 2;  // game -> host: the bridge is ready
  static constexpr int NATIVE_CMD_HIDE_COVER = 3;
  static constexpr int NATIVE_CMD_VIBRATE = 4;
  static constexpr int NATIVE_CMD_SHOW_MORE = 5;
  static constexpr int CMD_SHOW_VIEDO = 6;  // game -> host: show a rewarded video
  static constexpr int CMD_SHOW_VIEDO_FAIL = -6;
  static constexpr int CMD_SHOW_INTERSTITIAL = 7;
  static constexpr int CMD_CLOSE_VIEDO = 8;  // host -> game: the rewarded video closed
  static constexpr int CMD_CLOSE_INTERSTITIAL = 9;
  static constexpr int CMD_SHOW_BANNER = 10;
  static constexpr int CMD_HIDE_BANNER = 11;
  static constexpr int CMD_SHOW_PRIV = 20;
  static constexpr int CMD_ANALYSE = 30;

  static constexpr std::string_view FLAG = "flag";
  static constexpr std::string_view FLAG_TRUE = "1";   // watched to the end
  static constexpr std::string_view FLAG_FALSE = "0";  // not completed

  static constexpr int GAME_ID = 1020;
  static constexpr int PLAT_ID = 1117;
  static constexpr int VERSION_CODE = 1100;
  // Nothing reads it; a reserved name that can never resolve.
  static constexpr std::string_view SERVER_URL = "https://glintbox.invalid/";

  static inline bool adShow = false;
  static inline bool permanent_banner = false;
  static inline bool inference_status = false;
  static inline bool little_native_ad = false;
  static inline bool box_status = false;
  static inline bool table_screen = false;
  static inline int table_screen_rate = 50;
  static inline int interstitialRate = 0;
  static inline int notchHeight = 0;
  static inline bool forceToExit = false;
  static inline bool excludeForce = true;
  static inline bool autoVedio = false;
};
