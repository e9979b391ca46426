// The four-entry name panel on the canary-WRAM fixture: which scripts run
// and with which ScreenFlags, where the names are drawn, the cleared range
// of the BG3 buffer, and the highlighted name.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/recomp_panels/panel_test_support.h"

namespace {

constexpr uint32_t kRunScript = 0x859FD6;
constexpr uint32_t kDrawStrings = 0x858DA4;

class NamePanelTest : public GameFixture {
 protected:
  struct Call {
    uint32_t target;
    uint16_t a, x, y, flags;
  };
  void SetUp() override {
    GameFixture::SetUp();
    // The 8 x 8 multiplier the name drawer's $80:8AD8 runs.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t p = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = (uint8_t)(addr == 0x4216 ? p : p >> 8);
      return true;
    };
    rom_put(0x81DC89, {0x00, 0xA1, 0x10, 0xA1, 0x20, 0xA1, 0x30, 0xA1});  // scripts of kinds 0-3
    // Each script the panel starts ends at its first byte ($FF).
    for (uint32_t at : {0x87A100u, 0x87A110u, 0x87A120u, 0x87A130u, 0x87B085u, 0x87B08Cu}) rom_put(at, {0xFF});
    // The script interpreter and the string drawer are recorded at their
    // entry: the bridge call when interpreted, the first block when native.
    callee_effect[kRunScript] = [this](CpuState *c) {
      calls.push_back({kRunScript, c->a, c->x, c->y, w16(kScreenFlags)});
    };
    stop_at_block(0x7FFFFF);  // never: the block hook only watches
    on_block = [this](uint32_t site) {
      if (site == (kDrawStrings & 0x7FFFFF)) calls.push_back({kDrawStrings, cpu->a, cpu->x, cpu->y, w16(kScreenFlags)});
      if (site == (kRunScript & 0x7FFFFF))  // the script interpreter, when native
        calls.push_back({kRunScript, cpu->a, cpu->x, cpu->y, w16(kScreenFlags)});
    };
  }
  void begin(uint16_t kind, uint16_t four, uint16_t flags) {
    native(1, 1);
    cpu->d = 0x1500;
    set16(0x1500 + kPanelKind, kind);
    set16(0x1500 + kPanelNamesFour, four);
    const uint16_t names[4] = {0x0002, 0x12FF, 0x0000, 0x0010};
    for (int i = 0; i < 4; i++) set16(0x1500 + kPanelNames + 2 * i, names[i]);
    set16(kScreenFlags, flags);
    for (uint32_t a = 0x7FE100; a < 0x7FE3C0; a++) wram[a - 0x7E0000] = 0x11;
    snapshot();
    calls.clear();
  }
  std::vector<Call> calls;
};

// Kind 3 with four names: the script $87:B08C with uploads going on, four
// names on rows 5, 7, 9, 11 at column 20 with uploads held, then the kind's
// own script (the word at $DC8F); kinds 0-2 run only their script.
TEST_F(NamePanelTest, ScriptsAndNamesByKind) {
  struct Row {
    const char *name;
    uint16_t kind, four;
    std::vector<Call> want;
  };
  const uint16_t held = 0x8100, open = 0x8000;
  const Row rows[] = {
      {"kind 3, four names",
       3,
       1,
       {{kRunScript, 0xB08C, 0x0006, 0, open},
        {kDrawStrings, 0x020A, 0x00B4, 0xC8BA + 20 * 2, held},
        {kDrawStrings, 0x020A, 0x00F4, 0xC8BA + 20 * 0xFF, held},
        {kDrawStrings, 0x020A, 0x0134, 0xC8BA, held},
        {kDrawStrings, 0x020A, 0x0174, 0xC8BA + 20 * 0x10, held},
        {kRunScript, 0xA130, 0x0006, 0, held}}},
      {"kind 3, one name",
       3,
       0,
       {{kDrawStrings, 0x020A, 0x00F4, 0xC8BA + 20 * 2, held}, {kRunScript, 0xB085, 0xF4, 0, held}}},
      {"kind 0", 0, 1, {{kRunScript, 0xA100, 0, 0, held}}},
      {"kind 2", 2, 0, {{kRunScript, 0xA120, 4, 0, held}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    begin(r.kind, r.four, 0x8000);
    ASSERT_EQ(call_near(bank_06_BBF2_M1X1), 0u);
    ASSERT_EQ(calls.size(), r.want.size());
    for (size_t i = 0; i < calls.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].target, r.want[i].target);
      EXPECT_EQ(calls[i].a, r.want[i].a);
      if (r.want[i].target == kDrawStrings) {
        EXPECT_EQ(calls[i].x, r.want[i].x);
        EXPECT_EQ(calls[i].y, r.want[i].y);
      }
      EXPECT_EQ(calls[i].flags, r.want[i].flags);
    }
    // Uploads go on again after the build, 16-bit registers, D and the bank kept.
    EXPECT_EQ(w16(kScreenFlags), 0x8000);
    EXPECT_FALSE(cpu->flag_m);
    EXPECT_FALSE(cpu->flag_x);
    EXPECT_EQ(cpu->a, 0x0100);
    EXPECT_EQ(cpu->d, 0x1500);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// $7F:E114-$7F:E379 cleared, nothing around it; one transfer queued for
// $7F:E126-$7F:E3A5 to VRAM word $0893; the held bit is clear after the
// build even when it was set before.
TEST_F(NamePanelTest, ClearsThePanelAreaAndQueuesOneTransfer) {
  set16(0x0048, 0x3200);  // the VRAM queue, empty
  begin(0, 0, 0x0100);
  ASSERT_EQ(call_near(bank_06_BBF2_M1X1), 0u);
  const uint16_t entry[5] = {0x7F80, 0x1801, 0x0893, 0xE126, 0x0280};  // bank/VMAIN, mode, VRAM, source, bytes
  for (int i = 0; i < 5; i++) EXPECT_EQ(w16(0x3200 + 2 * i), entry[i]) << i;
  EXPECT_EQ(w16(0x0048), 0x320A);
  EXPECT_EQ(wram[0x1E113], 0x11);
  for (uint32_t a = 0x1E114; a <= 0x1E379; a++) ASSERT_EQ(wram[a], 0) << std::hex << a;
  EXPECT_EQ(wram[0x1E37A], 0x11);
  EXPECT_EQ(w16(kScreenFlags), 0x0000);
}

TEST_F(NamePanelTest, HighlightedNameAndItsSize) {
  struct Row {
    uint16_t position, name, large;
  };
  // Names 2, $12FF, 0, $10 at positions 0-3; position 4 reads as 0.
  for (const Row &r : {Row{0, 2, 0}, Row{4, 2, 0}, Row{1, 0x12FF, 1}, Row{2, 0, 0}, Row{3, 0x10, 1}}) {
    SCOPED_TRACE(r.position);
    begin(0, 0, 0);
    native(0, 0);
    cpu->d = 0x1500;
    set16(0x1500 + kPanelHighlight, r.position);
    snapshot();
    ASSERT_EQ(call_near(bank_06_BCA0_M0X0), 0u);
    EXPECT_EQ(w16(0x1500 + kPanelNameHighlit), r.name);
    EXPECT_EQ(w16(0x1500 + kPanelNameLarge), r.large);
    expect_changes_within({{0x15FC, 0x15FF}, {0x01AE, 0x01AF}});
  }
  // Exactly 5 is large, 4 is not.
  for (uint16_t n : {4, 5}) {
    begin(0, 0, 0);
    native(0, 0);
    cpu->d = 0x1500;
    set16(0x1500 + kPanelNames, n);
    set16(0x1500 + kPanelHighlight, 0);
    ASSERT_EQ(call_near(bank_06_BCA0_M0X0), 0u);
    EXPECT_EQ(w16(0x1500 + kPanelNameLarge), n == 5 ? 1 : 0);
  }
}

// The set-up step: built, the highlight picked, next step $86:B74A.
TEST_F(NamePanelTest, SetUpHandsThePanelToItsNextStep) {
  begin(1, 0, 0);
  set16(0x1500 + kPanelHighlight, 1);
  ASSERT_EQ(call_long(CODE_86BA4C_M1X1), 0u);
  EXPECT_EQ(w16(0x1500 + kPanelStep), 0xB74A);
  EXPECT_EQ(w16(0x1500 + kPanelStepBank), 0x0086);
  EXPECT_EQ(w16(0x1500 + kPanelNameHighlit), 0x12FF);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(NamePanelTest, OtherStepsHandOverAtTheirEntry) {
  expect_handed_over_at_entry(*this, {0x86B92E, 0x86B939, 0x86B98D, 0x86BA30, 0x86BBA7, 0x86BCF2, 0x86BD36, 0x86BD7B});
}

}  // namespace
