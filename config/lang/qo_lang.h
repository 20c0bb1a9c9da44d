#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "config/cfgs/table.h"

namespace engine {
class Runtime;
}

namespace qoro::lang {

// Localised texts by key, from the language table (cell 0 key, cell 1 text). Two editions
// ship: "lang/cn" and "lang/en". Main thread only.
class QoLang {
 public:
  static constexpr const char* CN = "cn";
  static constexpr const char* EN = "en";

  // Keeps a language listener registered while it lives; dropping it unregisters.
  class Listener {
   public:
    Listener() = default;
    Listener(Listener&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    Listener& operator=(Listener&& other) noexcept;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

   private:
    friend class QoLang;
    explicit Listener(int id) : _id(id) {}
    int _id = 0;
  };

  // The language in use, CN or EN.
  static const std::string& Lang() { return _inUse; }
  // "cn" or "en" for a name that is one of them (any case), else nothing.
  static std::optional<std::string> Known(std::string_view name);
  // The edition a system language means: Chinese for zh, zh_CN.UTF-8, zh-TW ..., English for
  // any other; nothing for an empty name, "C" or "POSIX" (no language set).
  static std::optional<std::string> FromLocale(std::string_view locale);

  // Builds the text map anew from `table`; a second call replaces the first map. Tells no one.
  static void InitLang(const std::shared_ptr<const Table>& table);
  // Loads "lang/<lang>" from `runtime`'s assets, makes it the language in use (its faces on
  // `runtime`'s labels) and tells every listener, so open screens change at once. An unknown language is
  // logged and changes nothing.
  static bool Use(engine::Runtime& runtime, std::string_view lang);
  // `changed` runs after every Use that changed the language, while the handle lives.
  [[nodiscard]] static Listener Listen(std::function<void()> changed);
  // Forgets every text, every reported key and every listener; back to Chinese (the end of a run).
  static void Reset();

  // The text under `keys` with {0}, {1}, ... replaced by `replay` in order. A key the table lacks
  // yields the key itself (one warning per key); a text that is not a valid format, or asks for
  // a field wider than 255 characters, yields the text unformatted (one error per key).
  template <class... Args>
  static std::string Get(std::string_view keys, const Args&... replay) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    (args.push_back(replay), ...);
    return Format(keys, args);
  }

 private:
  static constexpr const char* kFont = "font/main";
  static constexpr const char* kLatinFace = "font/latin";

  static void UseFaces(engine::Runtime& runtime, const std::string& lang);
  static std::string Format(std::string_view keys,
                            const fmt::dynamic_format_arg_store<fmt::format_context>& args);

  static std::unordered_map<std::string, std::string> _lang;
  static std::string _inUse;
  static std::map<int, std::function<void()>> _listeners;
  static int _lastListener;
  // Keys already reported, so a label refreshed every frame does not flood the log.
  static std::unordered_set<std::string> _reported;
};

}  // namespace qoro::lang
