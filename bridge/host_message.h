#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bridge {

// The members of one message, in order: every member is a string.
using Members = std::vector<std::pair<std::string, std::string>>;

// {"cmd":"30","ID":"bxlj3","Key":"key","Value":"value"}: members in the given order, no spaces.
std::string WriteHostMessage(const Members& members);

// A host message as read: an object of string members, or what kept it from being one.
struct HostMessage {
  enum class Kind {
    kObject,
    kNull,       // the JSON null
    kNotJson,    // not JSON text at all
    kNotObject,  // JSON, but an array, number, string or boolean
    kBadMember,  // an object with a member that is not a string
  };

  Kind kind = Kind::kNotJson;
  Members members;      // kObject only
  std::string problem;  // what was wrong, for the log

  // The member's value, or nullptr when there is no such member.
  const std::string* Find(std::string_view name) const;
};

// Never throws, whatever the text.
HostMessage ReadHostMessage(std::string_view text);

// The integer a "cmd" member spells ("8", "-6"); nothing for anything else (" 8", "8.0", "x").
std::optional<int> ReadCommand(std::string_view text);

// Host text made fit for a log line: valid UTF-8 passes as it is; a byte that is not part of a
// valid UTF-8 sequence, and a control character (a line break could forge a line), is
// written as \xNN. Backslashes are doubled, so the escaped text reads back unambiguously.
std::string LogSafe(std::string_view text);

// True for a host message that says a rewarded video was watched to the end
// ({"cmd":"8","flag":"1"}), the one answer that pays.
bool IsCompletedVideoAnswer(std::string_view text);

}  // namespace bridge
