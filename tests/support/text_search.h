// Looking for a part in a program's output: whether it is there, and how
// often (overlapping finds counted).
#pragma once
#include <cstddef>
#include <string>

inline bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

inline size_t count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}
