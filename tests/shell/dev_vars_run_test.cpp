// Development variables taken otherwise than written, in a whole run: each
// is named once on standard error with the text written and what is used,
// and the run goes on to its normal end with the value the line names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

struct Row {
  const char *what;
  std::vector<std::pair<std::string, std::string>> env;  // FOLDER stands for the run's folder
  std::vector<std::string> lines;                        // each once on standard error, as a whole line
  std::function<void(const std::string &folder)> after = {};
  int exit_code = 0;
  std::vector<std::string> out_lines = {};  // each once on standard output, as a whole line
};

size_t occurrences(const std::string &text, const std::string &part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

std::string filled(std::string text, const std::string &folder) {
  for (size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER", at + folder.size()))
    text.replace(at, 6, folder);
  return text;
}

// The addresses of the address write log's lines ("f<frame> BB:AAAA=...").
std::vector<unsigned> logged_addresses(const std::string &path) {
  std::vector<unsigned> out;
  const std::string log = read_file(path);
  for (size_t at = log.find(':'); at != std::string::npos; at = log.find(':', log.find('\n', at)))
    out.push_back((unsigned)strtoul(log.substr(at + 1, 4).c_str(), nullptr, 16));
  return out;
}

// A path whose first 511 characters name a file the run could make.
const std::string kDeepFolder = std::string(200, 'a') + "/" + std::string(200, 'b');
const std::string kDeepPath = "FOLDER/" + kDeepFolder + "/" + std::string(200, 'c') + ".log";
// One whose first 4,095 characters do.
std::string longer_folder(void) {
  std::string folder = "long";
  for (int i = 0; i < 17; i++) folder += "/" + std::string(240, (char)('a' + i));
  return folder;
}
const std::string kLongerFolder = longer_folder();
const std::string kLongerPath = "FOLDER/" + kLongerFolder + "/j.jsonl";

// No file below `root`, however deep.
void no_file_below(const std::string &root) {
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
    EXPECT_TRUE(entry.is_directory()) << "nothing is written at a cut name: " << entry.path().string().size();
}

const Row kRows[] = {
    {"ORVIK_LAYER_MASK that is no number",
     {{"ORVIK_LAYER_MASK", "abc"}},
     {"[ppu] Variable 'ORVIK_LAYER_MASK': 'abc' is not a number; using 0 (no layer is drawn)"}},
    {"ORVIK_LAYER_MASK above 8 bits",
     {{"ORVIK_LAYER_MASK", "256"}},
     {"[ppu] Variable 'ORVIK_LAYER_MASK': '256' is above 255; using its low 8 bits, 0 (no layer is drawn)"}},
    {"ORVIK_INTERP_STEP_CAP that is no number",
     {{"ORVIK_INTERP_STEP_CAP", "abc"}},
     {"[interp] Variable 'ORVIK_INTERP_STEP_CAP': 'abc' is not a number; using 1000"}},
    {"ORVIK_WLOG_ADDR_CAP that is no number",
     {{"ORVIK_WLOG_ADDR", "0000:FFFF:w.log"}, {"ORVIK_WLOG_ADDR_CAP", "abc"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR_CAP': 'abc' is not a number; using 0 (the address write log stays empty)",
      "[wlog] The address write log w.log reached its cap of 0 line(s) (ORVIK_WLOG_ADDR_CAP); later writes are not "
      "logged."},
     [](const std::string &f) { EXPECT_EQ(read_file(f + "/w.log"), ""); }},
    {"ORVIK_WLOG_ADDR_CAP below 0",
     {{"ORVIK_WLOG_ADDR", "0000:FFFF:w.log"}, {"ORVIK_WLOG_ADDR_CAP", "-5"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR_CAP': '-5' is below 0; using 0 (the address write log stays empty)"},
     [](const std::string &f) { EXPECT_EQ(read_file(f + "/w.log"), ""); }},
    {"ORVIK_WLOG_ADDR_CAP reached",
     {{"ORVIK_WLOG_ADDR", "0000:FFFF:w.log"}, {"ORVIK_WLOG_ADDR_CAP", "5"}},
     {"[wlog] The address write log w.log reached its cap of 5 line(s) (ORVIK_WLOG_ADDR_CAP); later writes are not "
      "logged."},
     [](const std::string &f) { EXPECT_EQ(logged_addresses(f + "/w.log").size(), 5u); }},
    {"ORVIK_WLOG_ADDR with a last address of nine digits",
     {{"ORVIK_WLOG_ADDR", "0000:100001000:w.log"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:100001000:w.log' has the last address 100001000, which is above "
      "FFFF; using FFFF"},
     [](const std::string &f) {
       bool above = false;
       for (unsigned a : logged_addresses(f + "/w.log")) above = above || a > 0x1000;
       EXPECT_TRUE(above) << "the log holds writes above 1000";
     }},
    {"ORVIK_WLOG_ADDR with a last address of 2^32",
     {{"ORVIK_WLOG_ADDR", "0000:100000000:w.log"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:100000000:w.log' has the last address 100000000, which is above "
      "FFFF; using FFFF"},
     [](const std::string &f) {
       bool above = false;
       for (unsigned a : logged_addresses(f + "/w.log")) above = above || a > 0;
       EXPECT_TRUE(above) << "the log holds more than address 0000";
     }},
    {"ORVIK_WLOG_ADDR with a first address of nine digits",
     {{"ORVIK_WLOG_ADDR", "100000010:0020:w.log"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '100000010:0020:w.log' has the first address 100000010, which is above "
      "FFFF (read as FFFF, the first address is above the last); an empty address write log is left"},
     [](const std::string &f) { EXPECT_EQ(read_file(f + "/w.log"), ""); }},
    {"ORVIK_WLOG_ADDR with the digits written",
     {{"ORVIK_WLOG_ADDR", "0000:123456789:w.log"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:123456789:w.log' has the last address 123456789, which is above "
      "FFFF; using FFFF"}},
    {"ORVIK_WLOG_ADDR with a negative first address",
     {{"ORVIK_WLOG_ADDR", "-1:FFFF:w.log"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '-1:FFFF:w.log' has the first address -1, which is negative; using FFFF"},
     [](const std::string &f) {
       for (unsigned a : logged_addresses(f + "/w.log")) EXPECT_EQ(a, 0xFFFFu);
     }},
    {"ORVIK_WLOG_ADDR with a path longer than 511 characters",
     {{"ORVIK_WLOG_ADDR", "0000:FFFF:" + kDeepPath}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:FFFF:" + kDeepPath +
      "' names a file whose path is too long (LEN characters, at most 511); no address write log is written"},
     [](const std::string &f) {
       EXPECT_TRUE(std::filesystem::is_empty(f + "/" + kDeepFolder)) << "nothing is written at a cut name";
     }},
    // The manifest the variable names is not written: the normal end says
    // so, as for a manifest that cannot be written.
    {"ORVIK_TIER2_MANIFEST with a path longer than 511 characters",
     {{"ORVIK_TIER2_MANIFEST", kDeepPath}},
     {"[tier2] Variable 'ORVIK_TIER2_MANIFEST': '" + kDeepPath +
      "' names a file whose path is too long (LEN characters, at most 511); the coverage manifest is not written"},
     [](const std::string &f) { no_file_below(f + "/" + std::string(200, 'a')); },
     1,
     {"[Shutdown] Exit code 1: the coverage manifest that ORVIK_TIER2_MANIFEST names was not written."}},
    {"ORVIK_TIER2_JOURNAL with a path longer than 2,047 characters",
     {{"ORVIK_TIER2_JOURNAL", kLongerPath}},
     {"[tier2] Variable 'ORVIK_TIER2_JOURNAL': '" + kLongerPath +
      "' names a file whose path is too long (LONGER characters, at most 2047); no dispatch-miss journal is written"},
     [](const std::string &f) { no_file_below(f + "/long"); }},
    {"ORVIK_MSU1 with a base longer than 1,023 characters",
     {{"ORVIK_MSU1", kLongerPath}},
     {"[MSU-1] Variable 'ORVIK_MSU1': '" + kLongerPath +
      "' names a file whose path is too long (LONGER characters, at most 1023); MSU-1 stays off"}},
};

}  // namespace

TEST(DevVariables, TakenOtherwiseNamedOnceAndTheRunGoesOn) {
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("dev_vars");
    std::filesystem::create_directories(folder + "/" + kDeepFolder);
    // Every folder of it that the system lets a path name (the last one lies
    // beyond its limit on a path's length).
    std::filesystem::create_directories(folder + "/" + kLongerFolder.substr(0, kLongerFolder.rfind('/')));
    std::vector<std::pair<std::string, std::string>> env;
    for (const auto &[name, value] : row.env) env.push_back({name, filled(value, folder)});
    const RunResult r =
        run_brelvar(folder, {"--rom", kDemoRom, "--config", "zolt_native.cfg", "--headless", "30"}, env);
    EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
    const std::string err = "\n" + r.err;
    for (std::string line : row.lines) {
      line = filled(line, folder);
      if (size_t at = line.find("LEN"); at != std::string::npos)
        line.replace(at, 3, std::to_string(filled(kDeepPath, folder).size()));
      if (size_t at = line.find("LONGER"); at != std::string::npos)
        line.replace(at, 6, std::to_string(filled(kLongerPath, folder).size()));
      EXPECT_EQ(occurrences(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
    }
    if (row.exit_code == 0) {
      EXPECT_EQ(occurrences(r.out, "[Shutdown] Clean exit complete."), 1u) << r.out;
    }
    for (const std::string &line : row.out_lines)
      EXPECT_EQ(occurrences("\n" + r.out, "\n" + line + "\n"), 1u) << line << "\n" << r.out;
    if (row.after) row.after(folder);
  }
}
