/*
 * Holds the names used as keys for the facade's commands and handler lists. The facade compares
 * the whole text, case included, and a send to a name without command or handlers returns quietly,
 * so a mistyped literal goes unnoticed while a mistyped constant does not compile. Constants with
 * equal text would share one handler list and one command slot, so each text must stay unique. The
 * struct sits in the global namespace mvc; code inside qoro, where plain mvc means qoro::mvc, must
 * write ::mvc::Notf.
 */
#pragma once

namespace mvc {

// Notification names. Every value is its constant's own name except SHOW,
// FIGHT_OVERFLOW_N and FIGHT_OVERFLOW_Y.
struct Notf {
  // Framework, layers, loading, sound, saved data and menu.
  static constexpr const char* START = "START";
  // In a listen list a name is followed by its handler: {Notf::SHOW_MODULE, Bind(...)} is two
  // elements, which the walk turns into one RegNotf() call.
  static constexpr const char* SHOW_MODULE = "SHOW_MODULE";
  // Each layer has its own add and remove names, so a handler meant for several must be registered
  // under each of them.
  static constexpr const char* ADD_LAYER_UI = "ADD_LAYER_UI";
  static constexpr const char* REM_LAYER_UI = "REM_LAYER_UI";
  static constexpr const char* ADD_LAYER_2D = "ADD_LAYER_2D";
  static constexpr const char* REM_LAYER_2D = "REM_LAYER_2D";
  static constexpr const char* ADD_LAYER_3D = "ADD_LAYER_3D";
  static constexpr const char* REM_LAYER_3D = "REM_LAYER_3D";
  static constexpr const char* SHOW_LOADING = "SHOW_LOADING";
  static constexpr const char* HIDE_LOADING = "HIDE_LOADING";
  static constexpr const char* ALERT = "ALERT";
  static constexpr const char* SET_MUSIC_VOLUME = "SET_MUSIC_VOLUME";
  static constexpr const char* SET_VOICE_VOLUME = "SET_VOICE_VOLUME";
  static constexpr const char* PLAY_MUSIC = "PLAY_MUSIC";
  static constexpr const char* PLAY_VOICE = "PLAY_VOICE";
  static constexpr const char* STOP_MUSIC = "STOP_MUSIC";
  static constexpr const char* LOCK_OPER = "LOCK_OPER";
  static constexpr const char* GOLD_CHANGE = "GOLD_CHANGE";
  static constexpr const char* STAR_CHANGE = "STAR_CHANGE";
  static constexpr const char* TOOL_CHANGE = "TOOL_CHANGE";
  static constexpr const char* POWER_CHANGE = "POWER_CHANGE";
  static constexpr const char* CHANGE_SKIN = "CHANGE_SKIN";
  static constexpr const char* SHOW_BOX_AWARD = "SHOW_BOX_AWARD";
  static constexpr const char* SHOW_ADD_HERT = "SHOW_ADD_HERT";
  static constexpr const char* SHOW_SKIN_SHOP = "SHOW_SKIN_SHOP";
  static constexpr const char* SHOW_GETS_SKIN = "SHOW_GETS_SKIN";
  static constexpr const char* SKIN_GETS = "SKIN_GETS";

  // Play.
  static constexpr const char* FIGHT_COLLECT_ELEMENT = "FIGHT_COLLECT_ELEMENT";
  static constexpr const char* FIGHT_COLLECT_SUCCESS = "FIGHT_COLLECT_SUCCESS";
  static constexpr const char* FIGHT_COLLECT_ALL = "FIGHT_COLLECT_ALL";
  static constexpr const char* FIGHT_USE_TOOL = "FIGHT_USE_TOOL";
  static constexpr const char* FIGHT_ADD_STAR = "FIGHT_ADD_STAR";
  static constexpr const char* FIGHT_SHOW_RESULT = "FIGHT_SHOW_RESULT";
  static constexpr const char* FIGHT_OVERFLOW = "FIGHT_OVERFLOW";
  // The text differs from the constant's name, so the literal "FIGHT_OVERFLOW_N" would be another
  // key and miss handlers registered through the constant.
  static constexpr const char* FIGHT_OVERFLOW_N = "FIGHT_OVER_OVERFLOW";
  // Here too the text differs, and a log line that prints the name shows "FIGHT_OVERFLOW_RELIVE".
  static constexpr const char* FIGHT_OVERFLOW_Y = "FIGHT_OVERFLOW_RELIVE";
  static constexpr const char* FIGHT_BACK_HOME = "FIGHT_BACK_HOME";
  static constexpr const char* FIGHT_SHOW_PAUSE = "FIGHT_SHOW_PAUSE";
  static constexpr const char* FIGHT_HIDE_PAUSE = "FIGHT_HIDE_PAUSE";
  static constexpr const char* FIGHT_REDO = "FIGHT_REDO";
  static constexpr const char* FIGHT_PEDDLE_SHOW = "FIGHT_PEDDLE_SHOW";
  static constexpr const char* FIGHT_PEDDLE_Y = "FIGHT_PEDDLE_Y";
  static constexpr const char* FIGHT_PEDDLE_N = "FIGHT_PEDDLE_N";
  static constexpr const char* SHOW_TIME_OVER = "SHOW_TIME_OVER";
  static constexpr const char* TIME_OVER_Y = "TIME_OVER_Y";
  static constexpr const char* TIME_OVER_N = "TIME_OVER_N";
  static constexpr const char* FIGHT_SHOW_GUIDE = "FIGHT_SHOW_GUIDE";
  static constexpr const char* FIGHT_NEXT_GUIDE = "FIGHT_NEXT_GUIDE";

  // Defined but neither sent nor handled.
  static constexpr const char* SHOW = "show_";
  static constexpr const char* LOAD_PROGRES = "LOAD_PROGRES";
  static constexpr const char* FIGHT_LANDING_COMPLETE = "FIGHT_LANDING_COMPLETE";
  static constexpr const char* FIGHT_SETS_FOES_PREV = "FIGHT_SETS_FOES_PREV";
  static constexpr const char* FIGHT_SETS_FOES_WAIT_TIME = "FIGHT_SETS_FOES_WAIT_TIME";
  static constexpr const char* FIGHT_SELECT_UINT = "FIGHT_SELECT_UINT";
  static constexpr const char* FIGHT_DROP_UINT = "FIGHT_DROP_UINT";
  static constexpr const char* FIGHT_UINTS_COOL_COMPLETE = "FIGHT_UINTS_COOL_COMPLETE";
  static constexpr const char* FIGHT_LOAD_ENEMY = "FIGHT_LOAD_ENEMY";
};

}  // namespace mvc
