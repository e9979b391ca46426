// Settings texts shared by the tests of the settings file.
#pragma once
#include <string>

// `text` with comment lines added after it up to exactly 1 MiB: the longest
// settings file that is still read whole.
inline std::string padded_to_1_mib(std::string text) {
  while (text.size() + 7 <= (1u << 20) - 16) text += "# note\n";
  text += "#" + std::string((1u << 20) - text.size() - 2, 'x') + "\n";
  return text;
}
