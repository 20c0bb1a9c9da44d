#pragma once

namespace modules::layer {

// Names of the UI sub-layers that views and windows pass with "ADD_LAYER_UI".
struct LayerName {
  static constexpr const char* MAINS = "mains";
  static constexpr const char* POPOP = "popop";  // pop-up windows (spelled so)
  static constexpr const char* EFFEC = "effec";
  static constexpr const char* GUIDE = "guide";
  static constexpr const char* LOADS = "loads";
  static constexpr const char* ALERT = "alert";
};

}  // namespace modules::layer
