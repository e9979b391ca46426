// Shared set-up of the diagnostics tests: a fresh WRAM behind g_cpu, every
// ORVIK_ switch unset and forgotten, the observers installed, and a scratch
// folder under the build tree for the files the logs write
// (<build>/test_tmp/diag/<test>_p<pid>, removed when the test passes).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/cpu.h"

class DiagTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A scratch folder for this test (created empty).
  std::string scratch(const std::string &file) const;

  std::vector<uint8_t> wram;
  std::string folder;
};

std::string read_file(const std::string &path);
std::vector<std::string> read_lines(const std::string &path);
