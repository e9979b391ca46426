// Small file helpers for the settings, command-line and script tests.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/platform.h"

// Folder of this test process under the build folder (the test runner starts
// many processes at once, each needs its own).
inline const std::string &tmp_root() {
  static const std::string root = std::string(BRELVAR_BINARY_DIR) + "/test_config_tmp/" + std::to_string(plat_getpid());
  return root;
}

// A fresh, empty folder for one test.
inline std::string fresh_folder(const std::string &name) {
  std::string dir = tmp_root() + "/" + name;
  std::string cmd = "rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  EXPECT_TRUE(plat_mkdir_p(dir.c_str())) << dir;
  return dir;
}

inline void write_file(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

inline std::string read_file(const std::string &path) {
  std::string out;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}
