// Failures that say what they are about: a line that reports a file, a
// folder or a word the user gave names it, and the reason, in the same line
// as the program's short text. One row per case: what the folder holds
// before the run, the command line and environment, and the lines the run
// must print on standard error.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

struct Row {
  const char *what;
  std::function<void(const std::string &folder)> setup;  // may be empty
  std::vector<std::string> args;                         // after --rom demo --config zolt_native.cfg
  std::vector<std::pair<std::string, std::string>> env;
  int exit_code;
  std::vector<std::string> lines;           // each stands on exactly one line of standard error, as that whole line
  std::vector<std::string> once;            // each occurs exactly once anywhere on standard error
  std::vector<std::string> absent;          // never on standard error
  std::vector<std::string> out_lines = {};  // each stands on exactly one line of standard output
  bool launcher = false;                    // no --rom: the launcher settles the cartridge
  long file_limit = 0;                      // the largest file the run may write (RLIMIT_FSIZE), 0 for none
  bool battery_cart = false;                // the battery counter cartridge in place of the demo's
  bool one_log = false;                     // both streams appended to keep.log (`>> keep.log 2>&1`), read as both
  std::function<void(const std::string &folder)> after = {};  // looks at what the run left (may be empty)
};

void put(const std::string &path, const std::string &bytes) { ASSERT_TRUE(write_file(path, bytes)) << path; }

const std::string kLongName(300, 'n');  // longer than a file name may be

// What the system says to a new file in `folder`: a folder in which nobody
// can make one, root included, gives each user its own reason.
std::string create_refusal(const std::string &folder) {
  const std::string probe = folder + "/failure_lines_probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "(a file could be made in " + folder + ")";
}

// A quicksave of the demo cartridge under saves/ in the working folder,
// made by a run of its own.
void make_working_folder_quicksave(const std::string &folder) {
  const RunResult made = run_brelvar(folder, {"--rom", kDemoRom, "--config", "zolt_native.cfg", "--headless", "4",
                                              "--save-dir", "saves", "--save-state", "3"});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  ASSERT_TRUE(std::filesystem::exists(folder + "/saves/quicksave.sav"));
}

// The environment of a run whose folder flushes all fail (the preloaded
// library of the tests).
std::vector<std::pair<std::string, std::string>> folder_flush_fails_env() {
  return preloaded_env(BRELVAR_FOLDER_FLUSH_FAILS);
}

const Row kRows[] = {
    // A report and the settings put in place whose folder could not be
    // flushed: each says so as the manifest does, and both count as written.
    {"the folder of a report and of the settings not flushed",
     {},
     {"--headless", "3", "--graphics-report", "r.json"},
     folder_flush_fails_env(),
     0,
     {"[Report] Failed closing graphics report 'r.json' (the file was written whole; its folder was not flushed: "
      "Input/output error)",
      "[Config] Failed closing settings file 'zolt_native.cfg' (the file was written whole; its folder was not "
      "flushed: Input/output error)"},
     {},
     {"[Report] Cannot"},
     {"[Config] Saved configuration to 'zolt_native.cfg'."}},
    // The screenshot is a whole file the user names as well: put in place
    // with its folder not flushed, it says so as the report does, beside
    // its saved line, and counts as written.
    {"the folder of a screenshot not flushed",
     {},
     {"--headless", "3", "--screenshot", "s.bmp"},
     folder_flush_fails_env(),
     0,
     {"[Screenshot] Failed closing screenshot 's.bmp' (the file was written whole; its folder was not flushed: "
      "Input/output error)"},
     {},
     {"[Screenshot] Failed to save", "[Screenshot] Cannot"},
     {},
     false,
     0,
     false,
     false,
     [](const std::string &folder) {
       const std::string out = read_file(folder + "/.stdout");
       EXPECT_NE(out.find("\n[Screenshot] Saved frame buffer to: s.bmp ("), std::string::npos) << out;
       EXPECT_GT(read_file(folder + "/s.bmp").size(), 54u);
     }},
    // The battery save put in place with its folder not flushed: its
    // warning names the file as the state file's does, and it counts as
    // saved.
    {"the folder of the battery save not flushed",
     {},
     {"--headless", "3"},
     folder_flush_fails_env(),
     0,
     {"[Save] Warning: 'saves/save.srm' is written but its folder could not be flushed (Input/output error)"},
     {},
     {},
     {"[Save] Battery RAM saved to saves/save.srm"},
     false,
     0,
     true},
    // The per-user save folder below a file: the folder and why, once.
    {"the per-user save folder below a file",
     [](const std::string &f) { put(f + "/ZOLTNative", "not a folder"); },
     {"--headless", "10", "--save-state", "5"},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory"},
     {"[Save] Cannot create save directory '", "/ZOLTNative/saves': cannot make '",
      "/ZOLTNative': a file that is not a folder stands there", "a file that is not a folder stands there"},
     {}},
    {"--screenshot in a folder that is not there",
     {},
     {"--headless", "3", "--screenshot", "nodir/x.bmp"},
     {},
     1,
     {"[Screenshot] Failed to save screenshot to: nodir/x.bmp: cannot create a temporary file beside it: No such "
      "file or directory"},
     {},
     {"[Screenshot] Cannot"}},
    {"a cartridge smaller than any",
     [](const std::string &f) { put(f + "/tiny.sfc", std::string(32767, '\x5a')); },
     {"--rom", "tiny.sfc", "--headless", "3"},
     {},
     1,
     {"Failed to load rom: rom to small (32767 bytes)", "[ERROR] SnesInit failed!",
      "[ERROR] The ROM file 'tiny.sfc' is smaller than any cartridge (32767 bytes, at least 32768)"},
     {},
     {},
     {},
     true},
    {"a password import at frame 0 on a cartridge without retail passwords",
     [](const std::string &f) { put(f + "/x.bin", std::string(1, '\x01')); },
     {"--headless", "5", "--import-password-symbols", "x.bin", "--import-password-at", "0"},
     {},
     1,
     {"[Password] Unsupported cartridge for retail passwords: 'x.bin' cannot be imported on this cartridge at any "
      "frame",
      "[FATAL ERROR] Wait for the cartridge Password screen (while importing 'x.bin')"},
     {},
     {}},
    {"a password import at frame 1 on a cartridge without retail passwords says its reason once",
     [](const std::string &f) { put(f + "/x.bin", std::string(1, '\x01')); },
     {"--headless", "5", "--import-password-symbols", "x.bin", "--import-password-at", "1"},
     {},
     1,
     {"[FATAL ERROR] Unsupported cartridge for retail passwords (while importing 'x.bin')"},
     {"Unsupported cartridge for retail passwords"},
     {"[Password]"}},
    // A state dump that succeeds names both files.
    {"--dump-state written",
     {},
     {"--headless", "3", "--dump-state", "st"},
     {},
     0,
     {},
     {},
     {"[Dump]"},
     {"[Dump] Wrote st.wram (131072 bytes)"},
     false,
     0,
     false,
     false,
     [](const std::string &f) {
       const std::string out = read_file(f + "/.stdout");
       const std::string ppu =
           "[Dump] Wrote st.ppu (" + std::to_string(std::filesystem::file_size(f + "/st.ppu")) + " bytes)\n";
       EXPECT_EQ(count(out, ppu), 1u) << out;
     }},
    {"--save-dir names a file",
     [](const std::string &f) { put(f + "/afile", "user data"); },
     {"--headless", "5", "--save-dir", "afile"},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory 'afile': a file that is not a folder stands there"},
     {},
     {}},
    {"--save-dir inside a file",
     [](const std::string &f) { put(f + "/afile", "user data"); },
     {"--headless", "5", "--save-dir", "afile/saves"},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory 'afile/saves': cannot make 'afile': a file that is not a folder "
      "stands there"},
     {},
     {}},
    {"--save-dir with a name the system refuses",
     nullptr,
     {"--headless", "5", "--save-dir", "saves/" + kLongName},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory 'saves/" + kLongName + "': File name too long"},
     {},
     {}},
    // An empty variable names no folder, as an unset one.
    {"no HOME and no XDG_DATA_HOME, --save-state 10",
     nullptr,
     {"--headless", "20", "--save-state", "10"},
     {{"HOME", ""}, {"XDG_DATA_HOME", ""}},
     1,
     {"[Save] Invalid save directory: neither XDG_DATA_HOME nor HOME is set (--save-dir names a save folder)",
      "[FATAL ERROR] Invalid save directory"},
     {"neither XDG_DATA_HOME nor HOME is set", "--save-dir"},
     {"for ''", "[Save] Invalid save directory\n"}},
    // The invite code file's rows stand with the lobby's failures
    // (OnlineLobby.FailedLobbyEndsWithItsStatusText): they need a broker.
    {"--match-action with a word that is no action",
     nullptr,
     {"--headless", "5", "--match-action", "5:fly"},
     {},
     1,
     {"[FATAL ERROR] Unknown --match-action action 'fly'; the actions are restart-match, back-main, rematch, "
      "mark-drill, restart-drill, save-favorite, play-favorite, start-rules"},
     {},
     {}},
    // The save and continue failures: the file and the reason on the save
    // line, the save message as it is on the fatal line.
    {"--load-state with no quicksave",
     nullptr,
     {"--headless", "5", "--save-dir", "saves", "--load-state", "2"},
     {},
     1,
     {"[Save] Invalid or missing save file for 'saves/quicksave.sav': No such file or directory",
      "[FATAL ERROR] Invalid or missing save file"},
     {},
     {}},
    // A save folder of its own and no quicksave there nor under the legacy
    // name: both places looked in are named.
    {"--load-state with no quicksave in its save folder nor in saves/",
     nullptr,
     {"--headless", "5", "--save-dir", "sv", "--load-state", "0"},
     {},
     1,
     {"[Save] Invalid or missing save file for 'sv/quicksave.sav': No such file or directory; nor is there the "
      "legacy 'saves/quicksave.sav' in the working folder",
      "[FATAL ERROR] Invalid or missing save file"},
     {},
     {}},
    {"--load-state with no save folder at all",
     nullptr,
     {"--headless", "5", "--load-state", "2"},
     {{"HOME", ""}, {"XDG_DATA_HOME", ""}},
     1,
     {"[Save] Invalid or missing save file for 'saves/quicksave.sav': No such file or directory",
      "[FATAL ERROR] Invalid or missing save file"},
     {},
     {}},
    {"--load-state with a folder at the quicksave's name",
     [](const std::string &f) { std::filesystem::create_directories(f + "/saves/quicksave.sav"); },
     {"--headless", "5", "--save-dir", "saves", "--load-state", "2"},
     {},
     1,
     {"[Save] Invalid or missing save file for 'saves/quicksave.sav': it is a folder",
      "[FATAL ERROR] Invalid or missing save file"},
     {},
     {}},
    {"--save-state into a folder where no file can be made",
     nullptr,
     {"--headless", "5", "--save-dir", "/proc", "--save-state", "2"},
     {},
     1,
     {"[Save] Cannot create temporary save file for '/proc/quicksave.sav': " + create_refusal("/proc"),
      "[FATAL ERROR] Cannot create temporary save file"},
     {},
     {}},
    {"--continue with nothing to continue",
     nullptr,
     {"--headless", "5", "--save-dir", "saves", "--continue"},
     {},
     1,
     {"[FATAL ERROR] No recoverable campaign save"},
     {"[Continue] No usable checkpoint in 'saves/campaigns/"},
     {"[Continue] No usable checkpoint\n"}},
    {"--import-password-symbols naming no file",
     nullptr,
     {"--headless", "5", "--import-password-symbols", "no_symbols.bin", "--import-password-at", "2"},
     {},
     1,
     {"[FATAL ERROR] Cannot open password symbols file 'no_symbols.bin': No such file or directory"},
     {},
     {}},
    // The symbol file's refusals keep their words and name the file and its size.
    {"--import-password-symbols with 61 bytes",
     [](const std::string &f) { put(f + "/symbols.bin", std::string(61, '\x01')); },
     {"--headless", "5", "--import-password-symbols", "symbols.bin", "--import-password-at", "2"},
     {},
     1,
     {"[FATAL ERROR] Password symbols file must contain 1 to 60 raw symbol bytes (in 'symbols.bin', which has 61 "
      "bytes)"},
     {},
     {}},
    {"--import-password-symbols with an empty file",
     [](const std::string &f) { put(f + "/symbols.bin", ""); },
     {"--headless", "5", "--import-password-symbols", "symbols.bin", "--import-password-at", "2"},
     {},
     1,
     {"[FATAL ERROR] Password symbols file must contain 1 to 60 raw symbol bytes (in 'symbols.bin', which has 0 "
      "bytes)"},
     {},
     {}},
    // The demo cartridge is no retail one: the password context refuses, and
    // the line names the file as the one being imported, not as the cause.
    {"--import-password-symbols on the demo cartridge",
     [](const std::string &f) { put(f + "/symbols.bin", "\x01\x02"); },
     {"--headless", "5", "--import-password-symbols", "symbols.bin", "--import-password-at", "3"},
     {},
     1,
     {"[FATAL ERROR] Unsupported cartridge for retail passwords (while importing 'symbols.bin')"},
     {},
     {"(in 'symbols.bin')"}},
    // A frame dump is named as one, once, with its file and the reason (a
    // link that leads nowhere: a read-only folder would not stop root).
    {"--dump-frames with a dangling link at a frame's name",
     [](const std::string &f) { ASSERT_EQ(symlink("made_up.bmp", (f + "/f_00001.bmp").c_str()), 0); },
     {"--headless", "3", "--dump-frames", "0:2"},
     {},
     1,
     {"[Dump] Cannot create the frame dump 'f_00001.bmp': it is a symbolic link"},
     {"f_00001.bmp"},
     {"creenshot", "f_00000.bmp", "f_00002.bmp"}},
    // The tile dump's list is an output the command line asked for: one
    // that cannot be made is named with what stands at its name, and the
    // run fails for it after its normal end.
    {"--dump-tiles with a named pipe at tiles.csv",
     [](const std::string &f) {
       std::filesystem::create_directories(f + "/tdir");
       ASSERT_EQ(mkfifo((f + "/tdir/tiles.csv").c_str(), 0644), 0);
     },
     {"--headless", "30", "--dump-tiles", "tdir"},
     {},
     1,
     {"[HD] Cannot create 'tdir/tiles.csv': it is a named pipe (FIFO), not a regular file"},
     {"tiles.csv"},
     {},
     {"[Shutdown] Exit code 1: an output the command line asked for could not be written."}},
    {"--dump-tiles with a symbolic link at tiles.csv",
     [](const std::string &f) {
       std::filesystem::create_directories(f + "/tdir");
       put(f + "/notes.txt", "a user's notes\n");
       ASSERT_EQ(symlink("../notes.txt", (f + "/tdir/tiles.csv").c_str()), 0);
     },
     {"--headless", "30", "--dump-tiles", "tdir"},
     {},
     1,
     {"[HD] Cannot create 'tdir/tiles.csv': it is a symbolic link"},
     {"tiles.csv"},
     {},
     {"[Shutdown] Exit code 1: an output the command line asked for could not be written."}},
    // Both streams on the one log: the refusal names the stream the path
    // names, or both for the log's own name.
    {"ORVIK_TIER2_MANIFEST=/dev/stderr with both streams on one log",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_TIER2_MANIFEST", "/dev/stderr"}},
     1,
     {"[tier2] cannot write coverage manifest: /dev/stderr (it is the file standing open as standard error)"},
     {},
     {},
     {"[Shutdown] Exit code 1: the coverage manifest that ORVIK_TIER2_MANIFEST names was not written."},
     false,
     0,
     false,
     true},
    {"ORVIK_TIER2_MANIFEST=/dev/stdout with both streams on one log",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_TIER2_MANIFEST", "/dev/stdout"}},
     1,
     {"[tier2] cannot write coverage manifest: /dev/stdout (it is the file standing open as standard output)"},
     {},
     {},
     {"[Shutdown] Exit code 1: the coverage manifest that ORVIK_TIER2_MANIFEST names was not written."},
     false,
     0,
     false,
     true},
    {"ORVIK_TIER2_MANIFEST at the log's own name with both streams on it",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_TIER2_MANIFEST", "keep.log"}},
     1,
     {"[tier2] cannot write coverage manifest: keep.log (it is the file standing open as standard output and "
      "standard error)"},
     {},
     {},
     {"[Shutdown] Exit code 1: the coverage manifest that ORVIK_TIER2_MANIFEST names was not written."},
     false,
     0,
     false,
     true},
    // The battery RAM's folder: what stands in its way is named.
    {"the battery RAM's save with a file named saves",
     [](const std::string &f) { put(f + "/saves", "a user's file\n"); },
     {"--headless", "5"},
     {},
     1,
     {"Unable to write saves/save.srm (cannot make the folder saves: a file that is not a folder stands there)"},
     {},
     {"File exists"},
     {"[Shutdown] Exit code 1: the battery RAM was not saved."},
     false,
     0,
     true},
    // A dump file the disk takes only in part: the reason of the failed write.
    {"--dump-state into files larger than the run may write",
     nullptr,
     {"--headless", "5", "--dump-state", "d"},
     {},
     1,
     {"[Dump] Failed to write d.wram: File too large"},
     {},
     {"[Dump] Failed to write d.wram\n"},
     {},
     false,
     64 * 1024},
    // An output the development variables name that passes the limit is cut
    // with its line, and the run goes on to its normal end, where it fails
    // for the bytes lost.
    {"a trace larger than the run may write",
     nullptr,
     {"--headless", "90"},
     {{"ORVIK_WRAM_TRACE_FILE", "trace.jsonl"}},
     1,
     {"[trace] cannot write the ORVIK_WRAM_TRACE_FILE file trace.jsonl: File too large; it stops here"},
     {},
     {},
     {"[Shutdown] Exit code 1: a trace or log the environment named lost bytes."},
     false,
     64 * 1024},
    {"a sound dump larger than the run may write",
     nullptr,
     {"--headless", "90"},
     {{"ORVIK_DSPOUT", "dsp.raw"}},
     1,
     {"[audio] cannot write the sound dump dsp.raw: File too large; it stops here"},
     {},
     {},
     {"[Shutdown] Exit code 1: a trace or log the environment named lost bytes."},
     false,
     64 * 1024},
    {"an address write log larger than the run may write",
     nullptr,
     {"--headless", "90"},
     {{"ORVIK_WLOG_ADDR", "0000:1FFF:wlog.txt"}, {"ORVIK_WLOG_STATE", "1"}},
     1,
     {"[wlog] cannot write the address write log wlog.txt: File too large; it stops here"},
     {},
     {},
     {"[Shutdown] Exit code 1: a trace or log the environment named lost bytes."},
     false,
     64 * 1024},
    // The dispatch-miss journal is such an output too: it ends at its first
    // failed write (no second line at the next discovery), and the run
    // fails for it.
    {"a dispatch-miss journal on a full disk",
     nullptr,
     {"--headless", "90"},
     {{"ORVIK_TIER2_JOURNAL", "/dev/full"}},
     1,
     {"[tier2] failed appending dispatch-miss journal: /dev/full (No space left on device); it stops here"},
     {"dispatch-miss journal"},
     {},
     {"[Shutdown] Exit code 1: a trace or log the environment named lost bytes."}},
    // A trace or log a variable names that cannot be opened says so once,
    // with the variable, the file and the reason; the run loses nothing of
    // it and ends as it would. A value that names no file says what was
    // expected.
    {"ORVIK_WRAM_TRACE_FILE in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_WRAM_TRACE_FILE", "nodir/wram.jsonl"}},
     0,
     {"[trace] cannot open the ORVIK_WRAM_TRACE_FILE file nodir/wram.jsonl: No such file or directory"},
     {"nodir/wram.jsonl"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ORVIK_DSPREG_TRACE_FILE in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_DSPREG_TRACE_FILE", "nodir/dspreg.jsonl"}},
     0,
     {"[trace] cannot open the ORVIK_DSPREG_TRACE_FILE file nodir/dspreg.jsonl: No such file or directory"},
     {"nodir/dspreg.jsonl"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ORVIK_APURAM_TRACE_FILE in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_APURAM_TRACE_FILE", "nodir/apuram.jsonl"}},
     0,
     {"[trace] cannot open the ORVIK_APURAM_TRACE_FILE file nodir/apuram.jsonl: No such file or directory"},
     {"nodir/apuram.jsonl"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ORVIK_WLOG_ADDR in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_WLOG_ADDR", "0000:1FFF:nodir/w.log"}},
     0,
     {"[wlog] cannot open the address write log nodir/w.log: No such file or directory (from ORVIK_WLOG_ADDR)"},
     {"nodir/w.log"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ORVIK_WLOG_ADDR that names no file",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_WLOG_ADDR", "bogus"}},
     0,
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': 'bogus' is not FIRST:LAST:FILE (two hexadecimal addresses and a file, "
      "as 0000:1FFF:wlog.txt); no address write log is written"},
     {"bogus"},
     {},
     {"[Shutdown] Clean exit complete."}},
    // The addresses are 16-bit: a last address above FFFF is read as FFFF,
    // so the log holds the writes above the low 16 bits of the value (0010).
    {"ORVIK_WLOG_ADDR with a last address above FFFF",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_WLOG_ADDR", "0000:10010:w.log"}},
     0,
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:10010:w.log' has the last address 10010, which is above FFFF; using "
      "FFFF"},
     {"ORVIK_WLOG_ADDR"},
     {},
     {"[Shutdown] Clean exit complete."},
     false,
     0,
     false,
     false,
     [](const std::string &f) {
       const std::string log = read_file(f + "/w.log");
       bool above = false;  // lines "f<frame> BB:AAAA=..."
       for (size_t at = log.find(':'); at != std::string::npos && !above; at = log.find(':', log.find('\n', at)))
         above = strtoul(log.substr(at + 1, 4).c_str(), nullptr, 16) > 0x10;
       EXPECT_TRUE(above) << log.substr(0, 2000);
     }},
    // A first address above the last takes no write: the log is made, and
    // left empty, as the line says.
    {"ORVIK_WLOG_ADDR with the first address above the last",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_WLOG_ADDR", "1FFF:0000:w.log"}},
     0,
     {"[wlog] Variable 'ORVIK_WLOG_ADDR': '1FFF:0000:w.log' gives a range in which the first address is above the "
      "last; an empty address write log is left"},
     {"ORVIK_WLOG_ADDR"},
     {},
     {"[Shutdown] Clean exit complete."},
     false,
     0,
     false,
     false,
     [](const std::string &f) {
       ASSERT_TRUE(std::filesystem::is_regular_file(f + "/w.log"));
       EXPECT_EQ(std::filesystem::file_size(f + "/w.log"), 0u);
     }},
    {"ORVIK_DSPOUT in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_DSPOUT", "nodir/sound.raw"}},
     0,
     {"[audio] cannot open the sound dump nodir/sound.raw: No such file or directory (from ORVIK_DSPOUT)"},
     {"nodir/sound.raw"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ORVIK_AUDIO_STATS in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ORVIK_AUDIO_STATS", "nodir/stats.txt"}},
     0,
     {"[audio] cannot open the audio statistics file nodir/stats.txt: No such file or directory (from "
      "ORVIK_AUDIO_STATS)"},
     {"nodir/stats.txt"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ORVIK_TIER2_JOURNAL in a missing folder",
     nullptr,
     {"--headless", "90"},
     {{"ORVIK_TIER2_JOURNAL", "nodir/journal.jsonl"}},
     0,
     {"[tier2] cannot append dispatch-miss journal: nodir/journal.jsonl (from ORVIK_TIER2_JOURNAL: No such file or "
      "directory)"},
     {"nodir/journal.jsonl"},
     {},
     {"[Shutdown] Clean exit complete."}},
    {"ZOLT_STADIUM_TRACE in a missing folder",
     nullptr,
     {"--headless", "30"},
     {{"ZOLT_STADIUM_TRACE", "nodir/stadium.jsonl"}},
     0,
     {"[stadium] Cannot open trace: nodir/stadium.jsonl: No such file or directory (from ZOLT_STADIUM_TRACE)"},
     {"nodir/stadium.jsonl"},
     {},
     {"[Shutdown] Clean exit complete."}},
    // A quickload that worked names its file and the frame it came before.
    {"--load-state of the run's own quicksave",
     nullptr,
     {"--headless", "8", "--save-dir", "saves", "--save-state", "3", "--load-state", "5"},
     {},
     0,
     {},
     {},
     {"[Save]", "[FATAL ERROR]"},
     {"[Save] Quicksave 'saves/quicksave.sav' loaded before frame 5"}},
    // The quicksave under saves/ in the working folder, read because the
    // save folder cannot be named or has none: the line says which file it
    // was and why, beside the line that there is no save folder.
    {"--load-state of the legacy quicksave with no save folder",
     make_working_folder_quicksave,
     {"--headless", "8", "--load-state", "5"},
     {{"HOME", ""}, {"XDG_DATA_HOME", ""}},
     0,
     {"[Save] Invalid save directory: neither XDG_DATA_HOME nor HOME is set (--save-dir names a save folder)"},
     {},
     {"[FATAL ERROR]"},
     {"[Save] Quicksave 'saves/quicksave.sav' loaded before frame 5: the legacy file in the working folder, read "
      "because there is no save folder"}},
    {"--load-state of the legacy quicksave beside a save folder without one",
     make_working_folder_quicksave,
     {"--headless", "8", "--save-dir", "mysaves", "--load-state", "5"},
     {},
     0,
     {},
     {},
     {"[Save]", "[FATAL ERROR]"},
     {"[Save] Quicksave 'saves/quicksave.sav' loaded before frame 5: the legacy file in the working folder, read "
      "because the save folder 'mysaves' holds no quicksave"}},
    // A launcher that cannot open is no launcher the user closed: with no
    // cartridge to play (none stored, or one it refuses) the run ends with
    // code 1 and says how to run without a window.
    {"the launcher without a video driver",
     nullptr,
     {},
     {{"SDL_VIDEODRIVER", "nosuch"}},
     1,
     {"[ERROR] No launcher window could be opened and no cartridge is set to play: run without a window with "
      "--headless and --rom PATH"},
     {"[Launcher] SDL init failed: "},
     {"[Shutdown]"},
     {},
     true},
    // A stored cartridge the check refuses is named, with why.
    {"the launcher without a video driver and a stored cartridge it refuses",
     [](const std::string &f) { put(f + "/zolt_native.cfg", "rom_path=" + kDemoRom + "\n"); },
     {},
     {{"SDL_VIDEODRIVER", "nosuch"}},
     1,
     {"[ERROR] No launcher window could be opened and the ROM check refuses the cartridge set to play, '" + kDemoRom +
      "' (the rom_path setting): That is not the Strikerion (USA) ROM; run without a window with --headless and "
      "--rom PATH"},
     {"[Launcher] SDL init failed: "},
     {"[Shutdown]", "no cartridge is set to play"},
     {},
     true},
    {"the launcher without a video driver and a stored cartridge that is not there",
     [](const std::string &f) { put(f + "/zolt_native.cfg", "rom_path=gone.sfc\n"); },
     {},
     {{"SDL_VIDEODRIVER", "nosuch"}},
     1,
     {"[ERROR] No launcher window could be opened and the ROM check refuses the cartridge set to play, "
      "'gone.sfc' (the rom_path setting): Could not open that file: No such file or directory; run without a "
      "window with --headless and --rom PATH"},
     {"[Launcher] SDL init failed: "},
     {"[Shutdown]", "no cartridge is set to play"},
     {},
     true},
};

}  // namespace

TEST(FailureLines, NameTheFileTheFolderTheReasonOrTheWord) {
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("failure_lines");
    if (row.setup) row.setup(folder);
    std::vector<std::string> args = {"--config", "zolt_native.cfg"};
    if (row.battery_cart) {
      const std::vector<uint8_t> rom = battery_counter_cart();
      ASSERT_TRUE(write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end())));
      args.insert(args.begin(), {"--rom", "count.sfc"});
    } else if (!row.launcher) {
      args.insert(args.begin(), {"--rom", kDemoRom});
    }
    args.insert(args.end(), row.args.begin(), row.args.end());
    // A limited run starts with SIGXFSZ at its default action: a write past
    // the limit fails (EFBIG) only because the program itself ignores it.
    const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
    const int log_fd =
        row.one_log ? open((folder + "/keep.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    if (row.one_log) {
      ASSERT_GE(log_fd, 0);
    }
    RunResult r =
        finish_program(start_program_limited(row.file_limit, log_fd, program, folder, args, row.env), folder, -1);
    if (row.one_log) {
      close(log_fd);
      r.err = r.out = read_file(folder + "/keep.log");
    }
    EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
    const std::string err = "\n" + r.err;
    for (const std::string &line : row.lines) EXPECT_EQ(count(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
    for (const std::string &text : row.once) EXPECT_EQ(count(r.err, text), 1u) << text << "\n" << r.err;
    for (const std::string &text : row.absent) EXPECT_EQ(count(r.err, text), 0u) << text << "\n" << r.err;
    const std::string out = "\n" + r.out;
    for (const std::string &line : row.out_lines)
      EXPECT_EQ(count(out, "\n" + line + "\n"), 1u) << line << "\n" << r.out;
    if (row.after) row.after(folder);
  }
}
