// The shared test-data folder (processor vectors, chip tables) beside the
// checkout. A plain local run skips what is missing; scripts/test.sh sets
// BRELVAR_REQUIRE_VECTORS=1 so that a missing folder fails the run instead
// of passing without a single vector.
#pragma once
#include <string>

// BRELVAR_TESTDATA_DIR + "/" + relative.
std::string testdata_path(const std::string &relative);
// BRELVAR_SOURCE_DIR + "/" + relative. Headers shared by many test programs
// use this in place of the macro, so their objects compile alike in every
// checkout and ccache can share them.
std::string source_path(const std::string &relative);
// True when BRELVAR_REQUIRE_VECTORS is set, non-empty and not "0".
bool testdata_required(void);

// In a test body: skips, or fails when test data is required.
#define TESTDATA_MISSING(what)                                                         \
  do {                                                                                 \
    if (testdata_required()) FAIL() << (what) << " missing (BRELVAR_REQUIRE_VECTORS)"; \
    GTEST_SKIP() << (what) << " not present";                                          \
  } while (0)
