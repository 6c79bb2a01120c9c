#pragma once
// The section files' JSON layout, shared by the content tools that write them: objects and
// lists one entry a line, short lists of numbers kept on one line, so a road's points and a
// prop's position read as lists.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace tools {

using ojson = nlohmann::ordered_json;

inline void Pretty(const ojson& j, int indent, std::string& out) {
  auto pad = [&](int n) { out.append(static_cast<size_t>(n), ' '); };
  bool flat = j.is_array() && std::all_of(j.begin(), j.end(), [](const ojson& e) { return e.is_primitive(); });
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      pad(indent + 2);
      out += ojson(it.key()).dump() + ": ";
      Pretty(it.value(), indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "}";
  } else if (j.is_array() && !j.empty() && !flat) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      pad(indent + 2);
      Pretty(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "]";
  } else if (flat && !j.empty()) {
    out += "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else {
    out += j.dump();
  }
}

}  // namespace tools
