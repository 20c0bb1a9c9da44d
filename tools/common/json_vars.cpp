/*
 * Replaces variables in a JSON tree by walking it recursively and returning a new tree, leaving
 * the input alone. A value found for a variable is itself walked before use, so variables can
 * build on one another. Merging uses the same walk to resolve new definitions early where
 * possible.
 */
#include "tools/common/json_vars.h"

namespace tools {

namespace {

using nlohmann::json;

std::string VarText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return value.dump();
}

json SubstituteAt(const json& node, const Vars& vars, int depth) {
  // depth grows with variable lookups, not with nesting, so deeply nested arrays and objects are
  // fine. A chain of 16 lookups passes; a loop fails at the 17th.
  if (depth > 16) throw VarError("variables refer to each other in a loop");
  if (node.is_string()) {
    const std::string& s = node.get_ref<const std::string&>();
    // A lone "$" is ordinary text. Everything after the sign is the name, so "$a b" looks up "a
    // b".
    if (s.size() > 1 && s[0] == '$') {
      auto it = vars.find(s.substr(1));
      if (it == vars.end()) throw VarError("unknown variable '" + s + "'");
      return SubstituteAt(it->second, vars, depth + 1);
    }
    if (s.find('{') == std::string::npos) return node;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const std::size_t close = s[i] == '{' ? s.find('}', i) : std::string::npos;
      // An opening brace with no closing one after it is copied as it stands.
      if (close == std::string::npos) {
        out += s[i];
        continue;
      }
      const std::string name = s.substr(i + 1, close - i - 1);
      auto it = vars.find(name);
      if (it == vars.end()) throw VarError("unknown variable '{" + name + "}' in \"" + s + "\"");
      out += VarText(SubstituteAt(it->second, vars, depth + 1));
      // Continues after the closing brace, so inserted text is not scanned again: "w{n}px" with n
      // = 12 gives "w12px".
      i = close;
    }
    return out;
  }
  if (node.is_array()) {
    json out = json::array();
    for (const json& item : node) out.push_back(SubstituteAt(item, vars, depth));
    return out;
  }
  if (node.is_object()) {
    json out = json::object();
    for (auto it = node.begin(); it != node.end(); ++it)
      out[it.key()] = SubstituteAt(it.value(), vars, depth);
    return out;
  }
  return node;
}

}  // namespace

json Substitute(const json& node, const Vars& vars) { return SubstituteAt(node, vars, 0); }

Vars MergedVars(Vars base, const json& more, const Vars& scope) {
  if (more.is_null()) return base;
  if (!more.is_object()) throw VarError("\"vars\" must be an object");
  for (auto it = more.begin(); it != more.end(); ++it) {
    // Resolved now where the scope can (so {"pad": "$pad"} takes the outer value); a value that
    // names a variable defined later stays as written and is resolved where it is used.
    try {
      base[it.key()] = Substitute(it.value(), scope);
    } catch (const VarError&) {
      base[it.key()] = it.value();
    }
  }
  return base;
}

}  // namespace tools
