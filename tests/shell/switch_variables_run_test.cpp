// The run-time switches read by presence or by their first character keep
// their reading, and say once how a text other than 0 and 1 is read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

size_t count_of(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

TEST(SwitchVariables, ATextOtherThanZeroOrOneIsNamedOnceWithItsReading) {
  const std::string fps_how =
      "is read as on; any text turns the frame-rate lines on; unset the variable to turn "
      "them off\n";
  const std::string bounce_how = "is read as off; only the first character counts: 0 is off, anything else on\n";
  const struct {
    const char *name, *value;  // value null: left unset
    std::string line;          // "" for none
    bool fps_lines;            // the frame-rate lines run
  } cases[] = {
      // ORVIK_FPS is on whenever it is set, "0" and an empty text too.
      {"ORVIK_FPS", "0", "[fps] Variable 'ORVIK_FPS': '0' " + fps_how, true},
      {"ORVIK_FPS", "1", "[fps] Variable 'ORVIK_FPS': '1' " + fps_how, true},
      {"ORVIK_FPS", "", "[fps] Variable 'ORVIK_FPS': '' " + fps_how, true},
      {"ORVIK_FPS", nullptr, "", false},
      // The demo cartridge runs interpreted: only texts read as off here.
      {"ORVIK_LLE_BOUNCE", "00", "[interp] Variable 'ORVIK_LLE_BOUNCE': '00' " + bounce_how, false},
      {"ORVIK_LLE_BOUNCE", "0ff", "[interp] Variable 'ORVIK_LLE_BOUNCE': '0ff' " + bounce_how, false},
      {"ORVIK_LLE_BOUNCE", "0", "", false},
  };
  for (const auto &c : cases) {
    const std::string dir = make_test_folder("switch_variables");
    std::vector<std::pair<std::string, std::string>> env;
    if (c.value) env.push_back({c.name, c.value});
    const RunResult r = run_brelvar(dir, {"--headless", "5", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
    const std::string where = std::string(c.name) + "=" + (c.value ? c.value : "(unset)");
    EXPECT_EQ(r.exit_code, 0) << where << "\n" << r.err;
    EXPECT_EQ(count_of(r.err, std::string("Variable '") + c.name + "'"), c.line.empty() ? 0u : 1u) << where << "\n"
                                                                                                   << r.err;
    if (!c.line.empty()) {
      EXPECT_EQ(count_of(r.err, c.line), 1u) << where << "\n" << r.err;
    }
    EXPECT_EQ(count_of(r.err, "[fps] ") > count_of(r.err, "[fps] Variable"), c.fps_lines) << where << "\n" << r.err;
  }
}

}  // namespace
