// scripts/native_share.sh on a planted recomp folder: each variant of the
// table lands in the class its code gives it (whole, prefix, at entry), with
// hand-overs found through helpers and macros, the entry widths ruling out a
// guarded one, and the guards and tail jumps that are not hand-overs left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Plants two C++ source texts and a variant list in a temporary folder, runs the shell script on
// it through a pipe, and compares the class reported for each variant with a table. The planted
// routines are only text for the script to read; they are not compiled into this test. Output
// lines are split by their first word into a map of classes and a summary text, and both are
// checked. A new planted routine needs a line in the list, a row in the table and new totals in
// the summary checks.
void write_file(const fs::path &path, const std::string &text) {
  // An output stream does not create folders, so first/ and second/ have to exist before the file
  // is opened.
  fs::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // script starts.
  std::ofstream(path) << text;
}

// Runs the script on `folder`; the variants' classes by name and the summary.
bool run_script(const fs::path &folder, std::map<std::string, std::string> *kinds, std::string *summary) {
  // The single quotes keep paths with spaces whole, but a path must not itself contain a single
  // quote. Standard error joins the pipe, so the script's own error messages end up in the summary
  // that a failed run prints.
  const std::string command = "NATIVE_SHARE_DEBUG=1 bash '" BRELVAR_SOURCE_DIR "/scripts/native_share.sh' '" +
                              folder.string() + "' 2>&1";
  FILE *p = popen(command.c_str(), "r");
  if (!p) return false;
  char line[1024];
  // The newline stays in the buffer, so the summary keeps its line breaks. A line of more than
  // 1023 characters would arrive in pieces, each sorted on its own.
  while (fgets(line, sizeof line, p)) {
    std::istringstream in(line);
    std::string kind, name;
    in >> kind >> name;
    // Only an exact first word counts: "whole CODE_808000_M1X1" goes into the map, while "run
    // whole: 6" starts with "run" and stays in the summary.
    if (kind == "whole" || kind == "prefix" || kind == "entry") (*kinds)[name] = kind;
    else *summary += line;
  }
  // Closing waits for the script to end; only exit status 0 counts as success.
  return pclose(p) == 0;
}

// Subsystem 1: bodies of their own. Subsystem 2: helpers and macros.
const char kBodies[] = R"cpp(
RECOMP_ROUTINE(CODE_808000_M1X1) {
  RK_ENTER(0x008000, 2);
  // RK_HAND_OVER(0x808002) in a comment, and one in a string:
  puts("RK_HAND_OVER(0x808002)");
  RK_RTL(0x8001);
}
RECOMP_ROUTINE(CODE_808010_M1X1) {
  RK_ENTER(0x008010, 2);
  RK_HAND_OVER(0x808012);
}
RECOMP_ROUTINE(CODE_808020_M1X1) { RK_ENTER_HAND_OVER(0x808020); }
RECOMP_ROUTINE(CODE_808030_M1X1) {
  if (!cpu->flag_c) {
    RK_ENTER_HAND_OVER(0x808030);
  }
  RK_ENTER(0x008030, 2);
  RK_RTL(0x8031);
}
RECOMP_ROUTINE(CODE_808040_M0X0) {
  RK_ENTER(0x008040, 2);
  RK_JSL_RET(0x8040, kCallee_808000, 8);
  RK_WIDTH_GUARD(0, 0, 0x808044);
  RK_JMP_CALLEE(kCallee_808010, 0x808010);
}
RECOMP_ROUTINE(CODE_808050_M1X1) {
  RK_ENTER(0x008050, 2);
  if (cpu->flag_m) RK_HAND_OVER(0x808052);
  RK_RTL(0x8051);
}
RECOMP_ROUTINE(CODE_808050_M0X0) {
  RK_ENTER(0x008050, 2);
  if (cpu->flag_m) RK_HAND_OVER(0x808052);
  RK_RTL(0x8051);
}
RECOMP_ROUTINE(CODE_808060_M0X0) {
  RK_ENTER(0x008060, 2);
  rk_sep(cpu, 0x20);
  if (cpu->flag_m) RK_HAND_OVER(0x808063);
  RK_RTL(0x8062);
}
)cpp";

// Here the hand-over sits behind a macro or a function. shared_body hands over only with flag_m
// set, so one helper gives prefix for M1X1 and whole for M0X0. framed_callee hands over in both
// its uses: called with a name of its own, that leaves the caller whole; returned with __func__,
// it is the variant's body and makes it a prefix.
const char kHelpers[] = R"cpp(
#define STORE_AND_HAND_OVER() \
  do {                        \
    RK_BLOCK(0x009000, 2);    \
    RK_HAND_OVER(0x809002);   \
  } while (0)
#define ENTER_SCOPED(pc)                                                 \
  static RecompAuditRef rk_audit_;                                       \
  RkFrame rk_f_;                                                         \
  if (rk_prologue(cpu, &rk_f_, __func__, (pc), &rk_code_, &rk_audit_)) \
    return rk_code_;                                                     \
  return bridge_scoped(cpu, (pc), (pc)&0xFFFF, rk_f_.entry_s, 2)

namespace {

uint32_t shared_body(CpuState *cpu, const char *name, uint16_t at) {
  RK_ENTER_AS(name, 0x009100, 2);
  if (cpu->flag_m) RK_HAND_OVER(0x800000 | at);
  RK_RTL(0x9101);
}

uint32_t inner_step(CpuState *cpu) {
  if (cpu->flag_x) return bridge_enter(cpu, 0x809200, 0x809200, cpu->s, 3);
  return 0;
}
uint32_t outer_step(CpuState *cpu) { return inner_step(cpu) + 1; }

uint32_t framed_callee(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x009300, 2);
  RK_HAND_OVER(0x809302);
}

}  // namespace

RECOMP_ROUTINE(CODE_809000_M1X1) {
  RK_ENTER(0x009000, 2);
  STORE_AND_HAND_OVER();
}
RECOMP_ROUTINE(CODE_809010_M1X1) { ENTER_SCOPED(0x809010); }
RECOMP_ROUTINE(CODE_809100_M1X1) { return shared_body(cpu, __func__, 0x9102); }
RECOMP_ROUTINE(CODE_809100_M0X0) { return shared_body(cpu, __func__, 0x9102); }
RECOMP_ROUTINE(CODE_809200_M0X1) {
  RK_ENTER(0x009200, 2);
  outer_step(cpu);
  RK_RTL(0x9201);
}
RECOMP_ROUTINE(CODE_809200_M0X0) {
  RK_ENTER(0x009200, 2);
  outer_step(cpu);
  RK_RTL(0x9201);
}
RECOMP_ROUTINE(CODE_809300_M1X1) {
  RK_ENTER(0x009300, 2);
  framed_callee(cpu, "callee");
  RK_RTL(0x9301);
}
RECOMP_ROUTINE(CODE_809310_M1X1) { return framed_callee(cpu, __func__); }
)cpp";

TEST(NativeShare, VariantsFallIntoTheClassTheirCodeGives) {
  TempDir dir("native_share");
  ASSERT_TRUE(dir.ok());
  const fs::path root = dir.path();
  write_file(root / "first/bodies.cpp", kBodies);
  write_file(root / "second/helpers.cpp", kHelpers);
  std::string list;
  // The number before the colon is the subsystem: eight variants here and eight below give the 16
  // in 2 subsystems expected at the end.
  for (const char *v : {"CODE_808000_M1X1", "CODE_808010_M1X1", "CODE_808020_M1X1", "CODE_808030_M1X1",
                        "CODE_808040_M0X0", "CODE_808050_M1X1", "CODE_808050_M0X0", "CODE_808060_M0X0"})
    list += std::string("1: ") + v + "\n";
  for (const char *v : {"CODE_809000_M1X1", "CODE_809010_M1X1", "CODE_809100_M1X1", "CODE_809100_M0X0",
                        "CODE_809200_M0X1", "CODE_809200_M0X0", "CODE_809300_M1X1", "CODE_809310_M1X1"})
    list += std::string("2: ") + v + "\n";
  write_file(root / "variants.txt", list);

  std::map<std::string, std::string> kinds;
  std::string summary;
  // Stops here if the script failed, since the comparisons below would then only repeat that
  // failure.
  ASSERT_TRUE(run_script(root, &kinds, &summary)) << summary;

  struct Case {
    const char *variant, *kind, *why;
  };
  // The rows add up to 6 whole, 2 entry and 8 prefix; the first two totals are checked again in
  // the summary.
  const Case cases[] = {
      {"CODE_808000_M1X1", "whole", "hand-overs in a comment and a string"},
      {"CODE_808010_M1X1", "prefix", "RK_HAND_OVER in the body"},
      {"CODE_808020_M1X1", "entry", "RK_ENTER_HAND_OVER"},
      {"CODE_808030_M1X1", "prefix", "an entry hand-over in some cases only"},
      {"CODE_808040_M0X0", "whole", "width guard and tail jump"},
      {"CODE_808050_M1X1", "prefix", "guarded hand-over, taken at M=1"},
      {"CODE_808050_M0X0", "whole", "guarded hand-over, ruled out at M=0"},
      {"CODE_808060_M0X0", "prefix", "guarded hand-over after SEP"},
      {"CODE_809000_M1X1", "prefix", "a macro that hands over"},
      {"CODE_809010_M1X1", "entry", "a prologue macro that hands over"},
      {"CODE_809100_M1X1", "prefix", "the helper that is the body, at M=1"},
      {"CODE_809100_M0X0", "whole", "the helper that is the body, at M=0"},
      {"CODE_809200_M0X1", "prefix", "a helper of a helper, at X=1"},
      {"CODE_809200_M0X0", "whole", "a helper of a helper, at X=0"},
      {"CODE_809300_M1X1", "whole", "a callee's own hand-over"},
      {"CODE_809310_M1X1", "prefix", "a framed helper as the body"},
  };
  // A variant the script did not report gets an empty class from the map lookup, so it fails here
  // under its own name.
  for (const Case &c : cases) EXPECT_EQ(kinds[c.variant], c.kind) << c.variant << ": " << c.why;
  // Catches names reported beyond the table, which the loop above would not notice.
  EXPECT_EQ(kinds.size(), std::size(cases));
  EXPECT_NE(summary.find("16 variants in 2 subsystems; 2 of them run native code"), std::string::npos) << summary;
  // The run of spaces is part of the match, so a change to the script's column layout fails this
  // too.
  EXPECT_NE(summary.find("run whole:                    6"), std::string::npos) << summary;
  EXPECT_NE(summary.find("hand over at entry:           2"), std::string::npos) << summary;
}

}  // namespace
