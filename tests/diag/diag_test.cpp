// Stack-balance auditor, write logs, busy-word watch, stack tripwire and
// abandoned hand-overs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_write.h"
#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/diag.h"
#include "tests/diag/diag_fixture.h"
#include "tests/support/fifo_rescue.h"
#include "tests/support/row_names.h"

namespace {

// Runs one routine frame: entered with S and the entry kind, left with S at
// `exit_s`.
void run_frame(const char *name, uint8_t entry_kind, uint16_t entry_s, uint16_t exit_s) {
  g_cpu.entry_kind = entry_kind;
  g_cpu.s = entry_s;
  recomp_enter(name);
  g_cpu.s = exit_s;
  recomp_leave();
}

// ---- stack-balance auditor ----------------------------------------------------------

using AuditTest = DiagTest;

TEST_F(AuditTest, JsrReturningTwoBytesHighIsImbalancedRtsIsNot) {
  static const char kName[] = "CODE_808000_M0X0";
  run_frame(kName, 2, 0x01F0, 0x01F4);  // returned with two bytes too many popped
  run_frame(kName, 2, 0x01F0, 0x01F2);  // a plain RTS
  testing::internal::CaptureStderr();
  stack_audit_report(5);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "=== stack-balance auditor: top 1 net-imbalanced funcs ===\n"
            "  +2 bytes net over 2 calls (1 nonzero, last +2): CODE_808000_M0X0\n");
}

TEST_F(AuditTest, ZeroRequestedPrintsOnlyTheHeading) {
  static const char kName[] = "CODE_808000_M0X0";
  run_frame(kName, 3, 0x01F0, 0x01E0);
  testing::internal::CaptureStderr();
  stack_audit_report(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "=== stack-balance auditor: top 0 net-imbalanced funcs ===\n");
}

// Names laid out 16 bytes apart fall into consecutive slots of the table, so
// the slot order of the records is known.
alignas(16) char g_names[8][16] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"};

uint32_t slot_of(const char *p) { return (uint32_t)(((uintptr_t)p & 0xFFFFFFFFu) >> 4) % 2048u; }

struct AuditCase {
  const char *label;
  std::vector<int> nets;  // net imbalance of routine i (0: balanced)
  int n;
  std::vector<int> expected;  // routine indices in report order
};
void PrintTo(const AuditCase &c, std::ostream *os) {
  *os << c.label << " (nets";
  for (int v : c.nets) *os << ' ' << v;
  *os << ", top " << c.n << ')';
}

class AuditOrderTest : public DiagTest, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(AuditOrderTest, OrdersByMagnitudeKeepingSlotOrderOnTies) {
  const AuditCase &c = GetParam();
  for (size_t i = 0; i < c.nets.size(); i++) stack_audit_record(g_names[i], c.nets[i], 0);
  testing::internal::CaptureStderr();
  stack_audit_report(c.n);
  std::string out = testing::internal::GetCapturedStderr();

  // The expectations assume routine i sits in the i-th slot after r0, which
  // holds unless the names straddle the end of the table.
  if (slot_of(g_names[0]) > slot_of(g_names[7])) GTEST_SKIP() << "names wrap around the table";

  std::string want =
      "=== stack-balance auditor: top " + std::to_string(c.expected.size()) + " net-imbalanced funcs ===\n";
  for (int r : c.expected) {
    char line[128];
    snprintf(line, sizeof line, "  %+d bytes net over 1 calls (1 nonzero, last %+d): %s\n", c.nets[r], c.nets[r],
             g_names[r]);
    want += line;
  }
  EXPECT_EQ(out, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, AuditOrderTest,
                         ::testing::Values(AuditCase{"largest_first", {-5, 3, 7, 0, -1}, 20, {2, 0, 1, 4}},
                                           AuditCase{"ties_keep_slot_order", {3, -3, 0, 3}, 20, {0, 1, 3}},
                                           // Only the first n imbalanced slots are collected, then sorted.
                                           AuditCase{"collects_first_n_slots", {1, 0, 2, 9}, 2, {2, 0}},
                                           AuditCase{"balanced_only", {0, 0}, 20, {}}),
                         RowNameFrom<&AuditCase::label>{});

// ---- NMI busy watch ------------------------------------------------------------------

struct BusyCase {
  int32_t frame;
  uint8_t bank;
  uint16_t addr;
  int width;
  bool reported;
};
void PrintTo(const BusyCase &c, std::ostream *os) {
  char text[96];
  snprintf(text, sizeof text, "frame %d, %s write at %02X:%04X", (int)c.frame, c.width == 1 ? "byte" : "word", c.bank,
           c.addr);
  *os << text;
}

class BusyWatchTest : public DiagTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyWatchTest, ReportsOnlyBusyWordWritesFromTheFirstFrame) {
  const BusyCase &c = GetParam();
  plat_setenv("ORVIK_NMI_BUSY_WATCH", "100");
  g_frame_counter = c.frame;
  testing::internal::CaptureStderr();
  if (c.width == 1) {
    bus_write8(&g_cpu, c.bank, c.addr, 0x12);
  } else {
    bus_write16(&g_cpu, c.bank, c.addr, 0x1234);
  }
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("[nmi-busy-write]") != std::string::npos, c.reported) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, BusyWatchTest,
                         ::testing::Values(BusyCase{99, 0x00, 0x003C, 1, false},  // before the first frame
                                           BusyCase{100, 0x00, 0x003C, 1, true},
                                           BusyCase{250, 0x80, 0x003C, 1, true},  // FastROM system bank
                                           BusyCase{100, 0x3F, 0x003C, 2, true},
                                           BusyCase{100, 0x00, 0x003B, 2, true},  // high byte lands on $3C
                                           BusyCase{100, 0x00, 0x003B, 1, false}, BusyCase{100, 0x00, 0x003D, 2, false},
                                           BusyCase{100, 0x00, 0x003D, 1, false},
                                           BusyCase{100, 0x7E, 0x003C, 1, false},  // WRAM bank, not the mirror
                                           BusyCase{100, 0x7E, 0x003C, 2, false}, BusyCase{100, 0x40, 0x003C, 1, false},
                                           BusyCase{100, 0x00, 0x203C, 1, false}),
                         [](const ::testing::TestParamInfo<BusyCase> &i) {
                           return row_name_f("frame%d_%s_at_%02X_%04X", (int)i.param.frame,
                                             i.param.width == 1 ? "byte" : "word", i.param.bank, i.param.addr);
                         });

TEST_F(DiagTest, BusyWatchLineCarriesRegistersNameAndInterpreterPc) {
  plat_setenv("ORVIK_NMI_BUSY_WATCH", "0x10");  // any base
  static const uint32_t pc = 0xFF808123;
  diag_set_interp_pc_source(&pc);
  g_frame_counter = 16;
  g_cpu.s = 0x01F0;
  g_cpu.pb = 0x80;
  testing::internal::CaptureStderr();
  bus_write16(&g_cpu, 0x00, 0x003B, 0x8001);
  g_cpu.entry_kind = 3;
  recomp_enter("CODE_80B527_M0X0");
  bus_write8(&g_cpu, 0x80, 0x003C, 0x80);
  recomp_leave();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[nmi-busy-write] frame=16 width=2 addr=$003B value=$8001 S=$01F0 PB=$80 func=<none> "
            "interp_pc=$808123\n"
            "[nmi-busy-write] frame=16 width=1 addr=$003C value=$0080 S=$01F0 PB=$80 func=CODE_80B527_M0X0 "
            "interp_pc=$808123\n");
}

// With no switch set the observers leave the bus at the first write; with
// one set they stay.
TEST_F(DiagTest, ObserversLeaveTheBusWhenNoSwitchAsks) {
  EXPECT_TRUE(bus_write_observed());
  bus_write8(&g_cpu, 0x00, 0x0010, 1);
  EXPECT_FALSE(bus_write_observed());
  EXPECT_EQ(wram[0x10], 1);
  diag_reset_for_tests();
  diag_install();
  plat_setenv("ORVIK_NMI_BUSY_WATCH", "0");
  testing::internal::CaptureStderr();
  bus_write8(&g_cpu, 0x00, 0x0010, 2);
  EXPECT_TRUE(bus_write_observed());
  bus_write8(&g_cpu, 0x00, 0x003C, 3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[nmi-busy-write]"), std::string::npos);
}

TEST_F(DiagTest, BusyWatchIsReadOncePerProcess) {
  g_frame_counter = 5;
  testing::internal::CaptureStderr();
  bus_write8(&g_cpu, 0x00, 0x003C, 1);  // first write: the watch is off
  plat_setenv("ORVIK_NMI_BUSY_WATCH", "0");
  bus_write8(&g_cpu, 0x00, 0x003C, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- address write log ------------------------------------------------------------------

struct AddrCase {
  const char *label;
  uint8_t bank;
  uint16_t addr;
  uint16_t value;
  int width;
  const char *routine;  // null: no routine running
  const char *line;     // null: no line
};
void PrintTo(const AddrCase &c, std::ostream *os) {
  char text[128];
  snprintf(text, sizeof text, "%s (%02X:%04X=%04X w%d in %s)", c.label, c.bank, c.addr, c.value, c.width,
           c.routine ? c.routine : "no routine");
  *os << text;
}

class AddrLogTest : public DiagTest, public ::testing::WithParamInterface<AddrCase> {};

TEST_P(AddrLogTest, WritesOneLinePerWriteInRange) {
  const AddrCase &c = GetParam();
  std::string path = scratch("addr.log");
  plat_setenv("ORVIK_WLOG_ADDR", ("0000:1FFF:" + path).c_str());
  g_frame_counter = 7;
  if (c.routine) {
    g_cpu.entry_kind = 2;
    recomp_enter(c.routine);
  }
  if (c.width == 1) {
    bus_write8(&g_cpu, c.bank, c.addr, (uint8_t)c.value);
  } else {
    bus_write16(&g_cpu, c.bank, c.addr, c.value);
  }
  if (c.routine) recomp_leave();
  diag_reset_for_tests();  // closes the file
  EXPECT_EQ(read_file(path), c.line ? std::string(c.line) + "\n" : std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddrLogTest,
    ::testing::Values(
        AddrCase{"word", 0x7E, 0x0010, 0x1234, 2, "CODE_808000_M0X0", "f7      7E:0010=1234 w2 CODE_808000_M0X0"},
        AddrCase{"byte", 0x00, 0x1FFF, 0x00AB, 1, "bank_00_9634_M1X0", "f7      00:1FFF=AB w1 bank_00_9634_M1X0"},
        AddrCase{"any_bank", 0x7F, 0x0000, 0x0005, 2, nullptr, "f7      7F:0000=0005 w2 ?"},
        AddrCase{"above_range", 0x7E, 0x2000, 0x0001, 1, "CODE_808000_M0X0", nullptr}),
    RowNameFrom<&AddrCase::label>{});

TEST_F(DiagTest, AddressLogStopsAtTheCap) {
  std::string path = scratch("addr.log");
  plat_setenv("ORVIK_WLOG_ADDR", ("100:10f:" + path).c_str());
  plat_setenv("ORVIK_WLOG_ADDR_CAP", "0x2");
  for (uint16_t a = 0x0100; a < 0x0110; a++) bus_write8(&g_cpu, 0x7E, a, 1);
  diag_reset_for_tests();
  EXPECT_EQ(read_file(path), "f0      7E:0100=01 w1 ?\nf0      7E:0101=01 w1 ?\n");
}

TEST_F(DiagTest, AddressLogWithoutPathStaysOff) {
  plat_setenv("ORVIK_WLOG_ADDR", "0000:1FFF:");
  bus_write8(&g_cpu, 0x7E, 0x0010, 1);  // must not crash or write anywhere
  SUCCEED();
}

TEST_F(DiagTest, AddressLogStateColumnsReadTheDirectPage) {
  std::string path = scratch("addr.log");
  plat_setenv("ORVIK_WLOG_ADDR", ("0:ffff:" + path).c_str());
  plat_setenv("ORVIK_WLOG_STATE", "");  // present, even empty
  static const uint32_t pc = 0x00C0DE;
  diag_set_interp_pc_source(&pc);
  g_cpu.a = 0x1111;
  g_cpu.x = 0x2222;
  g_cpu.y = 0x3333;
  g_cpu.s = 0x01F0;
  g_cpu.d = 0x0100;
  g_cpu.db = 0x7E;
  g_cpu.flag_m = 1;
  g_cpu.flag_x = 0;
  for (int i = 0x34; i <= 0x57; i++) wram[0x100 + i] = (uint8_t)i;
  g_frame_counter = 123456;
  bus_write8(&g_cpu, 0x7F, 0x8000, 0x5A);
  EXPECT_EQ(g_cpu.open_bus, 0x5A);  // the column reads leave the open bus alone
  diag_reset_for_tests();
  EXPECT_EQ(read_file(path),
            "f123456 7F:8000=5A w1 ? A=1111 X=2222 Y=3333 S=01F0 D=0100 DB=7E M=1 Xf=0 IPC=00C0DE p34=363534 "
            "p38=3938 p3C=3D3C p3E=3F3E p42=42 p46=46 p4A=4A p4E=4E p52=52 p53=53 p54=5554 p56=56 p57=57\n");
}

// The writes that reach the system, as the file-operation table sees them.
std::vector<std::string> g_writes;
ssize_t recorded_write(int fd, const void *bytes, size_t n) {
  g_writes.emplace_back((const char *)bytes, n);
  return plat_system_file_ops()->write(fd, bytes, n);
}

// Each record of the address write log goes out in one write, its newline
// last, and as it ends (before the next record): on standard output's own
// file a log line of another thread then never lands inside one. With and
// without the state columns, whose record is written in three parts.
TEST_F(DiagTest, AddressLogWritesEachRecordWholeInOneWrite) {
  for (bool state : {false, true}) {
    SCOPED_TRACE(state ? "with the state columns" : "without");
    diag_reset_for_tests();
    const std::string path = scratch(state ? "state.log" : "plain.log");
    plat_setenv("ORVIK_WLOG_ADDR", ("0:ffff:" + path).c_str());
    if (state) plat_setenv("ORVIK_WLOG_STATE", "1");
    PlatFileOps ops = *plat_system_file_ops();
    ops.write = recorded_write;
    g_writes.clear();
    plat_set_file_ops(&ops);
    for (uint16_t a = 0x0100; a < 0x0104; a++) {
      bus_write8(&g_cpu, 0x7E, a, 1);
      EXPECT_EQ(g_writes.size(), (size_t)(a - 0x0100 + 1)) << "the record waits for another";
    }
    plat_set_file_ops(nullptr);
    diag_reset_for_tests();
    ASSERT_EQ(g_writes.size(), 4u);
    std::string all;
    for (const std::string &w : g_writes) {
      EXPECT_EQ(w.rfind("f0      7E:01", 0), 0u) << w;
      EXPECT_EQ(w.find('\n'), w.size() - 1) << w;
      all += w;
    }
    EXPECT_EQ(read_file(path), all);
  }
}

// ---- call write log ------------------------------------------------------------------------

class CallLogTest : public DiagTest {
 protected:
  void SetUp() override {
    DiagTest::SetUp();
    path = scratch("call.log");
    plat_setenv("ORVIK_WLOG", path.c_str());
  }
  std::string path;
};

TEST_F(CallLogTest, ArmedRoutineLogsItsWritesBetweenHeaderAndExit) {
  g_cpu.a = 0x00FF;
  g_cpu.x = 0x0010;
  g_cpu.y = 0x0020;
  g_cpu.flag_m = 1;
  g_cpu.flag_x = 0;
  g_cpu.db = 0x7E;
  g_cpu.pb = 0x80;
  g_cpu.entry_kind = 3;
  recomp_enter("vram_payload_handler_M1X0");
  recomp_enter("vram_payload_handler_M1X1");  // nested: the outer call stays the logged one
  bus_write16(&g_cpu, 0x7E, 0x2000, 0xBEEF);
  recomp_leave();
  bus_write8(&g_cpu, 0x00, 0x2118, 0x07);
  g_cpu.a = 0x0001;
  recomp_leave();
  bus_write8(&g_cpu, 0x00, 0x2118, 0x08);  // after the call: not logged
  diag_reset_for_tests();
  EXPECT_EQ(read_file(path),
            "# CALL 0 vram_payload_handler_M1X0 A=00FF X=0010 Y=0020 M=1 Xf=0 DB=7E PB=80\n"
            "7E:2000=BEEF w2\n"
            "00:2118=07 w1\n"
            "# EXIT 0 A=0001 X=0010 Y=0020 M=1 Xf=0 DB=7E\n");
}

TEST_F(CallLogTest, CallsWithoutWritesLeaveNothingAndDoNotCount) {
  plat_setenv("ORVIK_WLOG_MAXCALLS", "2");
  plat_setenv("ORVIK_WLOG_FUNC_PREFIX", "CODE_80");
  const char *names[] = {"CODE_80A000_M0X0", "CODE_80A100_M0X0", "bank_00_9000_M0X0", "CODE_80A200_M0X0",
                         "CODE_80A300_M0X0"};
  for (int i = 0; i < 5; i++) {
    g_cpu.entry_kind = 2;
    recomp_enter(names[i]);
    if (i != 0) bus_write8(&g_cpu, 0x7E, (uint16_t)i, (uint8_t)i);
    recomp_leave();
  }
  diag_reset_for_tests();
  // The first call wrote nothing, the third does not match, the fifth is
  // over the maximum of two.
  EXPECT_EQ(read_file(path),
            "# CALL 0 CODE_80A100_M0X0 A=0000 X=0000 Y=0000 M=1 Xf=1 DB=00 PB=00\n"
            "7E:0001=01 w1\n"
            "# EXIT 0 A=0000 X=0000 Y=0000 M=1 Xf=1 DB=00\n"
            "# CALL 1 CODE_80A200_M0X0 A=0000 X=0000 Y=0000 M=1 Xf=1 DB=00 PB=00\n"
            "7E:0003=03 w1\n"
            "# EXIT 1 A=0000 X=0000 Y=0000 M=1 Xf=1 DB=00\n");
}

// A frame abandoned by the watchdog inside the logged routine never leaves
// it: the next frame's reset closes that call, and the next logged routine
// is logged again, at whatever depth it is entered.
TEST_F(CallLogTest, AnAbandonedFrameDoesNotSwallowTheNextCall) {
  g_cpu.entry_kind = 3;
  recomp_enter("bank_00_8000_M1X1");
  recomp_enter("vram_payload_handler_M1X0");  // armed one frame deep
  bus_write8(&g_cpu, 0x7E, 0x0001, 0x11);
  recomp_depth = 0;  // the watchdog's jump back drops every frame
  recomp_current_name = "(none)";
  diag_frame_reset();
  recomp_enter("vram_payload_handler_M1X1");
  bus_write8(&g_cpu, 0x7E, 0x0002, 0x22);
  recomp_leave();
  diag_reset_for_tests();
  std::vector<std::string> lines = read_lines(path);
  ASSERT_EQ(lines.size(), 6u) << read_file(path);
  EXPECT_EQ(lines[1], "7E:0001=11 w1");
  EXPECT_EQ(lines[2].rfind("# EXIT 0 ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("# CALL 1 vram_payload_handler_M1X1 ", 0), 0u);
  EXPECT_EQ(lines[4], "7E:0002=22 w1");
  EXPECT_EQ(lines[5].rfind("# EXIT 1 ", 0), 0u);
}

TEST_F(CallLogTest, BridgeOpensACallByName) {
  wlog_call("interp:scoped_target");
  bus_write8(&g_cpu, 0x7E, 0x0042, 0x99);
  wlog_exit();
  wlog_exit();  // a second close does nothing
  diag_reset_for_tests();
  std::vector<std::string> lines = read_lines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("# CALL 0 interp:scoped_target ", 0), 0u);
  EXPECT_EQ(lines[1], "7E:0042=99 w1");
}

// ---- abandoned hand-overs ------------------------------------------------------------------

struct AbandonCase {
  uint16_t entry_s;
  uint32_t size;
  uint16_t s_after;
};
void PrintTo(const AbandonCase &c, std::ostream *os) {
  char text[80];
  snprintf(text, sizeof text, "S %04X at the entry, size %X: S %04X after", c.entry_s, (unsigned)c.size, c.s_after);
  *os << text;
}

class AbandonRepairTest : public DiagTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonRepairTest, RestoresTheCallersStackLevel) {
  const AbandonCase &c = GetParam();
  g_cpu.s = 0x0123;
  testing::internal::CaptureStderr();
  EXPECT_EQ(abandon_balanced(&g_cpu, 0x00B000, c.entry_s, c.size), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_cpu.s, c.s_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbandonRepairTest,
                         ::testing::Values(AbandonCase{0x01F0, 3, 0x01F3}, AbandonCase{0x01F0, 2, 0x01F2},
                                           AbandonCase{0x01F0, 0, 0x01F0},
                                           AbandonCase{0x01F0, 1, 0x01F0},      // old boolean: treated as 0
                                           AbandonCase{0x01F0, 0x103, 0x01F3},  // low 8 bits of the size
                                           AbandonCase{0xFFFF, 2, 0x0001}),     // wraps in 16 bits
                         [](const ::testing::TestParamInfo<AbandonCase> &i) {
                           return row_name_f("entry_s_%04X_size_0x%X", i.param.entry_s, (unsigned)i.param.size);
                         });

TEST_F(DiagTest, AbandonReportsEachSiteOnceAndCountsEveryHit) {
  g_frame_counter = 42;
  testing::internal::CaptureStderr();
  abandon_balanced(&g_cpu, 0x00B527, 0x01F0, 3);
  g_frame_counter = 43;
  abandon_balanced(&g_cpu, 0x00B527, 0x01E0, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[unresolved-abandon] first hit site=$00B527 frame=42 entry_s=$01F0 hrv=3 (handler side effects "
            "SKIPPED \xE2\x80\x94 authorize this dispatch)\n");
  AbandonSite rec{};
  ASSERT_TRUE(diag_abandon_find(0x00B527, &rec));
  EXPECT_EQ(rec.hits, 2u);
  EXPECT_EQ(rec.first_frame, 42);
  EXPECT_EQ(rec.last_frame, 43);
  EXPECT_EQ(rec.frame_size, 2u);
  EXPECT_EQ(diag_abandon_count(), 2u);
}

TEST_F(DiagTest, AbandonLegacySizeIsReportedOnce) {
  g_cpu.s = 0x01E9;
  testing::internal::CaptureStderr();
  abandon_balanced(&g_cpu, 0x00C000, 0x01F0, 1);
  std::string first = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first,
            "[abandon_balanced] LEGACY hrv==1 seen at $00C000 (S=$01E9 entry_s=$01F0) \xE2\x80\x94 a "
            "host_return_valid setter still writes boolean 1; frame size unknown, restoring entry baseline only\n"
            "[unresolved-abandon] first hit site=$00C000 frame=0 entry_s=$01F0 hrv=0 (handler side effects "
            "SKIPPED \xE2\x80\x94 authorize this dispatch)\n");
  testing::internal::CaptureStderr();
  abandon_balanced(&g_cpu, 0x00C100, 0x01F0, 1);
  std::string second = testing::internal::GetCapturedStderr();
  EXPECT_EQ(second.find("LEGACY"), std::string::npos);
}

TEST_F(DiagTest, AbandonTableFullCountsNewSitesAsOverflow) {
  testing::internal::CaptureStderr();
  for (uint32_t i = 0; i < 256; i++) abandon_balanced(&g_cpu, 0x010000 + i, 0x01F0, 2);
  testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  abandon_balanced(&g_cpu, 0x020000, 0x01F0, 2);
  abandon_balanced(&g_cpu, 0x0100FF, 0x01F0, 2);  // known site still counted
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(diag_abandon_overflow(), 1u);
  EXPECT_EQ(diag_abandon_count(), 258u);
  EXPECT_FALSE(diag_abandon_find(0x020000, nullptr));
  AbandonSite rec{};
  ASSERT_TRUE(diag_abandon_find(0x0100FF, &rec));
  EXPECT_EQ(rec.hits, 2u);
  EXPECT_EQ(g_cpu.s, 0x01F2);
}

// ---- stack tripwire --------------------------------------------------------------------------

TEST_F(DiagTest, TripwireIsSilentWithoutTheSwitch) {
  g_cpu.s = 0x00FF;
  bus_write8(&g_cpu, 0x00, 0x00FF, 0x12);
  EXPECT_EQ(wram[0xFF], 0x12);
}

TEST_F(DiagTest, TripwireAbortsWhenAPushReachesTheDirectPage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  plat_setenv("ORVIK_STACK_TRIPWIRE", "1");
  g_cpu.s = 0x01FF;
  bus_write8(&g_cpu, 0x00, 0x01FF, 0x12);  // stack page: fine
  g_cpu.s = 0x00FE;
  bus_write8(&g_cpu, 0x7E, 0x00FE, 0x12);  // only bank 0 is watched
  bus_write8(&g_cpu, 0x00, 0x00FD, 0x12);  // not at S
  g_cpu.entry_kind = 2;
  recomp_enter("CODE_80C000_M1X1");
  EXPECT_DEATH(bus_write8(&g_cpu, 0x00, 0x00FE, 0x34),
               "\\[stack-tripwire\\] frame=0 S=\\$00FE value=\\$34 func=CODE_80C000_M1X1 interp_pc=\\$000000\n"
               "Recomp call stack \\(1 deep\\):\n  \\[0\\] CODE_80C000_M1X1");
  recomp_leave();
}

// ---- outputs on a named pipe ------------------------------------------------------------

// The call write log pointed at a named pipe that nobody reads, or into a
// missing folder, is refused at once with one line naming the file, the
// reason and the variable, and stays off. (A run of the program never arms
// it on a test cartridge, so it is tried here; the address log and the
// journal are tried in whole runs. A blocking open would wait for a reader:
// the guard opens one after two seconds, so such a wait shows as a failure,
// not a hang.)
TEST_F(CallLogTest, NamedPipeIsRefusedAtOnce) {
  const std::string pipe = scratch("call.fifo");
  FifoRescue guard(pipe, 2000, FifoRescue::kWriter);
  ASSERT_TRUE(guard.made());
  const struct {
    std::string path;
    const char *reason;
  } cases[] = {
      {pipe, "it is a named pipe (FIFO) that nobody reads"},
      {scratch("nodir") + "/call.log", "No such file or directory"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    diag_reset_for_tests();
    plat_setenv("ORVIK_WLOG", c.path.c_str());
    testing::internal::CaptureStderr();
    g_cpu.entry_kind = 2;
    recomp_enter("vram_payload_handler_M0X0");
    bus_write8(&g_cpu, 0x7E, 0x0010, 1);
    recomp_leave();
    recomp_enter("vram_payload_handler_M0X0");  // tried once only
    bus_write8(&g_cpu, 0x7E, 0x0010, 1);
    recomp_leave();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[wlog] cannot open the call write log " + c.path + ": " + c.reason + " (from ORVIK_WLOG)\n");
  }
  EXPECT_FALSE(guard.rescued());
  diag_reset_for_tests();
}

}  // namespace

// ---- the address write log's variables as written ------------------------------------

// ORVIK_WLOG_ADDR and ORVIK_WLOG_ADDR_CAP taken otherwise than written: each
// named once on standard error, with the text written and what is used, and
// the log as the line says. FILE in a text stands for the log's path.
struct WlogVarRow {
  const char *what;
  std::string addr;                // ORVIK_WLOG_ADDR
  const char *cap;                 // ORVIK_WLOG_ADDR_CAP, null for unset
  std::vector<uint16_t> writes;    // byte writes to bank $7E, in order
  std::vector<std::string> lines;  // each exactly once on standard error, as a whole line
  std::vector<uint16_t> logged;    // the addresses the log holds, in order
  bool file_made = true;           // whether the log is made
};

TEST_F(DiagTest, AddressLogVariablesTakenOtherwiseAreNamedOnce) {
  const WlogVarRow rows[] = {
      {"a last address of nine digits",
       "0000:100001000:FILE",
       nullptr,
       {0x0010, 0x2000, 0xFFFF},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:100001000:FILE' has the last address 100001000, which is above "
        "FFFF; using FFFF"},
       {0x0010, 0x2000, 0xFFFF}},
      {"a last address of 2^32",
       "0000:100000000:FILE",
       nullptr,
       {0x0001, 0xFFFF},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:100000000:FILE' has the last address 100000000, which is above "
        "FFFF; using FFFF"},
       {0x0001, 0xFFFF}},
      {"a first address of nine digits",
       "100000010:0020:FILE",
       nullptr,
       {0x0010, 0xFFFF},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR': '100000010:0020:FILE' has the first address 100000010, which is above "
        "FFFF (read as FFFF, the first address is above the last); an empty address write log is left"},
       {}},
      {"the digits written are named",
       "0000:123456789:FILE",
       nullptr,
       {0x8000},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:123456789:FILE' has the last address 123456789, which is above "
        "FFFF; using FFFF"},
       {0x8000}},
      {"a negative first address",
       "-1:FFFF:FILE",
       nullptr,
       {0x0010, 0xFFFF},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR': '-1:FFFF:FILE' has the first address -1, which is negative; using FFFF"},
       {0xFFFF}},
      {"leading zeros are no digits above", "0000:0000FFFF:FILE", nullptr, {0xFFFF}, {}, {0xFFFF}},
      {"a path longer than 511 characters",
       "0000:FFFF:DEEP",
       nullptr,
       {0x0010},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:FFFF:DEEP' names a file whose path is too long (LEN characters, at "
        "most 511); no address write log is written"},
       {},
       false},
      {"a cap that is no number",
       "0000:FFFF:FILE",
       "abc",
       {0x0010, 0x0011},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR_CAP': 'abc' is not a number; using 0 (the address write log stays empty)",
        "[wlog] The address write log FILE reached its cap of 0 line(s) (ORVIK_WLOG_ADDR_CAP); later writes are not "
        "logged."},
       {}},
      {"a negative cap",
       "0000:FFFF:FILE",
       "-5",
       {0x0010},
       {"[wlog] Variable 'ORVIK_WLOG_ADDR_CAP': '-5' is below 0; using 0 (the address write log stays empty)",
        "[wlog] The address write log FILE reached its cap of 0 line(s) (ORVIK_WLOG_ADDR_CAP); later writes are not "
        "logged."},
       {}},
      {"a cap reached",
       "0000:FFFF:FILE",
       "0x3",
       {0x0010, 0x0011, 0x0012, 0x0013, 0x0014},
       {"[wlog] The address write log FILE reached its cap of 3 line(s) (ORVIK_WLOG_ADDR_CAP); later writes are not "
        "logged."},
       {0x0010, 0x0011, 0x0012}},
      {"a cap not reached", "0000:FFFF:FILE", "3", {0x0010, 0x0011, 0x0012}, {}, {0x0010, 0x0011, 0x0012}},
      {"an empty cap keeps the default", "0000:FFFF:FILE", "", {0x0010}, {}, {0x0010}},
  };
  for (const WlogVarRow &row : rows) {
    SCOPED_TRACE(row.what);
    diag_reset_for_tests();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/w.log";
    // A path whose first 511 characters name a file that could be made.
    const std::string deep_folder = folder + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
    std::filesystem::create_directories(deep_folder);
    const std::string deep = deep_folder + "/" + std::string(200, 'c') + ".log";
    auto fill = [&](std::string text) {
      for (const auto &[mark, by] : {std::pair<std::string, std::string>{"FILE", path}, {"DEEP", deep}})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
          text.replace(at, mark.size(), by);
      return text;
    };
    const std::string addr = fill(row.addr);
    plat_setenv("ORVIK_WLOG_ADDR", addr.c_str());
    if (row.cap) plat_setenv("ORVIK_WLOG_ADDR_CAP", row.cap);
    else plat_unsetenv("ORVIK_WLOG_ADDR_CAP");
    testing::internal::CaptureStderr();
    for (uint16_t a : row.writes) bus_write8(&g_cpu, 0x7E, a, 0x5A);
    diag_reset_for_tests();  // closes the log
    const std::string err = "\n" + testing::internal::GetCapturedStderr();
    for (std::string line : row.lines) {
      line = fill(line);
      if (size_t at = line.find("LEN"); at != std::string::npos)
        line.replace(at, 3, std::to_string(addr.size() - strlen("0000:FFFF:")));
      size_t count = 0;
      for (size_t at = err.find("\n" + line + "\n"); at != std::string::npos; at = err.find("\n" + line + "\n", at + 1))
        count++;
      EXPECT_EQ(count, 1u) << line << "\n" << err;
    }
    if (row.lines.empty()) {
      EXPECT_EQ(err.find("[wlog]"), std::string::npos) << err;
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n') - 1, (long)row.lines.size()) << err;
    if (!row.file_made) {
      EXPECT_TRUE(std::filesystem::is_empty(deep_folder)) << "nothing is written at a cut name";
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    std::string expected;
    for (uint16_t a : row.logged) {
      char line[64];
      snprintf(line, sizeof line, "f0      7E:%04X=5A w1 ?\n", a);
      expected += line;
    }
    EXPECT_EQ(read_file(path), expected);
  }
}
