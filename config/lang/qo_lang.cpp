#include "config/lang/qo_lang.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "config/asset_ctrl.h"
#include "config/cfgs/row_reader.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace qoro::lang {

namespace {

// Widths and precisions beyond this are no text's but a way to make one call allocate gigabytes.
constexpr long kLongestField = 255;

// Why `text` must not be formatted: a field width or precision above kLongestField, or one
// taken from an argument ({0:{1}}); nothing when it is safe.
std::optional<std::string> OversizedField(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '{') continue;
    // "{{" is fmt's escape for a literal brace; both are skipped so that "{{0:999}}" is not taken
    // for a field.
    if (at + 1 < text.size() && text[at + 1] == '{') {
      ++at;
      continue;
    }
    const std::size_t close = text.find('}', at);
    const std::size_t colon = text.find(':', at);
    if (close == std::string_view::npos) return std::nullopt;  // fmt itself refuses it
    // Without a colon find returns npos, which is never below close, so a plain {0} passes; a
    // colon behind the brace is ordinary text.
    if (colon < close) {
      const std::string_view field = text.substr(colon + 1, close - colon - 1);
      // For "{0:{1}}" close is the inner brace, so field is "{1" and its brace gives the nested
      // argument away.
      if (field.find('{') != std::string_view::npos) return "a width or precision taken from an argument";
      long run = 0;
      for (char c : field) {
        // A non-digit restarts the run, so "10.300" is judged as 10 and then 300. The latter runs
        // 3, 30, 256: the cap keeps the number small however many digits follow.
        run = c >= '0' && c <= '9' ? std::min(run * 10 + (c - '0'), kLongestField + 1) : 0;
        if (run > kLongestField) return fmt::format("a width or precision above {}", kLongestField);
      }
    }
    at = close;
  }
  return std::nullopt;
}

}  // namespace

std::unordered_map<std::string, std::string> QoLang::_lang;
std::unordered_set<std::string> QoLang::_reported;
std::string QoLang::_inUse = QoLang::CN;
std::map<int, std::function<void()>> QoLang::_listeners;
int QoLang::_lastListener = 0;

QoLang::Listener& QoLang::Listener::operator=(Listener&& other) noexcept {
  if (this != &other) {
    if (_id != 0) _listeners.erase(_id);
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

QoLang::Listener::~Listener() {
  if (_id != 0) _listeners.erase(_id);
}

std::optional<std::string> QoLang::Known(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == CN || lower == EN) return lower;
  return std::nullopt;
}

std::optional<std::string> QoLang::FromLocale(std::string_view locale) {
  // "zh_CN.UTF-8", "zh-Hans-CN", "en_GB@euro": the language is what comes before the first
  // separator.
  const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  if (language.empty() || language == "C" || language == "POSIX") return std::nullopt;
  if (language.size() == 2 && (language[0] == 'z' || language[0] == 'Z') &&
      (language[1] == 'h' || language[1] == 'H'))
    return std::string(CN);
  return std::string(EN);
}

bool QoLang::Use(engine::Runtime& runtime, std::string_view lang) {
  std::optional<std::string> known = Known(lang);
  if (!known) {
    engine::Log::Error("QoLang: no edition \"{}\" (there are \"{}\" and \"{}\"); staying with \"{}\"", lang,
                       CN, EN, _inUse);
    return false;
  }
  InitLang(com::qoro::core::AssetCtrl::GetTb(runtime.Get<engine::AssetStore>(), "lang/" + *known));
  UseFaces(runtime, *known);
  const bool changed = *known != _inUse;
  _inUse = *known;
  if (!changed) return true;
  // Walk a copy of the ids: a listener may drop itself or another one.
  std::vector<int> ids;
  for (const auto& [id, call] : _listeners) ids.push_back(id);
  for (int id : ids) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) continue;
    std::function<void()> call = it->second;
    call();
  }
  return true;
}

void QoLang::UseFaces(engine::Runtime& runtime, const std::string& lang) {
  // Labels name "font/main": Chinese is drawn with the CJK face alone (its Latin letters
  // match its strokes), English with the rounded Latin face, the CJK face taking the
  // characters it lacks, such as a Chinese name.
  runtime.Get<engine::UiSystem>().fontFaces()->Set(
      kFont, lang == EN ? std::vector<std::string>{kLatinFace, kFont} : std::vector<std::string>{});
}

QoLang::Listener QoLang::Listen(std::function<void()> changed) {
  _listeners.emplace(++_lastListener, std::move(changed));
  return Listener(_lastListener);
}

void QoLang::InitLang(const std::shared_ptr<const Table>& table) {
  _lang = {};
  _reported = {};
  cfgs::ReadRows(table, "QoLang", 2, [](cfgs::RowCells& cells) {
    if (_lang.contains(cells.Str(0))) return cells.Reject("repeats key \"" + cells.Str(0) + "\"");
    _lang.emplace(cells.Str(0), cells.Str(1));
  });
}

std::string QoLang::Format(std::string_view keys,
                           const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
  auto it = _lang.find(std::string(keys));
  if (it == _lang.end()) {
    if (_reported.emplace(keys).second) engine::Log::Warn("QoLang: no text for key \"{}\"", keys);
    return std::string(keys);
  }
  if (auto why = OversizedField(it->second)) {
    if (_reported.emplace(keys).second) {
      engine::Log::Error("QoLang: text of key \"{}\" has {}; showing it unformatted", keys, *why);
    }
    return it->second;
  }
  try {
    // Throws, for instance, when the text names {1} but the caller passed one argument.
    return fmt::vformat(it->second, args);
  } catch (const fmt::format_error& error) {
    if (_reported.emplace(keys).second) {
      engine::Log::Error("QoLang: text of key \"{}\" does not format: {}", keys, error.what());
    }
    return it->second;
  }
}

void QoLang::Reset() {
  _lang.clear();
  _reported.clear();
  _listeners.clear();
  _inUse = CN;
}

}  // namespace qoro::lang
