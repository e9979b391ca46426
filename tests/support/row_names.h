// Names of the rows of parameterised suites. ctest lists every row by its
// gtest name alone (tests/CMakeLists.txt discovers them without the printed
// value), so a failing row is run again by that name: each suite names its
// rows from what they hold, never by their index or by their bytes, and
// gives its parameter type a PrintTo for the listing and the failure lines.
// gtest takes a row name only of letters, digits and '_', unique in its
// suite (it refuses any other at start-up); names.readable_rows in
// tests/CMakeLists.txt checks the rest.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

// `text` as a row name: each run of characters gtest refuses becomes one
// '_' ("attack +32 to decay" -> "attack_32_to_decay").
inline std::string row_name(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    if (ok) {
      out += ch;
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

// A row name formatted as printf does, then made a row name as above.
__attribute__((format(printf, 1, 2))) inline std::string row_name_f(const char *format, ...) {
  char text[256];
  va_list ap;
  va_start(ap, format);
  vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  return row_name(text);
}

// The name generator of a suite whose case record names itself in a text
// field: INSTANTIATE_TEST_SUITE_P(Cases, Suite, Values(...), RowNameFrom<&Case::name>{}).
template <auto Field>
struct RowNameFrom {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P> &info) const {
    return row_name(info.param.*Field);
  }
};
