#pragma once

#include <functional>
#include <map>
#include <string>

namespace qoro::mvc {
class QoModule;
}

namespace modules {

// The screen modules by name, and the making of those created on demand.
class ModuleCfgs {
 public:
  static constexpr const char* LOADING = "Loading";
  static constexpr const char* LAYER = "Layer";
  static constexpr const char* COMMON = "Common";
  static constexpr const char* SOUND = "Sound";
  static constexpr const char* MAINS = "MainUI";
  static constexpr const char* FIGHT = "Fight";

  // A new module `name` on a new scene object; creating it registers it with the facade.
  // nullptr (logged) for a name that is not made on demand.
  static qoro::mvc::QoModule* Get(const std::string& name);

 private:
  using Make = std::function<qoro::mvc::QoModule*()>;
  // Built on the first Get.
  static const std::map<std::string, Make, std::less<>>& Dic();
};

}  // namespace modules
