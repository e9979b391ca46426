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
#include "tests/support/text_search.h"

namespace {

// Runs the built program headless on the demo cartridge, once per table row, with that row's
// environment variables set, and compares the exit code, the lines on standard error and standard
// output, and any files left behind. Two tables drive two tests: kRows covers number, address and
// path variables, while kWatchRows covers the interpreter's watch ranges and how a value is
// printed. Texts in kRows hold placeholders for the run's folder and for path lengths, which the
// test fills in for each run. For the watch rows, the program's ENTER lines are folded into one
// string and compared with a string built from the expected frames. The constants and tables are
// built in the order they stand here, so a table has to come after the strings it uses.
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// The members after lines have defaults, so a row may stop at lines; it then expects exit code 0,
// no extra standard output line and no check of files.
struct Row {
  const char *what;
  std::vector<std::pair<std::string, std::string>> env;  // FOLDER stands for the run's folder
  std::vector<std::string> lines;                        // each once on standard error, as a whole line
  // Runs last, with the row's folder as argument, to look at what the run wrote. A row without it
  // holds an empty function, which the test skips.
  std::function<void(const std::string &folder)> after = {};
  // A value other than 0 also drops the check for the clean exit line, so such a row should name
  // its own closing line in out_lines.
  int exit_code = 0;
  std::vector<std::string> out_lines = {};  // each once on standard output, as a whole line
};

// Takes the text by value and edits the copy, so the table rows stay as written for the next use.
// A text without the placeholder comes back unchanged.
std::string filled(std::string text, const std::string &folder) {
  // The search resumes behind the inserted folder name, not at its start. Otherwise a folder whose
  // own path contains the word FOLDER would be replaced again and again without end.
  for (size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER", at + folder.size()))
    text.replace(at, 6, folder);
  return text;
}

// The addresses of the address write log's lines ("f<frame> BB:AAAA=...").
std::vector<unsigned> logged_addresses(const std::string &path) {
  // Addresses come back in log order with duplicates kept, so the size of the result is also the
  // number of logged lines. An empty log gives an empty result.
  std::vector<unsigned> out;
  const std::string log = read_file(path);
  // The first colon of a line stands between bank and address, and the next search starts at the
  // line's end, so a later colon in the same line is not taken for an address. After a last line
  // without a line break, find returns npos, the search from there finds nothing, and the loop
  // ends.
  for (size_t at = log.find(':'); at != std::string::npos; at = log.find(':', log.find('\n', at)))
    out.push_back((unsigned)strtoul(log.substr(at + 1, 4).c_str(), nullptr, 16));
  // Reads exactly the four hexadecimal digits behind the colon and leaves the bank out: "f3
  // 00:2100=0F" gives 0x2100.
  return out;
}

// A path whose first 511 characters name a file the run could make.
const std::string kDeepFolder = std::string(200, 'a') + "/" + std::string(200, 'b');
// With the folder filled in, the path is 607 characters longer than the folder's own name: 1 + 401
// + 1 + 204. The run of c begins 403 characters after that name, so for a folder of up to about
// 100 characters a cut at 511 falls inside the file name. The cut name would then be a file that
// could be created in the existing deep folder, where the test would see it.
const std::string kDeepPath = "FOLDER/" + kDeepFolder + "/" + std::string(200, 'c') + ".log";
// One whose first 4,095 characters do.
std::string longer_folder(void) {
  std::string folder = "long";
  // Each round adds 241 characters, so the result is 4 + 17 x 241 = 4,101 characters long, already
  // past 4,095 without the run's folder. A single name stays at 240 characters because common file
  // systems allow at most 255 bytes for one.
  for (int i = 0; i < 17; i++) folder += "/" + std::string(240, (char)('a' + i));
  return folder;
}
const std::string kLongerFolder = longer_folder();
// One path serves both the journal row (limit 2,047) and the MSU-1 row (limit 1,023), since it is
// far above either limit.
const std::string kLongerPath = "FOLDER/" + kLongerFolder + "/j.jsonl";

// No file below `root`, however deep.
void no_file_below(const std::string &root) {
  // Looks at every depth, because where a cut name would land depends on the length of the run's
  // folder. Directories pass, as the test creates them itself. The root must exist, or the
  // iterator throws. The message gives the length of the path found, which shows where it was cut.
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
    EXPECT_TRUE(entry.is_directory()) << "nothing is written at a cut name: " << entry.path().string().size();
}

// Lines are compared whole, so a change to a message's wording in the program needs the same
// change here. LEN and LONGER stand for the lengths of the filled kDeepPath and kLongerPath, which
// are known only once the run's folder is.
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
       // 100001000 cut to 32 bits would be 1000, and the log would then end at that address. One
       // write above 1000 proves that FFFF was used as the last address, as the message says.
       bool above = false;
       for (unsigned a : logged_addresses(f + "/w.log")) above = above || a > 0x1000;
       EXPECT_TRUE(above) << "the log holds writes above 1000";
     }},
    {"ORVIK_WLOG_ADDR with a last address of 2^32",
     {{"ORVIK_WLOG_ADDR", "0000:100000000:w.log"}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:100000000:w.log' has the last address 100000000, which is above "
      "FFFF; using FFFF"},
     [](const std::string &f) {
       // 100000000 cut to 32 bits would be 0, leaving a range of address 0000 alone. Any other
       // address in the log shows that the range did reach further.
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
       // The first address is taken as FFFF and the last is FFFF too, so the range is that single
       // address. The loop checks whatever was logged; a log without writes agrees with it as
       // well.
       for (unsigned a : logged_addresses(f + "/w.log")) EXPECT_EQ(a, 0xFFFFu);
     }},
    {"ORVIK_WLOG_ADDR with a path longer than 511 characters",
     {{"ORVIK_WLOG_ADDR", "0000:FFFF:" + kDeepPath}},
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:FFFF:" + kDeepPath +
      "' names a file whose path is too long (LEN characters, at most 511); no address write log is written"},
     [](const std::string &f) {
       // The folder was created before the run and holds nothing of the test's own, so any entry
       // in it came from the program.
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

// The checks are EXPECTs, so a failing row does not keep the later rows from running, and the
// trace names the row in each failure.
TEST(DevVariables, TakenOtherwiseNamedOnceAndTheRunGoesOn) {
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("dev_vars");
    // The deep folders must exist before the run: a cut path could otherwise fail merely for want
    // of its folder, and the checks that look into these folders would throw.
    std::filesystem::create_directories(folder + "/" + kDeepFolder);
    // Every folder of it that the system lets a path name (the last one lies
    // beyond its limit on a path's length).
    std::filesystem::create_directories(folder + "/" + kLongerFolder.substr(0, kLongerFolder.rfind('/')));
    std::vector<std::pair<std::string, std::string>> env;
    // The values get the same folder as the expected lines below, since the program repeats the
    // value in its message.
    for (const auto &[name, value] : row.env) env.push_back({name, filled(value, folder)});
    // The rows name w.log without a folder and read it back from the row's folder, so the program
    // has to run with that folder as its working directory.
    const RunResult r =
        run_brelvar(folder, {"--rom", kDemoRom, "--config", "zolt_native.cfg", "--headless", "30"}, env);
    EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
    // The added line break lets the very first line of the output match too, as the search wants a
    // break on both sides of a line. Without those breaks, a longer line that merely contains the
    // text would count.
    const std::string err = "\n" + r.err;
    // Copies the line because the placeholders are replaced in place and the table is const.
    for (std::string line : row.lines) {
      line = filled(line, folder);
      // The length is that of the path after filling, because that is the value the program
      // receives and counts. One replacement is enough, as no row's line has the mark twice.
      if (size_t at = line.find("LEN"); at != std::string::npos)
        line.replace(at, 3, std::to_string(filled(kDeepPath, folder).size()));
      if (size_t at = line.find("LONGER"); at != std::string::npos)
        line.replace(at, 6, std::to_string(filled(kLongerPath, folder).size()));
      EXPECT_EQ(count(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
    }
    // The manifest row ends with exit code 1 and a different closing line, which it checks through
    // out_lines.
    if (row.exit_code == 0) {
      EXPECT_EQ(count(r.out, "[Shutdown] Clean exit complete."), 1u) << r.out;
    }
    for (const std::string &line : row.out_lines)
      EXPECT_EQ(count("\n" + r.out, "\n" + line + "\n"), 1u) << line << "\n" << r.out;
    if (row.after) row.after(folder);
  }
}

namespace {

// The watch ranges of the interpreter (ORVIK_IBRWATCH, ORVIK_CYC_WATCH and
// ORVIK_IBRWATCH_FRAME), and how a value shows on its line. The demo's
// interpreter runs its reset routine ($80:8000) in frame 0 and its frame
// routine ($80:80E0) in each of frames 0 to 29.
struct WatchRow {
  const char *what;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::string> lines;   // each once on standard error, as a whole line
  // Searched as plain parts of the output, not as whole lines, so a few words are enough to rule
  // out a message in any wording.
  std::vector<std::string> absent;  // never on standard error
  // Compared for equality, so a missing run, an extra run or a different order fails the row. An
  // empty string means that no ENTER line may appear.
  std::string entered;              // the watched runs, "frame:address" each
  // Checked both ways: a row that leaves it false fails as soon as a line starts with "[cyc] ".
  bool stepped = false;             // "[cyc]" lines come
};

// The watched runs that a first and a last frame give, the reset routine's
// among them when it is.
std::string runs(bool reset, int first, int last) {
  // Builds the same format as entered_runs, including the comma after the last entry: runs(false,
  // 1, 2) gives "1:8080E0,2:8080E0,". The reset run comes first because it precedes the frame
  // routine in frame 0. A last frame below the first adds no frame runs.
  std::string out = reset ? "0:808000," : "";
  for (int f = first; f <= last; f++) out += std::to_string(f) + ":8080E0,";
  return out;
}

// The runs that the "[ibr] ENTER" lines name.
std::string entered_runs(const std::string &err) {
  // Keeps the order of the output, and gives an empty string when nothing was watched.
  std::string out;
  const std::string mark = "[ibr] ENTER frame=";
  for (size_t at = err.find(mark); at != std::string::npos; at = err.find(mark, at + 1)) {
    const size_t frame = at + mark.size();
    // Starts behind the mark, so the text between the two positions is the frame number as
    // printed. An ENTER line with no address after it ends the collection, and the shortened
    // result then fails the comparison.
    const size_t pc = err.find(" pc=$", frame);
    if (pc == std::string::npos) break;
    // Skips the five characters of " pc=$" and takes six hexadecimal digits: "[ibr] ENTER frame=17
    // pc=$8080E0" becomes "17:8080E0,".
    out += err.substr(frame, pc - frame) + ":" + err.substr(pc + 5, 6) + ",";
  }
  return out;
}

// What a range covering both routines must give in a run of 30 frames: one reset run and 30 frame
// runs, 31 entries. The last frame, 29, belongs to the "--headless 30" of the test below and has
// to change with it.
const std::string kAll = runs(true, 0, 29);

// An address out of range is first taken as FFFFFF, and only then are the bounds compared. So
// "-1-5" becomes FFFFFF-5, which is upside down and watches nothing, while "-1-1000000" becomes
// FFFFFF-FFFFFF, a valid range in which the demo starts no run. For frames, "010-012" must mean 10
// to 12: read as octal it would be 8 to 10, and the expected runs would differ.
const WatchRow kWatchRows[] = {
    // Guard: a range taken as written says nothing.
    {"ORVIK_IBRWATCH as written", {{"ORVIK_IBRWATCH", "808000-80FFFF"}}, {}, {"Variable 'ORVIK_IBRWATCH'"}, kAll},
    {"ORVIK_IBRWATCH with text after its last address",
     {{"ORVIK_IBRWATCH", "808000-80FFFFjunk"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '808000-80FFFFjunk' has text after its last address; using "
      "808000-80FFFF"},
     {},
     kAll},
    {"ORVIK_IBRWATCH with a third bound",
     {{"ORVIK_IBRWATCH", "808000-80FFFF-junk"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '808000-80FFFF-junk' has text after its last address; using "
      "808000-80FFFF"},
     {},
     kAll},
    {"ORVIK_IBRWATCH with a first address past 64 bits",
     {{"ORVIK_IBRWATCH", "99999999999999999999-1"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '99999999999999999999-1' has the first address 99999999999999999999, "
      "which is above FFFFFF (read as FFFFFF, the first address is above the last); no run is watched"},
     {},
     ""},
    {"ORVIK_IBRWATCH with a negative first address",
     {{"ORVIK_IBRWATCH", "-1-5"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '-1-5' has the first address -1, which is negative (read as FFFFFF, the "
      "first address is above the last); no run is watched"},
     {},
     ""},
    {"ORVIK_IBRWATCH with the first address above the last",
     {{"ORVIK_IBRWATCH", "5-3"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '5-3' gives a range in which the first address is above the last; no run "
      "is watched"},
     {},
     ""},
    {"ORVIK_IBRWATCH with a last address above 24 bits",
     {{"ORVIK_IBRWATCH", "808000-1000000"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '808000-1000000' has the last address 1000000, which is above FFFFFF; "
      "using 808000-FFFFFF"},
     {},
     kAll},
    {"ORVIK_IBRWATCH with both addresses outside 24 bits",
     {{"ORVIK_IBRWATCH", "-1-1000000"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '-1-1000000' has the first address -1, which is negative, and the last "
      "1000000, which is above FFFFFF; using FFFFFF-FFFFFF"},
     {},
     ""},
    {"ORVIK_IBRWATCH empty is unset", {{"ORVIK_IBRWATCH", ""}}, {}, {"Variable 'ORVIK_IBRWATCH'"}, ""},
    // Guard: no range at all keeps its line.
    {"ORVIK_IBRWATCH that is no range",
     {{"ORVIK_IBRWATCH", "808000"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '808000' is not FIRST-LAST (two hexadecimal addresses, as "
      "808000-80FFFF); no run is watched"},
     {},
     ""},
    {"ORVIK_CYC_WATCH empty is unset", {{"ORVIK_CYC_WATCH", ""}}, {}, {"Variable 'ORVIK_CYC_WATCH'", "[cyc]"}, ""},
    {"ORVIK_CYC_WATCH with text after its last address",
     {{"ORVIK_CYC_WATCH", "808000-80FFFFjunk"}},
     {"[interp] Variable 'ORVIK_CYC_WATCH': '808000-80FFFFjunk' has text after its last address; using "
      "808000-80FFFF"},
     {},
     "",
     true},
    {"ORVIK_CYC_WATCH with a negative first address",
     {{"ORVIK_CYC_WATCH", "-1-5"}},
     {"[interp] Variable 'ORVIK_CYC_WATCH': '-1-5' has the first address -1, which is negative (read as FFFFFF, the "
      "first address is above the last); no step is watched"},
     {"[cyc]"},
     ""},
    {"ORVIK_CYC_WATCH with the first address above the last",
     {{"ORVIK_CYC_WATCH", "80FFFF-808000"}},
     {"[interp] Variable 'ORVIK_CYC_WATCH': '80FFFF-808000' gives a range in which the first address is above the "
      "last; no step is watched"},
     {"[cyc]"},
     ""},
    {"ORVIK_IBRWATCH_FRAME with text after its last frame",
     {{"ORVIK_IBRWATCH", "8080E0-8080E0"}, {"ORVIK_IBRWATCH_FRAME", "1-2abc"}},
     {"[interp] Variable 'ORVIK_IBRWATCH_FRAME': '1-2abc' has text after its last frame; using 1-2"},
     {},
     runs(false, 1, 2)},
    {"ORVIK_IBRWATCH_FRAME with the first frame after the last",
     {{"ORVIK_IBRWATCH", "808000-80FFFF"}, {"ORVIK_IBRWATCH_FRAME", "5-3"}},
     {"[interp] Variable 'ORVIK_IBRWATCH_FRAME': '5-3' gives a range in which the first frame is after the last; no "
      "run is watched"},
     {},
     ""},
    {"ORVIK_IBRWATCH_FRAME with a first frame past 64 bits",
     {{"ORVIK_IBRWATCH", "808000-80FFFF"}, {"ORVIK_IBRWATCH_FRAME", "99999999999999999999-5"}},
     {"[interp] Variable 'ORVIK_IBRWATCH_FRAME': '99999999999999999999-5' has the first frame 99999999999999999999, "
      "which is above 9223372036854775807 (read as 9223372036854775807, the first frame is after the last); no run "
      "is watched"},
     {},
     ""},
    // Guards: the range in decimal, one number in any base for both bounds,
    // and empty, which is frame 0 with its line.
    {"ORVIK_IBRWATCH_FRAME as written",
     {{"ORVIK_IBRWATCH", "808000-80FFFF"}, {"ORVIK_IBRWATCH_FRAME", "010-012"}},
     {},
     {"Variable 'ORVIK_IBRWATCH_FRAME'"},
     runs(false, 10, 12)},
    {"ORVIK_IBRWATCH_FRAME as one number",
     {{"ORVIK_IBRWATCH", "808000-80FFFF"}, {"ORVIK_IBRWATCH_FRAME", "0x11"}},
     {},
     {"Variable 'ORVIK_IBRWATCH_FRAME'"},
     runs(false, 17, 17)},
    {"ORVIK_IBRWATCH_FRAME empty",
     {{"ORVIK_IBRWATCH", "808000-80FFFF"}, {"ORVIK_IBRWATCH_FRAME", ""}},
     {"[interp] Variable 'ORVIK_IBRWATCH_FRAME': '' is empty; using 0"},
     {},
     runs(true, 0, 0)},
    // Guard: the empty step cap keeps its line and its 1,000 steps.
    {"ORVIK_INTERP_STEP_CAP empty",
     {{"ORVIK_INTERP_STEP_CAP", ""}},
     {"[interp] Variable 'ORVIK_INTERP_STEP_CAP': '' is empty; using 1000"},
     {},
     ""},
    // Guard: the single interpreter target keeps its line.
    {"ORVIK_LLE_INTERP_TARGET above 24 bits",
     {{"ORVIK_LLE_INTERP_TARGET", "1808000"}},
     {"[interp] Variable 'ORVIK_LLE_INTERP_TARGET': '1808000' is above FFFFFF; using its low 24 bits, 808000"},
     {},
     ""},
    // The value on its line: a control character escaped, a backslash
    // doubled, so that the line stays one.
    {"a value with a line break",
     {{"ORVIK_LAYER_MASK", "1\n2"}},
     {"[ppu] Variable 'ORVIK_LAYER_MASK': '1\\n2' has text after its number; using 1"},
     {},
     ""},
    {"a value with a backslash",
     {{"ORVIK_LAYER_MASK", "a\\b"}},
     {"[ppu] Variable 'ORVIK_LAYER_MASK': 'a\\\\b' is not a number; using 0 (no layer is drawn)"},
     {},
     ""},
    {"a value with a tab, a carriage return and other control characters",
     {{"ORVIK_IBRWATCH", "808000-80FFFF\t\r\x01\x1b\x7f"}},
     {"[interp] Variable 'ORVIK_IBRWATCH': '808000-80FFFF\\t\\r\\x01\\x1B\\x7F' has text after its last address; "
      "using 808000-80FFFF"},
     {},
     kAll},
};

}  // namespace

TEST(DevVariables, WatchRangesNamedAndWatchedAsTheirLineSays) {
  for (const WatchRow &row : kWatchRows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("dev_vars_watch");
    // The environment goes in as written, since no watch row uses a folder placeholder.
    const RunResult r =
        run_brelvar(folder, {"--rom", kDemoRom, "--config", "zolt_native.cfg", "--headless", "30"}, row.env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The run reached its end, so every frame the rows name was run.
    EXPECT_EQ(count(r.out, "[Shutdown] Clean exit complete."), 1u) << r.out;
    const std::string err = "\n" + r.err;
    // The failure text is cut to 4,000 characters, because a watch can write a line for many runs
    // or steps.
    for (const std::string &line : row.lines)
      EXPECT_EQ(count(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err.substr(0, 4000);
    for (const std::string &part : row.absent) EXPECT_EQ(count(err, part), 0u) << part << "\n" << r.err.substr(0, 4000);
    // This shows that the range was applied as its message says, which the message alone does not
    // prove.
    EXPECT_EQ(entered_runs(r.err), row.entered);
    // The line break in front ties the match to the start of a line, so "[cyc]" inside another
    // message does not count as a step.
    EXPECT_EQ(count(err, "\n[cyc] ") > 0, row.stepped);
  }
}
