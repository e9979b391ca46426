// The results mode on the canary-WRAM fixture over the emulated machine:
// the handler and dispatch, the show step's Start gate and held count, the
// fade-out countdown, the score total and grades, the grade palettes, the
// line and edge tables and the set-up's screen. Routines of other packages
// that are native run; the ones still interpreted are recorded as calls.
#include <vector>

#include "recomp/front_end_mode_screens/front_end_mode_screens.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_mode7_matrix/mode7_cart.h"

namespace {

class ResultsTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); },
                     [](uint32_t) { return false; });
    mode7_cart::put([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); });
    // The window screen's frame routine, the timed spawns, the Mode 7 step
    // and the camera and line-table steps are native: counted at their
    // entries.
    on_block = [this](uint32_t site) {
      site &= 0x7FFFFF;
      if (site == 0x0ABCCD || site == 0x0ABFD7 || site == 0x24B4E1 || site == 0x0AD1E4 || site == 0x0AD2EE)
        steps.push_back(site | 0x800000);
      if (site == 0x039C66) ball_setups++;
    };
    stop_at_block(0xFFFFFFFF);
    snapshot();
  }
  std::vector<uint32_t> steps;  // native entries: frame routine, spawns, Mode 7, camera and line-table steps
  int ball_setups = 0;          // entries of the ball's set-up for the screen, $83:9C66 (native)
  // The calls that went to the interpreter, in order (24-bit, bit 23 set).
  std::vector<uint32_t> calls() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'c' && (e.target & 0xFF0000) != 0x850000) out.push_back(e.target | 0x800000);
    return out;
  }
  void results(uint16_t sub, uint16_t frames, uint16_t fade, uint16_t difficulty, uint16_t pressed) {
    set16(0x19A0, sub);
    set16(0x19A4, frames);
    set16(0x19A6, fade);
    set16(0x19C0, difficulty);
    set16(0x00F8, pressed);
    set16(0x1C60, 1);  // the Mode 7 set-up's enable word: the whole-screen matrix
  }
  // One frame of the mode as the dispatcher runs it.
  void frame() {
    native(0, 0);
    cpu->pb = 0x8A;
    cpu->d = 0x1234;
    cpu->a = 0x5555;
    ASSERT_EQ(call_long(CODE_8AB989_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0u);
    EXPECT_EQ(cpu->a, 0u);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

constexpr uint32_t kFrame = 0x8ABCCD, kSpawns = 0x8ABFD7, kMode7 = 0xA4B4E1, kCamera = 0x8AD1E4, kLines = 0x8AD2EE;

TEST_F(ResultsTest, ShowStepStartGateHeldCountAndSpawns) {
  struct Row {
    const char *what;
    uint16_t frames, difficulty, pressed;
    uint16_t frames_after, sub_after;
    std::vector<uint32_t> ran;  // the native steps of the frame
  };
  const std::vector<uint32_t> show3 = {kFrame, kSpawns, kMode7, kCamera, kLines};  // the spawns at grade 3
  const std::vector<uint32_t> show = {kFrame, kMode7, kCamera, kLines};
  const Row rows[] = {
      {"Start before the gate", 0x083C, 3, 0x1000, 0x083D, 2, show3},
      {"Start on the gate frame", 0x083D, 3, 0x1000, 0x083E, 3, {}},
      {"no new Start after the gate", 0x0900, 3, 0x0000, 0x0901, 2, show3},
      {"other buttons only", 0x0900, 2, 0x2080, 0x0901, 2, show},
      {"held count, Start", 0xFFFF, 1, 0x1000, 0xFFFF, 3, {}},
      {"held count, no Start", 0xFFFF, 3, 0x0000, 0xFFFF, 2, show3},
      {"count reaching $FFFF", 0xFFFE, 2, 0x0000, 0xFFFF, 2, show},
      {"difficulty grade 0", 0x0010, 0, 0x0000, 0x0011, 2, show},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    bridges.clear();
    steps.clear();
    results(2, r.frames, 0, r.difficulty, r.pressed);
    set16(0x11A0, 0);
    frame();
    EXPECT_EQ(w16(0x19A4), r.frames_after);
    EXPECT_EQ(w16(0x19A0), r.sub_after);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(steps, r.ran);
    if (r.sub_after == 3) {
      EXPECT_EQ(w16(0x19A6), 0x005A);
      EXPECT_EQ(w16(0x11A0), 8) << "brightness fade-out in palette-task slot 0";
    }
    EXPECT_EQ(w16(0x11E0), 0);
  }
}

TEST_F(ResultsTest, FadeOutRunsTheFrameFor89FramesThenSwitchesToState0) {
  results(3, 0x0900, 0x005A, 3, 0x1000);
  set16(0x0032, 9);
  for (int n = 1; n <= 89; n++) {
    bridges.clear();
    steps.clear();
    frame();
    ASSERT_TRUE(calls().empty()) << "frame " << n;
    ASSERT_EQ(steps, (std::vector<uint32_t>{kFrame, kMode7, kCamera, kLines})) << "frame " << n;
    ASSERT_EQ(w16(0x19A6), 0x5A - n);
    ASSERT_EQ(w16(0x0032), 9);
  }
  bridges.clear();
  steps.clear();
  frame();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(w16(0x19A6), 0);
  EXPECT_EQ(w16(0x19A0), 3);
  EXPECT_EQ(w16(0x0032), 0) << "top-level state 0";
  EXPECT_EQ(w16(0x0064), 0x0050) << "with its delay";
}

TEST_F(ResultsTest, DispatchKeepsXAndHandsAnUnknownStepToTheInterpreter) {
  results(1, 0, 0, 1, 0);
  native(0, 0);
  cpu->pb = 0x8A;
  cpu->x = 0x4321;
  ASSERT_EQ(call_near(bank_0A_B998_M0X0), 0u);
  EXPECT_EQ(w16(0x19A0), 2) << "the fade-in step ran";
  // A word of the table that names no step: the interpreter goes on there.
  rom_put(0x8AB9AC, {0x34, 0x12});
  bridges.clear();
  results(2, 0, 0, 1, 0);
  native(0, 0);
  cpu->pb = 0x8A;
  cpu->x = 0x4321;
  ASSERT_EQ(call_near(bank_0A_B998_M0X0), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target & 0xFFFFFF, 0x8A1234u);
  EXPECT_EQ(bridges[0].site & 0xFFFF, 0xB9A5u);
  EXPECT_EQ(bridges[0].xr, 0x4321);
  EXPECT_EQ(w16(0x0000), 0x1234);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(ResultsTest, HandlerWith8BitRegistersRunsOneInstruction) {
  native(1, 1);
  cpu->a = 0x1234;
  ASSERT_EQ(call_long(CODE_8AB989_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target & 0xFFFFFF, 0x8AB98Bu);
  EXPECT_EQ(bridges[0].a, 0x1200);
  EXPECT_TRUE(changes().size() <= 3u) << "only the return address on the stack";
}

// The total and the two grades from the twelve bytes at the offset that
// $8A:A927 returns (2 here) and the difficulty word.
TEST_F(ResultsTest, TotalsAndGrades) {
  struct Row {
    std::vector<uint8_t> bytes;  // from $7E:D88E; the rest 0
    uint16_t difficulty_word;
    uint16_t total, points, difficulty;
  };
  const Row rows[] = {
      {{71}, 0, 71, 1, 1},    {{60, 10}, 1, 70, 2, 1},
      {{40}, 2, 40, 2, 1},    {{39}, 3, 39, 3, 2},
      {{}, 4, 0, 3, 2},       {{0}, 5, 0, 3, 3},
      {{0}, 6, 0, 3, 3},      {{0}, 9, 0, 3, 5},
      {{0}, 0xFFFF, 0, 3, 0}, {std::vector<uint8_t>(12, 255), 3, 3060, 1, 2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << "total " << r.total << " word " << r.difficulty_word);
    fill(0xD88C, 0xD8A0, 0);
    set8(0xD88C, 0x99);  // before the offset: not counted
    set8(0xD89A, 0x99);  // after the twelfth byte
    for (size_t k = 0; k < r.bytes.size(); k++) set8(0xD88E + (uint32_t)k, r.bytes[k]);
    set16(0xE530, r.difficulty_word);
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_near(bank_0A_BA49_M0X0), 0u);
    EXPECT_EQ(w16(0x19C4), r.total);
    EXPECT_EQ(w16(0x19C2), r.points);
    EXPECT_EQ(w16(0x19C0), r.difficulty);
    EXPECT_EQ(w16(0x19C6), 2);
    EXPECT_EQ(cpu->x, 14);
    EXPECT_EQ(cpu->d, 0);
    // The score offset $8A:A927 (native) keeps its index 0 in D+$42: $0057 with D = $0015.
    EXPECT_EQ(w16(0x0057), 0) << "the offset routine runs with D = $0015";
    expect_changes_within({{0x0057, 0x0058}, {0x19C0, 0x19C7}, {0x0100, 0x01AF}});
  }
}

TEST_F(ResultsTest, GradePaletteScripts) {
  struct Row {
    uint16_t difficulty, points, script;
  };
  const Row rows[] = {{1, 3, 0x9033}, {1, 1, 0x9033}, {2, 3, 0x904F}, {2, 1, 0x906F},
                      {2, 2, 0x906F}, {3, 3, 0x9019}, {0, 1, 0x9019}};
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << r.difficulty << "/" << r.points);
    fill(0x11A0, 0x11DF, 0);
    set16(0x19C0, r.difficulty);
    set16(0x19C2, r.points);
    native(0, 0);
    ASSERT_EQ(call_near(bank_0A_BB15_M0X0), 0u);
    EXPECT_EQ(w16(0x11A6), r.script) << "the script starts in slot 0";
  }
  // All four slots busy: nothing starts and the routine returns.
  for (uint32_t s = 0x11A0; s < 0x11E0; s += 0x10) set16(s, 0x0001);
  snapshot();
  set16(0x19C0, 1);
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_BB15_M0X0), 0u);
  EXPECT_TRUE(unchanged(0x11A0, 0x11DF));
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(ResultsTest, LineAndEdgeTablesLeaveTwoIdenticalHalves) {
  set8(0xEF00, 0x77);
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_BB43_M0X0), 0u);
  EXPECT_EQ(w8(0xEF00), 0);
  EXPECT_EQ(w8(0xEF01), 0) << "the selector is stored as a word";
  for (uint32_t base : {0xEF40u, 0xF340u}) {
    SCOPED_TRACE(base);
    EXPECT_EQ(w8(base), 0x50);
    EXPECT_EQ(w16(base + 1), 0);
    for (uint32_t k = 1; k <= 48; k++) {
      ASSERT_EQ(w8(base + 3 * k), 1) << k;
      ASSERT_EQ(w16(base + 3 * k + 1), 0x0100 + 3 * (k - 1)) << k;
    }
    EXPECT_EQ(w8(base + 0x93), 0);
  }
  expect_changes_within({{0xEF00, 0xEF01}, {0xEF40, 0xEFD3}, {0xF340, 0xF3D3}, {0x0100, 0x01AF}});
  native(0, 0);
  cpu->x = 0x2000;
  ASSERT_EQ(call_near(bank_0A_BB57_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x2093);

  snapshot();
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_BB9D_M0X0), 0u);
  const uint8_t left[7] = {0x20, 0xFF, 0x60, 0x50, 0x60, 0xFF, 0x00};
  const uint8_t right[7] = {0x20, 0x00, 0x60, 0xB0, 0x60, 0x00, 0x00};
  for (uint32_t k = 0; k < 7; k++) {
    EXPECT_EQ(w8(0xE790 + k), left[k]);
    EXPECT_EQ(w8(0xE7A0 + k), left[k]);
    EXPECT_EQ(w8(0xE7B0 + k), right[k]);
    EXPECT_EQ(w8(0xE7C0 + k), right[k]);
  }
  EXPECT_EQ(w16(0xE780), 0);
  expect_changes_within(
      {{0xE780, 0xE781}, {0xE790, 0xE796}, {0xE7A0, 0xE7A6}, {0xE7B0, 0xE7B6}, {0xE7C0, 0xE7C6}, {0x0100, 0x01AF}});
  native(0, 0);
  cpu->x = 0x3000;
  ASSERT_EQ(call_near(bank_0A_BBEC_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x3000);
}

TEST_F(ResultsTest, SetUpBuildsTheScreenAndAdvances) {
  for (int k = 0; k < 12; k++) set8(0xD88E + (uint32_t)k, 10);
  set16(0xE530, 4);
  results(0, 0x1234, 0, 0, 0);
  set16(0x19A2, 0x5678);
  set16(0x0DA4, 0x8000);
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_B9B0_M0X0), 0u);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(w16(0x19A0), 1);
  EXPECT_EQ(w16(0x19A2), 0);
  EXPECT_EQ(w16(0x19A4), 0);
  EXPECT_EQ(w16(0x19C4), 120);
  EXPECT_EQ(w16(0x19C2), 1);
  EXPECT_EQ(w16(0x19C0), 2);
  EXPECT_EQ(w16(0x1EC6), 0) << "M7SEL shadow 0 after the Mode 7 set-up's $80";
  EXPECT_EQ(w16(0x1ED0), 0x0080);
  EXPECT_EQ(w16(0x0DA4), 0);
  EXPECT_EQ(w16(0x11E2), 3);
  EXPECT_EQ(w16(0x0050), 1);
  for (uint32_t a = 0x19B0; a < 0x19B8; a += 2) EXPECT_EQ(w16(a), 0) << a;
  // Difficulty grade 2: the figure with a fixed frame, speeds once the table.
  EXPECT_EQ(w16(0x055E), 0x0001);
  EXPECT_EQ(w16(0x19BA), 0x0001);
  EXPECT_EQ(w16(0x19B8), 0x8000);
  EXPECT_EQ(last_write(0x210B), 0x50);
  EXPECT_EQ(last_write(0x210C), 0x44);
  // VRAM $5800-$5FFF: the fill routine $80:9FE9 loads its own word ($2300)
  // before it fills, so the A that the RAM clear leaves ($FFFF) is not what
  // lands there.
  const uint16_t *vram = ppu()->mem.vram;
  int wrong = 0;
  for (uint32_t a = 0x5800; a < 0x6000; a++) wrong += vram[a] != 0x2300;
  EXPECT_EQ(wrong, 0);
  // The grades' score offset $8A:A927 and the Mode 7 initialisation run
  // natively: the shadow is enabled for the whole-screen matrix.
  const std::vector<uint32_t> c = calls();
  EXPECT_EQ(std::count(c.begin(), c.end(), 0x8AA927u), 0);
  EXPECT_EQ(std::count(c.begin(), c.end(), 0xA4B4B8u), 0);
  EXPECT_EQ(w16(0x1C60), 1);
  EXPECT_EQ(w16(0x1C6E), 0);
  EXPECT_EQ(ball_setups, 1) << "the ball reset";
}

}  // namespace
