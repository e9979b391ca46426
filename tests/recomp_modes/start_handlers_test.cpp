// The front-end and match start mode handlers on the canary-WRAM fixture:
// the modes they request, the words they set, and the calls each path makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/dispatch_table.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/sprites/sprites_wram.h"
#include "tests/recomp_modes/modes_fixture.h"
#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/recomp_special_panels/panels_cart.h"

namespace {

class StartHandlerTest : public ModesFixture {
 protected:
  void SetUp() override {
    ModesFixture::SetUp();
    for (uint32_t list : {0x828C36u, 0x828BD7u, 0x82888Au, 0x828A49u}) rom_put(list, {0x80});
    panels_cart::put([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); });
    // The scene loaders' and palettes' tables, lists and colour blocks, for
    // base layout 3 with the option words 0; the transfer queue empty.
    scene_load_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(kBaseLayout, 3);
    set16(kMatchSetting, 0);
    set16(kMatch1E5C, 0);
    for (uint16_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, 0);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    set16(kMatchType, 2);
    set16(kPlayHoldWord, 0);
    set16(kCompetitionWord, 0x1000);
    set16(kDisplayCuesOnce, 0);
    set16(kSpecialSoundOnce, 0);
    set16(kCounterRecord, 1);
    snapshot();
  }
  uint32_t run(RecompFn fn) {
    native(0, 0);
    return call_long(fn);
  }
  // The scene fill's answer: the interpreted fill's carry, or the row
  // counter the native fill counts (42: rows remain; 1: complete).
  void fill_complete(bool done) {
    callee_effect[0x8B8BCD] = [done](CpuState *cpu) { cpu->flag_c = done; };
    set16(0x10000 + kWsFillRows, done ? 1 : 42);
  }
  // True when the routine at `address` runs natively for 16-bit registers.
  static bool native_now(uint32_t address) {
    uint32_t n = 0;
    const DispatchEntry *table = recomp_game_table(&n);
    for (uint32_t k = 0; k < n; k++)
      if (table[k].address == (address & 0x7FFFFF)) return table[k].variants[0] != nullptr;
    return false;
  }
  // The calls of `want` that reach the interpreter: a callee whose package
  // is native runs without a bridge call; a native fill chain calls the row
  // streamer twelve times instead; the native clock redraw calls the
  // gauge's routines.
  static std::vector<uint32_t> interpreted(const std::vector<uint32_t> &want) {
    std::vector<uint32_t> v;
    for (uint32_t a : want) {
      if (a == 0x8B8BCD && native_now(a)) {
        if (!native_now(0x8B85E3)) v.insert(v.end(), 12, 0x8B85E3);
        continue;
      }
      if (a == 0xA49243 && native_now(a)) {
        for (uint32_t g : {0xA49498u, 0xA49434u})
          if (!native_now(g)) v.push_back(g);
        continue;
      }
      // Native, both rows call the label row clear once per team.
      if (a == 0xA495A9 && native_now(a)) {
        if (!native_now(0xA4963C)) v.insert(v.end(), 2, 0xA4963C);
        continue;
      }
      if (!native_now(a)) v.push_back(a);
    }
    return v;
  }
};

TEST_F(StartHandlerTest, FrontEndResetChoosesByTheWholeSelector) {
  struct Row {
    uint16_t selector, mode;
  };
  for (const Row &r : {Row{2, 10}, Row{4, 11}, Row{0, 14}, Row{1, 14}, Row{3, 14}, Row{5, 14}, Row{0x0102, 14}}) {
    SCOPED_TRACE(r.selector);
    SetUp();
    set16(kModeSelector, r.selector);
    // The selector is read after the five stores, whatever the screen
    // clear left in the blank delay.
    callee_effect[0x809F13] = [this](CpuState *) { set16(kBlankDelayCounter, 4); };
    ASSERT_EQ(run(bank_00_AF60_M0X0), 0u);
    EXPECT_EQ(w16(kGameMode), r.mode);
    EXPECT_EQ(w16(kAttractCount), 1);
    EXPECT_EQ(w16(kBlankDelayCounter), 2);
    EXPECT_EQ(w16(kTeamPage), 0x0D00);
    EXPECT_EQ(w16(kMatchSetting), 1);
    EXPECT_EQ(w16(kPlayHoldWord), 0);
    EXPECT_EQ(w16(kPlayEndWord), 0);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(StartHandlerTest, SceneDisplaySetUpWithAndWithoutTheTeamControlStep) {
  for (RecompFn fn : {bank_00_AFA1_M0X0, bank_00_AFA5_M0X0}) {
    SetUp();
    set16(kBg3H, 0x1234);
    set16(kBg3V, 0x5678);
    rom_put(0x818137, {0x01, 0x02, 0x13, 0x04, 0x09, 0x51, 0x59, 0x5C});
    run(fn);
    EXPECT_EQ(w16(kGameMode), 2);
    EXPECT_EQ(w16(kBg3H), 0);
    EXPECT_EQ(w16(kBg3V), 0);
    EXPECT_EQ(w16(kDisplaySortSwitch), 1);
    EXPECT_EQ(w8(kShadowBgmode), 0x09);  // the video-mode record $81:8137
    std::vector<uint32_t> want = {0xA4D652, 0x8B8CA4, 0x86D464};
    if (fn == bank_00_AFA1_M0X0) want.insert(want.begin(), 0xA4D991);
    EXPECT_EQ(targets('c'), interpreted(want));
    TearDown();
  }
}

// The resource loader's entries, with the list each was given.
std::vector<uint16_t> g_lists;
void note_list(CpuState *cpu, uint32_t site) {
  if (site == 0x00B527) g_lists.push_back(cpu->x);
}

TEST_F(StartHandlerTest, ResourceListsInTheirOrder) {
  struct Row {
    RecompFn fn;
    std::vector<uint16_t> lists;
  };
  // A native scene-graphics load adds its three lists (layout 3).
  std::vector<uint16_t> graphics = {0x8C36, 0x8BD7};
  if (native_now(0x8B8CA4))
    graphics.insert(graphics.end(),
                    {scene_load_cart::kCommonList, scene_load_cart::graphics_a(3), scene_load_cart::graphics_b(3)});
  for (const Row &r : {Row{bank_00_AFA5_M0X0, graphics}, Row{bank_00_AFF2_M0X0, {0x888A, 0x8A49}}}) {
    SetUp();
    g_lists.clear();
    recomp_set_site_hook(note_list);
    run(r.fn);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(g_lists, r.lists);
    TearDown();
  }
}

TEST_F(StartHandlerTest, SceneHandlersRequestTheModeAfterTheirOwn) {
  for (uint16_t mode : {2, 7}) {
    for (RecompFn fn : {bank_00_AFDF_M0X0, bank_00_AFF2_M0X0}) {
      SetUp();
      set16(kGameMode, mode);
      run(fn);
      EXPECT_EQ(w16(kGameMode), mode + 1);
      EXPECT_EQ(w16(kModeFrames), 0);
      TearDown();
    }
  }
}

TEST_F(StartHandlerTest, SceneCompletionWaitsForTheFill) {
  fill_complete(false);
  set16(kShadowRegisters, 0x0F);
  snapshot();
  ASSERT_EQ(run(bank_00_B01B_M0X0), 0u);
  EXPECT_EQ(targets('c'), interpreted({0x8B8BCD}));
  if (!native_now(0x8B85E3)) {
    EXPECT_TRUE(regs.empty());
  }
  EXPECT_EQ(w16(kGameMode), 3);
  // Nothing but the fill's own state: the streamer workspace, the transfer
  // queue a native streamer fills and the kernel multiply's direct-page
  // scratch that the streamer calls.
  expect_changes_within({{0x0000, 0x0003}, {0x0048, 0x004B}, {0x3200, 0x3FFF}, {0x1FF80, 0x1FFDF}});
  // Complete: background set-up, brightness 0 and the next mode; the panel
  // calls only for the ordinary kinds.
  for (uint16_t type : {2, 4}) {
    SetUp();
    fill_complete(true);
    set16(kMatchType, type);
    run(bank_00_B01B_M0X0);
    EXPECT_EQ(last_write(0x210C), 0x45);
    EXPECT_EQ(w16(kShadowRegisters), 0);
    EXPECT_EQ(w16(kGameMode), 4);
    // The panel reset $80:CA7B, the marker tiles $80:CC59, the camera
    // words $0B:80A1 and the team panel's scores $A4:8F1F run natively (no
    // bridge call).
    std::vector<uint32_t> want = {0x8B8BCD, 0x8B8CEC, 0xA49A68, 0xA4B921};
    if (type < 4) want.insert(want.end(), {0xA495A9, 0xA49243});
    EXPECT_EQ(targets('c'), interpreted(want));
    EXPECT_EQ(cpu->flag_m, 0);
    TearDown();
  }
}

TEST_F(StartHandlerTest, MatchDisplaySetUp) {
  struct Row {
    const char *what;
    uint16_t type, hold, competition, cues_done, record;
    bool layout_sound, cues;
    uint16_t timer;
  };
  const Row rows[] = {{"ordinary, cues", 2, 0, 0x1000, 0, 1, true, true, 0x10},
                      {"special kinds: no layout sound", 4, 0, 0x1000, 0, 1, false, true, 0x10},
                      {"play held: no layout sound", 3, 1, 0x1000, 0, 0, false, true, 0},
                      {"no competition bit: no cues", 2, 0, 0xEFFF, 0, 1, true, false, 0x10},
                      {"cues done already", 2, 0, 0x1000, 1, 0, true, false, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    for (int i = 0; i < 8; i++) rom_word(0x819244 + 2 * i, 0x0050);
    set16(kBaseLayout, 1);
    set16(kMatchType, r.type);
    set16(kPlayHoldWord, r.hold);
    set16(kCompetitionWord, r.competition);
    set16(kDisplayCuesOnce, r.cues_done);
    set16(kCounterRecord, r.record);
    set16(kGoalSequenceWord, 1);
    set16(kBlankDelayCounter, 0xFFFF);
    // The match sound cues $86:D222 run natively: their entries are counted
    // at the block, and with bit 12 set they queue command 5 for the
    // ordinary types after the layout's sound.
    int cue_runs = 0;
    on_block = [&cue_runs](uint32_t site) { cue_runs += site == 0x06D222; };
    stop_at_block(0xFFFFFFFF, 1);
    run(bank_00_B0A4_M0X0);
    std::vector<uint8_t> want;
    if (r.layout_sound) want.push_back(0x50);
    if (r.cues && r.type < 4) want.push_back(0x05);
    EXPECT_EQ(queued(), want);
    EXPECT_EQ(w16(kDisplayCuesOnce), r.cues || r.cues_done ? 1 : 0);
    EXPECT_EQ(cue_runs, r.cues ? 1 : 0);
    on_block = nullptr;
    EXPECT_EQ(w16(kGoalSequenceWord), 0);
    EXPECT_EQ(w16(kBlankDelayCounter), 3);  // a word store: $003F cleared
    EXPECT_EQ(w16(kGameMode), 0x1C);
    EXPECT_EQ(w16(kModeTimer), r.timer);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(StartHandlerTest, PrePlayCountdown) {
  // $10 returns sixteen times and proceeds on the 17th frame.
  set16(kModeTimer, 0x10);
  int frames = 0;
  while (w16(kGameMode) == 3 && frames < 40) {
    run(bank_00_B105_M0X0);
    frames++;
  }
  EXPECT_EQ(frames, 17);
  EXPECT_EQ(w16(kGameMode), kPlayMode);
  EXPECT_EQ(w16(kModeTimer), 0x10);
  EXPECT_EQ(w16(kSoundLastLine), 0);
  EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundOptionOn});  // $1F90 holds the canary $A5A5: bit 0 set
}

TEST_F(StartHandlerTest, PrePlayOfTheSpecialTypes) {
  for (uint16_t once : {0, 1}) {
    SetUp();
    set16(kMatchType, 5);
    set16(kModeTimer, 0);
    set16(kSpecialSoundOnce, once);
    run(bank_00_B105_M0X0);
    EXPECT_EQ(w16(kGameMode), 0x17);
    EXPECT_EQ(w16(kSpecialSoundOnce), 1);
    // The special set-up $A4:8860 runs natively: `state` 0 and both
    // clocks at 30 seconds.
    std::vector<uint32_t> c = targets('c');
    EXPECT_EQ(std::count(c.begin(), c.end(), 0xA48860u), 0);
    EXPECT_EQ(w16(0x1CE0), 0);
    EXPECT_EQ(w16(0x14F0), 0x0030);
    EXPECT_EQ(w16(0x14F4), 0x0030);
    EXPECT_EQ(w16(kModeTimer), 0x10);
    TearDown();
  }
}

}  // namespace
