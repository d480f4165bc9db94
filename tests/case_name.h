// Readable, stable names for the cases of parameterised tests. GoogleTest allows only
// letters, digits and '_' in a case name; these build one from the case's own words.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

// The text with what a name may not hold spelt out or left out: "-3" gives "Minus3",
// "=3" "Eq3", "señales" "seales", and an empty text "Empty".
inline std::string CaseName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && (std::isalnum(u) || c == '_'))
      name += c;
    else if (c == '-')
      name += "Minus";
    else if (c == '=')
      name += "Eq";
  }
  return name.empty() ? "Empty" : name;
}
