/*
 * Exercises the lookup that turns a 24-bit target address and the M and X flags into a native
 * body, and the fallbacks taken when there is none. The fake bodies append a line to g_calls,
 * while the fake bridge functions store the target in g_miss_target and return 5 or 6, so a return
 * value shows which path ran. The fixture installs the table and the bridge before each test and
 * removes them after it; tests that need another table replace it once the fixture has run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/kit.h"

namespace {

std::vector<uint8_t> g_wram;
std::vector<std::string> g_calls;
uint32_t g_miss_target = 0;

uint32_t reset_m1x1(CpuState *cpu) {
  // The bank is printed in decimal, so bank $80 reads as pb=128 in the expected strings.
  g_calls.push_back("8000 M1X1 kind=" + std::to_string(cpu->entry_kind) + " pb=" + std::to_string(cpu->pb));
  return 0;
}
uint32_t vblank_m1x1(CpuState *cpu) {
  g_calls.push_back("80E0 M1X1 kind=" + std::to_string(cpu->entry_kind) + " pb=" + std::to_string(cpu->pb));
  return 0;
}
uint32_t only_m0x0(CpuState *) {
  g_calls.push_back("9000 M0X0");
  return 7;
}
uint32_t rec_miss(CpuState *, uint32_t t, uint32_t, uint16_t) {
  g_miss_target = t;
  return 5;
}
uint32_t rec_call(CpuState *, uint32_t t, uint32_t, int, uint32_t *) {
  g_miss_target = t;
  return 6;
}
// The return values tell the two bridges apart: 6 comes from the call bridge, 5 from the miss
// bridge.
const BridgeOps kOps = {rec_call, nullptr, rec_miss, nullptr, nullptr};

// A variant's slot is M * 2 + X, so M1X1 is slot 3 and M0X0 slot 0. Rows ascend by address and the
// ROM rows have bit 23 clear; banks $80-$BF reach them through the mirror. The table check is
// given only the first three rows, because it refuses WRAM addresses.
const DispatchEntry kTable[] = {
    {0x008000, {nullptr, nullptr, nullptr, reset_m1x1}, 0, {nullptr, nullptr, nullptr, "CODE_808000_M1X1"}},
    {0x0080E0, {nullptr, nullptr, nullptr, vblank_m1x1}, 0, {nullptr, nullptr, nullptr, "CODE_8080E0_M1X1"}},
    {0x009000, {only_m0x0, nullptr, nullptr, nullptr}, 0, {"bank_00_9000_M0X0", nullptr, nullptr, nullptr}},
    {0x7E2000, {nullptr, nullptr, nullptr, reset_m1x1}, 0, {nullptr, nullptr, nullptr, "x"}},  // WRAM code (tests only)
};

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_wram.assign(kWramSize, 0);
    // The state gets a pointer into g_wram, so the vector must have its full size before this call
    // and must not be resized during a test.
    cpu_state_init(&g_cpu, g_wram.data());
    g_cpu.flag_e = 0;
    bus_set_devices(nullptr);
    dispatch_set_table(kTable, 4);
    dispatch_set_guard_table(nullptr, 0);
    ram_guard_reset_reports();
    bridge_set_ops(&kOps);
    g_calls.clear();
    g_miss_target = 0;
  }
  void TearDown() override {
    dispatch_set_table(nullptr, 0);
    bridge_set_ops(nullptr);
  }
  void flags(int m, int x) {
    g_cpu.flag_m = (uint8_t)m;
    g_cpu.flag_x = (uint8_t)x;
  }
  CpuState *cpu = &g_cpu;
};

TEST_F(DispatchTest, MirrorRetryEntersWithTargetBank) {
  // No row holds $8080E0, so the lookup clears bit 23 and finds $0080E0. The body still sees bank
  // $80 (128) from the target, not bank 0 from the row. The flags are left as initialised, with M
  // and X both 1, which selects slot 3.
  EXPECT_EQ(dispatch_indirect(cpu, 0x8080E0, 0x01F0, 0x1234), 0u);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0], "80E0 M1X1 kind=0 pb=128");
}

TEST_F(DispatchTest, HasNativeDependsOnFlags) {
  struct Case {
    uint32_t target;
    int m, x;
    bool native;
  };
  // $808000 finds the row of $008000, but $408000 and $C08000 do not, since the mirror step
  // applies only with bit 22 clear. $809000 with M0X1 does reach a row, yet its slot 1 is empty,
  // so it counts as not native.
  const Case cases[] = {
      {0x008000, 0, 0, false}, {0x008000, 1, 1, true}, {0x808000, 1, 1, true},  {0x408000, 1, 1, false},
      {0xC08000, 1, 1, false}, {0x009000, 0, 0, true}, {0x809000, 0, 1, false}, {0x123456, 1, 1, false},
  };
  for (const Case &c : cases) {
    flags(c.m, c.x);
    EXPECT_EQ(dispatch_has_native(cpu, c.target), c.native) << std::hex << c.target << " M" << c.m << "X" << c.x;
  }
}

// The floor's bounce asks once for the body and the inline bytes to skip.
TEST_F(DispatchTest, NativeLookupGivesTheBodyAndItsInlineBytes) {
  static const DispatchEntry table[] = {
      {0x00A000, {only_m0x0, nullptr, nullptr, nullptr}, 2, {"bank_00_A000_M0X0", nullptr, nullptr, nullptr}},
      {0x40B000, {nullptr, nullptr, nullptr, reset_m1x1}, 1, {nullptr, nullptr, nullptr, "x"}},
  };
  dispatch_set_table(table, 2);
  struct Case {
    uint32_t target;
    int m, x;
    RecompFn fn;
    uint8_t flag;
  };
  // $C0B000 would match the $40B000 row if bit 23 were simply cleared; the expected null and 0 pin
  // down that this does not happen.
  const Case cases[] = {
      {0x00A000, 0, 0, only_m0x0, 2},  {0x80A000, 0, 0, only_m0x0, 2},  // the FastROM mirror
      {0x80A000, 1, 1, nullptr, 2},                                     // no such variant: still its bytes
      {0x40B000, 1, 1, reset_m1x1, 1}, {0xC0B000, 1, 1, nullptr, 0},    // no mirror with bit 22 set
      {0x123456, 0, 0, nullptr, 0},
  };
  for (const Case &c : cases) {
    flags(c.m, c.x);
    // Starting from a value no row uses shows that the byte is written on a failed lookup too,
    // where 0 is expected.
    uint8_t flag = 0xEE;
    EXPECT_EQ(dispatch_native(cpu, c.target, &flag), c.fn) << std::hex << c.target;
    EXPECT_EQ(flag, c.flag) << std::hex << c.target;
    EXPECT_EQ(flag, dispatch_flag(c.target)) << std::hex << c.target;
    EXPECT_EQ(dispatch_native(cpu, c.target, nullptr) != nullptr, dispatch_has_native(cpu, c.target));
  }
}

TEST_F(DispatchTest, IndirectFallbacks) {
  // No entry anywhere, bit 22 set: a plain return with S restored.
  cpu->s = 0x0100;
  // S takes the third argument, $01F3, whatever it held before, and PB takes the target's bank.
  EXPECT_EQ(dispatch_indirect(cpu, 0xC01234, 0x01F3, 0), 0u);
  EXPECT_EQ(cpu->s, 0x01F3);
  EXPECT_EQ(cpu->pb, 0xC0);
  EXPECT_TRUE(g_calls.empty());
  // Entry without the variant: the dispatch miss bridge.
  flags(1, 1);
  EXPECT_EQ(dispatch_indirect(cpu, 0x009000, 0x01F0, 0), 5u);
  EXPECT_EQ(g_miss_target, 0x009000u);
  // Mirror found but variant missing: miss with the original target.
  EXPECT_EQ(dispatch_indirect(cpu, 0x809000, 0x01F0, 0), 5u);
  EXPECT_EQ(g_miss_target, 0x809000u);
  EXPECT_EQ(cpu->pb, 0x80);
}

TEST_F(DispatchTest, PushCallAndWithKind) {
  flags(1, 1);
  cpu->s = 0x01F0;
  // The pushed return address is $4000 + 2 = $4002, high byte first: $40 goes to $01F0 and $02 to
  // $01EF, which leaves S at $01EE.
  EXPECT_EQ(dispatch_push_call(cpu, 0x808000, 0x4000), 0u);
  EXPECT_EQ(g_wram[0x01F0], 0x40);
  EXPECT_EQ(g_wram[0x01EF], 0x02);
  EXPECT_EQ(cpu->s, 0x01EE);
  EXPECT_EQ(g_calls.back(), "8000 M1X1 kind=2 pb=0");        // PB untouched
  EXPECT_EQ(dispatch_push_call(cpu, 0x809000, 0x4000), 6u);  // no M1X1 variant: bridge_call
  EXPECT_EQ(dispatch_with_kind(cpu, 0x8080E0, 3), 0u);
  EXPECT_EQ(g_calls.back(), "80E0 M1X1 kind=3 pb=0");
  EXPECT_EQ(dispatch_with_kind(cpu, 0x809000, 3), 0u);  // none: 0, nothing called
  EXPECT_EQ(dispatch_flag(0x8080E0), 0);
  // An address without a row gives 0, the same as a row with no inline bytes, so 0 alone doesn't
  // show that a row exists.
  EXPECT_EQ(dispatch_flag(0xFFFFFF), 0);
}

TEST_F(DispatchTest, RamGuardRefusesWramAndReportsOnPowersOfTwo) {
  flags(1, 1);
  testing::internal::CaptureStderr();
  // True means refused. Nine refusals print at counts 1, 2, 4 and 8, and the ninth stays silent,
  // hence four lines.
  for (int i = 0; i < 9; i++) EXPECT_TRUE(ram_guard(cpu, 0x7E2000));
  std::string err = testing::internal::GetCapturedStderr();
  int lines = 0;
  for (char c : err) lines += c == '\n';
  EXPECT_EQ(lines, 4);  // 1st, 2nd, 4th, 8th
  EXPECT_NE(err.find("[ram-guard] $7E2000 has an AOT body but no guard record"), std::string::npos);
  EXPECT_FALSE(dispatch_has_native(cpu, 0x7E2000));
  EXPECT_FALSE(ram_guard(cpu, 0x808000));

  // A matching guard record lets the body run; a changed byte refuses it.
  g_wram[0x2000] = 0xA9;
  g_wram[0x2001] = 0x01;
  uint8_t code[2] = {0xA9, 0x01};
  // The record holds the address, the length and the FNV-1a hash of the expected bytes; $7E2000 is
  // offset 0x2000 in g_wram.
  GuardRecord rec = {0x7E2000, 2, fnv1a32_bytes(code, 2)};
  dispatch_set_guard_table(&rec, 1);
  EXPECT_FALSE(ram_guard(cpu, 0x7E2000));
  g_wram[0x2001] = 0x02;
  // Counting starts again, so the next refusal is a first one and prints. After the earlier
  // refusals of this address its count could fall between powers of two.
  ram_guard_reset_reports();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ram_guard(cpu, 0x7E2000));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no longer match"), std::string::npos);
}

TEST_F(DispatchTest, GuardReportTableHolds32Addresses) {
  testing::internal::CaptureStderr();
  // The addresses run from $7F0000 to $7F0020, one more than the report table holds. None has a
  // row in kTable, yet the guard refuses and reports them.
  for (uint32_t i = 0; i < 33; i++) ram_guard(cpu, 0x7F0000 + i);
  // The 33rd address counts on the first pair: its second refusal (count 2) prints.
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[ram-guard] $7F0020 has an AOT body but no guard record; refusing to bounce, running "
                     "interpreter floor [x2]"),
            std::string::npos);
}

TEST_F(DispatchTest, TableCheck) {
  char msg[256];
  EXPECT_EQ(dispatch_check_table(kTable, 3, msg, sizeof msg), 0) << msg;
  EXPECT_EQ(dispatch_check_table(nullptr, 0, msg, sizeof msg), 0);

  // Builds a row with just slot v filled, so that a case can put a body and its name in a slot or
  // address that disagree.
  auto one = [](uint32_t a, int v, const char *name) {
    DispatchEntry e{};
    e.address = a;
    e.variants[v] = reset_m1x1;
    e.names[v] = name;
    return e;
  };
  struct Case {
    std::vector<DispatchEntry> table;
    const char *needle;
  };
  // Each table breaks a rule and names part of the message it must produce. A name with the right
  // address but the wrong variant, such as M1X1 in slot 2, gets the same "another address" message
  // as a wrong address.
  const Case cases[] = {
      {{one(0x009000, 0, "bank_00_9000_M0X0"), one(0x008000, 3, "CODE_808000_M1X1")}, "out of order"},
      {{one(0x008000, 3, "CODE_808000_M1X1"), one(0x008000, 3, "CODE_808000_M1X1")}, "duplicated"},
      {{one(0x008000, 3, "CODE_808001_M1X1")}, "another address"},
      {{one(0x008000, 2, "CODE_808000_M1X1")}, "another address"},
      {{one(0x008000, 3, "code_808000_M1X1")}, "does not parse"},
      {{one(0x008000, 3, "CODE_008000_M1X1")}, "does not parse"},  // CODE_ form is for $80-$BF
      {{one(0x7E8000, 3, "bank_7E_8000_M1X1")}, "WRAM"},
      {{one(0x808000, 3, "CODE_808000_M1X1")}, "bit 23"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(dispatch_check_table(c.table.data(), (uint32_t)c.table.size(), msg, sizeof msg), -1) << c.needle;
    EXPECT_NE(std::string(msg).find(c.needle), std::string::npos) << msg;
  }
}

TEST_F(DispatchTest, NameParsing) {
  uint32_t a;
  int v;
  // Bit 23 is dropped from a CODE_ name, so 80B527 gives $00B527, the form the table rows use.
  ASSERT_TRUE(recomp_parse_name("CODE_80B527_M0X0", &a, &v));
  EXPECT_EQ(a, 0x00B527u);
  EXPECT_EQ(v, 0);
  ASSERT_TRUE(recomp_parse_name("bank_24_DA1C_M0X0", &a, &v));
  EXPECT_EQ(a, 0x24DA1Cu);
  ASSERT_TRUE(recomp_parse_name("bank_00_9634_M1X0", &a, &v));
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(recomp_parse_name("bank_40_9634_M1X0", &a, &v));
  // The whole name has to match: trailing text is refused, and so is an M digit other than 0 or 1.
  EXPECT_FALSE(recomp_parse_name("CODE_80B527_M0X0_extra", &a, &v));
  EXPECT_FALSE(recomp_parse_name("CODE_80B527_M2X0", &a, &v));
}

TEST_F(DispatchTest, EmptyTableWorks) {
  dispatch_set_table(nullptr, 0);
  EXPECT_FALSE(dispatch_has_native(cpu, 0x808000));
  cpu->s = 0x0150;
  // Both $808000 and its mirror $008000 miss, which ends in the plain return with S set from the
  // argument, not in the miss bridge's 5.
  EXPECT_EQ(dispatch_indirect(cpu, 0x808000, 0x01F2, 0), 0u);
  EXPECT_EQ(cpu->s, 0x01F2);
}

}  // namespace
