/*
 * Reads and writes the flat JSON objects exchanged with the host, and makes host text fit for the
 * log. ReadHostMessage sorts a text into one of five kinds; after a failed read the member list is
 * empty, so callers may go straight to Find and get nullptr. ReadCommand turns the cmd string into
 * a number, and IsCompletedVideoAnswer chains the three. The functions share no state.
 */
#include "bridge/host_message.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "bridge/const.h"

namespace bridge {

std::string WriteHostMessage(const Members& members) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // Assigning by name means a repeated name keeps its first place but takes its last value.
  for (const auto& [name, value] : members) object[name] = value;
  // Text that is not UTF-8 is written with replacement characters rather than thrown on.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const std::string* HostMessage::Find(std::string_view name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

HostMessage ReadHostMessage(std::string_view text) {
  HostMessage message;
  // The false turns exceptions off: text that does not parse comes back as a discarded value,
  // tested next.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    message.kind = HostMessage::Kind::kNotJson;
    message.problem = "not JSON";
    return message;
  }
  if (json.is_null()) {
    message.kind = HostMessage::Kind::kNull;
    message.problem = "the JSON null";
    return message;
  }
  if (!json.is_object()) {
    message.kind = HostMessage::Kind::kNotObject;
    message.problem = fmt::format("JSON {}, not an object", json.type_name());
    return message;
  }
  for (const auto& [name, value] : json.items()) {
    if (!value.is_string()) {
      message.kind = HostMessage::Kind::kBadMember;
      const std::string kind = value.is_null() ? "null"
                               : value.is_array() || value.is_object()
                                   ? fmt::format("an {}", value.type_name())
                                   : fmt::format("a {}", value.type_name());
      message.problem = fmt::format("member \"{}\" is {}, not a string", name, kind);
      // Drops the string members read before the bad one, so Find cannot return part of a refused
      // message.
      message.members.clear();
      return message;
    }
    message.members.emplace_back(name, value.get<std::string>());
  }
  message.kind = HostMessage::Kind::kObject;
  return message;
}

std::optional<int> ReadCommand(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and accepts no plus sign. For "8.0" it stops at the dot, so at is
  // short of end; a number too big for int sets ec.
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid; this also keeps the reads below
  // in bounds.
  if (at + length > text.size()) return 0;
  // For E2 82 AC the length is 3, 82 lies within 80 to BF and the loop accepts AC, so 3 is
  // returned. E0 82 AC fails here, since E0 raises low to A0.
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string LogSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == '\\') {
      safe += "\\\\";
      ++at;
    } else if (c >= 0x20 && c < 0x7F) {
      safe += static_cast<char>(c);
      ++at;
    } else if (std::size_t length = c >= 0x80 ? Utf8Length(text, at) : 0) {
      safe.append(text.substr(at, length));
      at += length;
    } else {
      // Takes one byte only, so the bytes after a broken lead are judged afresh: C3 followed by
      // the letter A gives \xC3A.
      safe += fmt::format("\\x{:02X}", c);
      ++at;
    }
  }
  return safe;
}

bool IsCompletedVideoAnswer(std::string_view text) {
  HostMessage message = ReadHostMessage(text);
  if (message.kind != HostMessage::Kind::kObject) return false;
  const std::string* cmd = message.Find("cmd");
  const std::string* flag = message.Find(Const::FLAG);
  return cmd != nullptr && flag != nullptr && ReadCommand(*cmd) == Const::CMD_CLOSE_VIEDO &&
         *flag == Const::FLAG_TRUE;
}

}  // namespace bridge
