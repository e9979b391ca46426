// The score panel's opening on the canary-WRAM fixture over the machine:
// the state waits for the panel's script, then opens the box in one frame
// by the setting $1E4C and the kind; the window shape's four stages and
// the fields each leaves alone; the score line's cells by the two scores.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/score_panel/score_panel.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_score_panel/panel_cart.h"

namespace {

class PanelOpenTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    panel_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t call(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  uint32_t call_in_bank(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_near(fn);
  }
  // The opening's words: kind, setting, the script's flag, the VRAM queue.
  void opening(uint16_t kind, uint16_t setting, uint16_t script) {
    native(0, 0);
    cpu->db = 0x81;
    set16(0x15A0, 3);
    set16(0x15A4, kind);
    set16(0x15A2, script);
    set16(0x1E4C, setting);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    set16(0x0056, 0x0001);
    set16(0x15DE, 0x0033);
    set16(0x00E4, 0x1111);
  }
};

TEST_F(PanelOpenTest, NothingChangesWhileThePanelsScriptRuns) {
  opening(0x14, 0, 1);
  snapshot();
  for (int frame = 0; frame < 5; frame++) ASSERT_EQ(call(bank_0B_B14D_M0X0), 0u);
  expect_changes_within({{0x0100, 0x01FF}});
}

// Setting 1 skips the VRAM fill and resets the match's own band ($15DE
// := 0, its channel on); any other value does the reverse. Kind 34 draws
// the score line and never reads its status list (36 here on purpose);
// status list 36 clears the reserved sprite rows.
struct OpenCase {
  uint16_t kind, setting, status;
  bool fill, match_band, sprite_rows, score_line;
};
const OpenCase kOpens[] = {
    {0x14, 0, 0x00, true, false, false, false},  {0x14, 2, 0x00, true, false, false, false},
    {0x04, 1, 0x24, false, true, true, false},   {0x04, 0, 0x24, true, false, true, false},
    {0x22, 0, 0x24, true, false, false, true},   {0x22, 1, 0x24, false, true, false, true},
};

TEST_F(PanelOpenTest, TheBoxOpensInOneFrameBySettingAndKind) {
  for (const OpenCase &c : kOpens) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " setting " << c.setting);
    opening(c.kind, c.setting, 0);
    rom_word(0x81ADF3 + c.kind, c.status);
    set16(0x0DA2, 3);
    set16(0x0EA2, 4);
    set16(0x0DA4, 0);
    ASSERT_EQ(call(bank_0B_B14D_M0X0), 0u);
    EXPECT_EQ(w16(0x15A0), 4);
    EXPECT_EQ(w16(0x15B6), 3);
    for (uint16_t a : {0x15B0, 0x15B2, 0x15A6, 0x15AE}) EXPECT_EQ(w16(a), 0) << std::hex << a;
    EXPECT_EQ(w16(0x1EB8), 0x00A0);
    EXPECT_EQ(w16(0x15BA), 0);
    EXPECT_EQ(w8(0xEFE0), 1);  // the reset's build went to $7E:F010
    EXPECT_EQ(w8(0xF010), c.kind ? 0x60 : 0x68);
    EXPECT_EQ(w16(0x0056) & 0x0010, 0x0010);  // the band's channel
    EXPECT_EQ(w16(0x0048) > 0x3200, c.fill);
    EXPECT_EQ(w16(0x15DE) == 0, c.match_band);
    EXPECT_EQ((w16(0x0056) & 0x0008) != 0, c.match_band);
    EXPECT_EQ(w16(0x0382) == 0xF0F0 && w16(0x00E4) == 0, c.sprite_rows);
    if (c.score_line) {
      EXPECT_EQ(w16(0x1F000 + 0x9C), w16(0x1C9C0));  // the separator's block
    }
  }
}

// The fields of a half of the shape's table after a build, by stage:
// +3, +6, +9, +$C, +$F line counts and the words at +7, +$A, +$D, +$10;
// -1 where the stage does not write.
struct ShapeCase {
  uint8_t s;
  int c3, c6, c9, cc, cf;
  int w7, wa, wd, w10;
};
const ShapeCase kShapes[] = {
    {0x00, 0x30, 0x20, 0x10, 0x08, 0x08, 0xA857, 0xF808, 0xA857, 0x0001},
    {0x1F, 0x4F, 0x01, 0x10, 0x08, 0x08, 0xA857, 0xF808, 0xA857, 0x0001},
    {0x20, 0x30, 0x20, 0x10, 0x08, -1, 0x0001, 0xF808, 0xA857, -1},
    {0x2F, 0x30, 0x2F, 0x01, 0x08, -1, 0x0001, 0xF808, 0xA857, -1},
    {0x30, 0x30, 0x20, 0x10, -1, -1, 0x0001, 0x0001, 0xA857, -1},
    {0x37, 0x30, 0x20, 0x10, -1, -1, 0x0001, 0x0001, 0xA857, -1},
    {0x38, 0x30, 0x20, 0x10, -1, -1, 0x0001, 0x0001, 0x0001, -1},
    {0xFF, 0x30, 0x20, 0x10, -1, -1, 0x0001, 0x0001, 0x0001, -1},
};

TEST_F(PanelOpenTest, TheShapeHasFourStages) {
  for (const ShapeCase &c : kShapes) {
    SCOPED_TRACE(testing::Message() << "s " << (int)c.s);
    native(0, 0);
    set8(0xEF00, 0);
    set16(0x15B2, c.s);
    snapshot();
    ASSERT_EQ(call_in_bank(bank_0B_B495_M0X0), 0u);
    const uint32_t t = 0xEF30;  // toggle 0: the half at $7E:EF30
    auto byte = [&](int off, int v) {
      if (v < 0) EXPECT_TRUE(unchanged(t + off, t + off)) << off;
      else EXPECT_EQ(w8(t + off), v) << off;
    };
    auto word = [&](int off, int v) {
      if (v < 0) EXPECT_TRUE(unchanged(t + off, t + off + 1)) << off;
      else EXPECT_EQ(w16(t + off), v) << off;
    };
    byte(3, c.c3);
    byte(6, c.c6);
    byte(9, c.c9);
    byte(0xC, c.cc);
    byte(0xF, c.cf);
    word(7, c.w7);
    word(0xA, c.wa);
    word(0xD, c.wd);
    word(0x10, c.w10);
    if (c.s < 0x30) {
      EXPECT_EQ(w8(t + 3) + w8(t + 6) + w8(t + 9), 0x60);
    }
    EXPECT_EQ(w8(0xEF00), 1);
    EXPECT_EQ(cpu->x, t);
    EXPECT_EQ(cpu->flag_m, 0);
    // The first entry, the second entry's word and the list after the
    // sixth entry are the buffer set-up's.
    expect_changes_within({{t + 3, t + 0x11}, {0x0000, 0x0000}, {0xEF00, 0xEF00}, {0x0100, 0x01FF}});
  }
}

// Successive builds alternate the halves; a toggle of 2 picks $EF10 and
// becomes 3, which picks it again; a half built in stage 1 keeps its
// entry-6 count and word, and its entry-5 count, through stages 3 and 4.
TEST_F(PanelOpenTest, TheHalvesKeepWhatLaterStagesDoNotWrite) {
  native(0, 0);
  set8(0xEF00, 2);
  set16(0x15B2, 0x10);
  ASSERT_EQ(call_in_bank(bank_0B_B495_M0X0), 0u);
  EXPECT_EQ(w8(0xEF00), 3);
  EXPECT_EQ(cpu->x, 0xEF10);
  for (uint8_t s : {0x30, 0x40}) {
    set16(0x15B2, s);
    ASSERT_EQ(call_in_bank(bank_0B_B495_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0xEF10);
    EXPECT_EQ(w8(0xEF10 + 0xC), 0x08);
    EXPECT_EQ(w8(0xEF10 + 0xF), 0x08);
    EXPECT_EQ(w16(0xEF10 + 0x10), 0x0001);
  }
  EXPECT_EQ(w8(0xEF00), 3 ^ 1 ^ 1);
}

// The score line's cells: the first team's score right-aligned against
// the separator, the second left-aligned after it; the digit of a left
// cell comes from the left-cell table, of a right cell from the right.
struct LineCase {
  uint16_t first, second, control;
  int tens1, units1, tens2, units2;  // digits in the cells $8C, $94, $A4, $AC; -1 empty
  bool left_at_a4;                   // the cell at $A4 holds a units digit
};
const LineCase kLines[] = {
    {3, 7, 0x0000, -1, 3, -1, 7, true},
    {12, 45, 0x8000, 4, 5, 1, 2, false},  // team 2's score first
    {12, 45, 0x7FFF, 1, 2, 4, 5, false},  // only bit 15 counts
    {105, 0x0203, 0x0000, -1, 5, 1, 5, false},
    {0x0100, 9, 0x0000, 5, 6, -1, 9, true},  // 256: its last two digits
};

TEST_F(PanelOpenTest, TheScoreLineAlignsBothScoresOnTheSeparator) {
  for (const LineCase &c : kLines) {
    SCOPED_TRACE(testing::Message() << c.first << " : " << c.second << " control " << c.control);
    native(0, 0);
    cpu->db = 0x81;
    // Every block's words tell its table and digit.
    for (int d = 0; d < 10; d++)
      for (int i = 0; i < 16; i++) {
        set16(0x10000 + panel_cart::right_digit(d) + 2 * i, (uint16_t)(0x1000 + 0x100 * d + i));
        set16(0x10000 + panel_cart::left_digit(d) + 2 * i, (uint16_t)(0x2000 + 0x100 * d + i));
      }
    for (int i = 0; i < 16; i++) set16(0x10000 + panel_cart::kSeparator + 2 * i, (uint16_t)(0x3000 + i));
    set16(0x0DA2, c.first);
    set16(0x0EA2, c.second);
    set16(0x0DA4, c.control);
    snapshot();
    ASSERT_EQ(call_in_bank(bank_0B_B771_M0X0), 0u);
    auto cell = [&](uint16_t at) { return w16(0x1F000 + at); };
    auto digit = [](int table, int d) { return d < 0 ? 0 : table + 0x100 * d; };
    EXPECT_EQ(cell(0x8C), digit(0x2000, c.tens1));
    EXPECT_EQ(cell(0x94), digit(0x1000, c.units1));
    EXPECT_EQ(cell(0x9C), 0x3000);
    EXPECT_EQ(cell(0xA4), c.left_at_a4 ? digit(0x2000, c.units2) : digit(0x2000, c.tens2));
    EXPECT_EQ(cell(0xAC), c.left_at_a4 ? 0 : digit(0x1000, c.units2));
    // The last row of each block, and nothing but the map.
    EXPECT_EQ(w16(0x1F000 + 0x9C + 3 * 64 + 6), 0x3000 + 15);
    int nonzero_rows = 0;
    for (int r = 0; r < 10; r++)
      for (int col = 0; col < 32; col++)
        if (w16(0x1F000 + 64 * r + 2 * col) && (r < 2 || r > 5)) nonzero_rows++;
    EXPECT_EQ(nonzero_rows, 0);
    expect_changes_within({{0x1F000, 0x1F27F}, {0x0000, 0x0007}, {0x0100, 0x01FF}});
    EXPECT_EQ(cpu->db, 0x81);
  }
}

}  // namespace
