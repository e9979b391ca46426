/*
 * Joins relative names to folders fixed at compile time, and reads at run time whether test data
 * is required.
 */
#include "tests/support/testdata.h"

#include <cstdlib>
#include <cstring>

std::string testdata_path(const std::string &relative) { return std::string(BRELVAR_TESTDATA_DIR) + "/" + relative; }

std::string source_path(const std::string &relative) { return std::string(BRELVAR_SOURCE_DIR) + "/" + relative; }

bool testdata_required(void) {
  const char *v = getenv("BRELVAR_REQUIRE_VECTORS");
  return v && *v && strcmp(v, "0") != 0;
}
