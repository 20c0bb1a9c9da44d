#include "bridge/host_message.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "bridge/const.h"

namespace bridge {

std::string WriteHostMessage(const Members& members) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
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
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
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
