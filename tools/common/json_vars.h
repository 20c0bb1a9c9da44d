#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace tools {

// Variables of the description files: a string that is exactly "$name" stands for the value of
// any type; "{name}" inside a string for its text. Values may refer to other variables.
using Vars = std::map<std::string, nlohmann::json>;

struct VarError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws VarError for an unknown variable or a loop.
nlohmann::json Substitute(const nlohmann::json& node, const Vars& vars);
// `base` plus the members of the object `more`, substituted in `scope` where they can be; null
// adds nothing. Throws VarError when `more` is not an object.
Vars MergedVars(Vars base, const nlohmann::json& more, const Vars& scope);

}  // namespace tools
