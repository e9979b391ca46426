// Game kernel: display switching, shadow and scroll upload, the frame
// driver's paths and call order, the top-level state machine, button codes,
// the RAM-clear sets and the halt screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"
#include "recomp/sound/sound_wram.h"
#include "tests/recomp_kernel/interp_targets.h"
#include "tests/recomp_kernel/native_callees.h"
#include "tests/recomp_mode7_demo/demo_cart.h"
#include "tests/support/compressed_block.h"
#include "tests/support/game_fixture.h"

namespace {

std::vector<uint32_t> call_targets(const std::vector<BridgeEvent> &b) {
  std::vector<uint32_t> out;
  for (const BridgeEvent &e : b)
    if (e.kind == 'c' || e.kind == 's') out.push_back(e.target);
  return out;
}

// ---- Display and interrupt switching ------------------------------------------------------

class DisplayTest : public GameFixture {};

TEST_F(DisplayTest, WaitForTheFrameStartYieldsWhileABudgetIsArmed) {
  // The wait loop at $8312 is a cooperative yield point: with a yield budget
  // armed (and no yield due yet) the routine bails out at the loop, where
  // the interpreter carries on.
  set8(0x1EA2, 0x81);
  static GameFixture *self;
  self = this;
  recomp_set_site_hook([](CpuState *, uint32_t site) {
    if (site == 0x008312) self->set8(kFrameBusyFlag, 0x80);  // the frame driver has not run yet
  });
  g_bridge.yield_budget = 1;
  native(0, 0);
  uint32_t r = call_long(CODE_808305_M0X0);
  recomp_set_site_hook(nullptr);
  g_bridge.yield_budget = 0;
  EXPECT_GE(r, 0x3F000000u);
  EXPECT_EQ(g_bridge.bail_resume, 0x008312u);
  EXPECT_TRUE(writes_in(0x2100, 0x2100).empty());  // no forced blank yet
  recomp_depth = 0;
}

TEST_F(DisplayTest, SwitchesByVariant) {
  struct Case {
    const char *name;
    RecompFn fn;
    int m, x;
    uint8_t nmi_shadow;
    std::vector<RegAccess> regs;
    uint8_t busy;  // $003C afterwards
  };
  const Case cases[] = {
      {"off", CODE_8082E0_M0X0, 0, 0, 0x81, {{'r', 0x4210, 0}, {'w', 0x4200, 0x00}, {'w', 0x2100, 0x80}}, kCanary},
      {"off 8-bit",
       CODE_8082E0_M1X1,
       1,
       1,
       0x81,
       {{'r', 0x4210, 0}, {'w', 0x4200, 0x00}, {'w', 0x2100, 0x80}},
       kCanary},
      {"off X8", CODE_8082E0_M0X1, 0, 1, 0x81, {{'r', 0x4210, 0}, {'w', 0x4200, 0x00}, {'w', 0x2100, 0x80}}, kCanary},
      {"back on", CODE_8082F2_M0X0, 0, 0, 0x81, {{'r', 0x4210, 0}, {'w', 0x4200, 0x81}}, kCanary},
      {"back on X8", CODE_8082F2_M0X1, 0, 1, 0x81, {{'r', 0x4210, 0}, {'w', 0x4200, 0x81}}, kCanary},
      {"back on 8-bit", CODE_8082F2_M1X1, 1, 1, 0x81, {{'r', 0x4210, 0}, {'w', 0x4200, 0x81}}, kCanary},
      {"back on before start-up", CODE_8082F2_M1X0, 1, 0, 0x00, {{'r', 0x4210, 0}, {'w', 0x4200, 0x00}}, kCanary},
      {"wait, NMI off", CODE_808305_M0X0, 0, 0, 0x01, {}, kCanary},
      {"wait, NMI on", CODE_808305_M1X1, 1, 1, 0x81, {{'w', 0x2100, 0x80}}, 0x01},
      {"first on", CODE_808217_M0X0, 0, 0, 0x00, {{'r', 0x4210, 0}, {'w', 0x4200, 0x81}}, kCanary},
      {"first on M8", CODE_808217_M1X0, 1, 0, 0x00, {{'r', 0x4210, 0}, {'w', 0x4200, 0x81}}, kCanary},
      {"first on 8-bit", CODE_808217_M1X1, 1, 1, 0x00, {{'r', 0x4210, 0}, {'w', 0x4200, 0x81}}, kCanary},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(c.m, c.x);
    set8(kShadowNmitimen, c.nmi_shadow);
    snapshot();
    cpu->a = 0x1234;
    cpu->x = c.x ? 0x56 : 0x5678;
    cpu->y = 0x0009;
    cpu->flag_c = 1;
    cpu->flag_v = 1;
    cpu_pack_flags(cpu);
    uint8_t p = cpu->p;
    EXPECT_EQ(call_long(c.fn), 0u);
    EXPECT_EQ(regs, c.regs);
    EXPECT_EQ(w8(kBlankDelayCounter), 4);
    EXPECT_EQ(w8(kFrameBusyFlag), c.busy);
    EXPECT_EQ(cpu->a, 0x1204);
    EXPECT_EQ(cpu->p, p);
    EXPECT_EQ(cpu->flag_m, c.m);
    EXPECT_EQ(cpu->flag_x, c.x);
    EXPECT_EQ(cpu->x, c.x ? 0x56 : 0x5678);
    EXPECT_EQ(cpu->s, kStartS);
    bool first_on = c.fn == CODE_808217_M0X0 || c.fn == CODE_808217_M1X0 || c.fn == CODE_808217_M1X1;
    if (first_on) {
      EXPECT_EQ(w8(kShadowRegisters), 0x0F);
      EXPECT_EQ(w8(kShadowNmitimen), 0x81);
      expect_changes_within({{0x003E, 0x003E}, {0x1EA0, 0x1EA0}, {0x1EA2, 0x1EA2}});
    } else {
      expect_changes_within({{0x003C, 0x003C}, {0x003E, 0x003E}});
    }
    TearDown();
  }
}

// ---- Shadow and scroll upload --------------------------------------------------------------------

class UploadTest : public GameFixture {};

TEST_F(UploadTest, ShadowUploadOrderAndEmptyWindows) {
  for (uint16_t a = 0x1EA0; a < 0x1EE8; a += 2) set16(a, (uint16_t)(0x1200 | (a & 0xFF)));
  snapshot();
  cpu->d = 0x0300;
  call_near(bank_00_8232_M0X0);
  const uint16_t order[] = {0x2101, 0x2107, 0x2108, 0x2126, 0x2127, 0x2128, 0x2129, 0x212A,
                            0x212B, 0x2130, 0x212D, 0x2132, 0x2132, 0x2132, 0x2105, 0x2106,
                            0x2109, 0x2131, 0x212C, 0x212E, 0x212F, 0x2123, 0x2124, 0x2125};
  std::vector<RegAccess> w = writes();
  ASSERT_EQ(w.size(), sizeof order / sizeof order[0]);
  for (size_t i = 0; i < w.size(); i++) EXPECT_EQ(w[i].addr, order[i]) << i;
  EXPECT_EQ(w[0].value, 0xA6);  // low byte of the slot only
  EXPECT_EQ(w[3].value, 0x01);
  EXPECT_EQ(w[4].value, 0x00);
  EXPECT_EQ(w[5].value, 0x01);
  EXPECT_EQ(w[6].value, 0x00);
  EXPECT_EQ(w[11].value, 0xE2);
  EXPECT_EQ(w[12].value, 0xE4);
  EXPECT_EQ(w[13].value, 0xE6);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->x, 1);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_TRUE(changes().empty());
}

TEST_F(UploadTest, ScrollWordsPerLayer) {
  set16(kBg2DriftSwitch, 0);
  set16(0x13A0, 0x0123);
  set16(0x13B0, 0x0100);
  set16(0x13C0, 0x0000);
  set16(0x13D0, 0x0000);
  set16(0x13E0, 0xFFFF);
  set16(0x13F0, 0x0001);
  snapshot();
  call_near(bank_00_82AC_M0X0);
  const std::vector<RegAccess> want = {
      {'w', 0x210E, 0xFF}, {'w', 0x210E, 0x00}, {'w', 0x210D, 0x23}, {'w', 0x210D, 0x01},
      {'w', 0x2110, 0xFF}, {'w', 0x2110, 0xFF}, {'w', 0x210F, 0x00}, {'w', 0x210F, 0x00},
      {'w', 0x2112, 0x00}, {'w', 0x2112, 0x00}, {'w', 0x2111, 0xFF}, {'w', 0x2111, 0xFF},
  };
  EXPECT_EQ(writes(), want);
  EXPECT_EQ(cpu->x, 0x13E0);
  EXPECT_EQ(cpu->y, 4);
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(UploadTest, Bg2Drift) {
  set16(kBg2DriftSwitch, 1);
  set16(kBg2VFrac, 0x8000);
  set16(kBg2V, 0x0010);
  set16(kBg2HFrac, 0x0000);
  set16(kBg2H, 0x0020);
  snapshot();
  call_near(bank_00_82AC_M0X0);
  EXPECT_EQ(w16(kBg2VFrac), 0x0000);
  EXPECT_EQ(w16(kBg2V), 0x0011);
  EXPECT_EQ(w16(kBg2HFrac), 0x8000);
  EXPECT_EQ(w16(kBg2H), 0x0020);
  std::vector<RegAccess> v = writes_in(0x2110, 0x2110);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].value, 0x10);
  // Switch off: nothing moves.
  set16(kBg2DriftSwitch, 0);
  snapshot();
  native(0, 0);
  call_near(bank_00_8319_M0X0);
  EXPECT_TRUE(changes().empty());
}

// ---- Frame driver -------------------------------------------------------------------------------------

class FrameTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Top-level handler table: every state runs the idle handler $80:84D8.
    for (int i = 0; i < 10; i++) rom_word(0x80846C + 2 * i, 0x84D8);
    set16(kTopState, 2);
    set16(kFrameBusyFlag, 0);
    set16(kBlankDelayCounter, 0);
    set16(kSoundStepGuard, 1);
    set16(kSoundTransfer, 0);  // no sound transfer to slice
    set16(kSoundDeferredUpload, 0);
    set16(kSoundDeferredLine, 0);
    set16(kPaletteRequest, 0x4000);
    set16(kVramQueueWrite, 0x3200);
    set16(kVramQueueData, 0x3600);
    set16(kHdmaEnableNext, 0);
    set16(kHdmaMask1, 0);
    set16(kHdmaMask2, 0);
    set16(kBg2DriftSwitch, 0);
    set16(kGameMode, 0);
    snapshot();
  }
  uint32_t frame() {
    native(1, 1);
    cpu->a = 0x1111;
    cpu->x = 0x22;
    cpu->y = 0x33;
    cpu->d = 0x0500;
    cpu->db = 0x7E;
    return call_interrupt(CODE_8080E0_M1X1);
  }
};

TEST_F(FrameTest, FullPathCallOrderAndGuard) {
  std::vector<uint16_t> guard;
  for (uint32_t t : {0x80BE95u, 0x80C14Fu, 0x80957Bu, 0x80A3B1u, 0x80B4FAu, 0xA4B7F3u, 0x80BEBAu, 0xA4B741u})
    callee_effect[t] = [&](CpuState *) { guard.push_back(w16(kSoundStepGuard)); };
  // The Mode 7 upload, the sound sender, the per-frame APU step, the
  // sprite builder, the palette task runner and the VRAM task runner (both
  // find the canary pause word set and every slot pausable, so they enter
  // no task) and the end-of-frame sound step run natively.
  NativeCallees sound(this, {0xA4B741, 0x80BE95, 0x80C14F, 0x80957B, 0x80A3B1, 0xA4B7F3, 0x80BEBA},
                      [&] { guard.push_back(w16(kSoundStepGuard)); });
  EXPECT_EQ(frame(), 0u);
  const std::vector<uint32_t> order = {0xA4B741, 0x80BE95, 0x80C14F, 0x80957B, 0x80A3B1, 0x80B4FA, 0xA4B7F3, 0x80BEBA};
  EXPECT_EQ(sound.order(), order);
  const std::vector<uint16_t> want_guard = {1, 2, 2, 0, 0, 0, 0, 1};
  EXPECT_EQ(guard, want_guard);
  EXPECT_EQ(w16(kFrameBusyFlag), 0);
  EXPECT_EQ(w16(kSoundStepGuard), 1);
  EXPECT_EQ(w16(kLogicFrameCounter), (uint16_t)(0xA5A5 + 1));
  // Registers restored, interrupt frame pulled.
  EXPECT_EQ(cpu->a, 0x1111);
  EXPECT_EQ(cpu->x, 0x22);
  EXPECT_EQ(cpu->y, 0x33);
  EXPECT_EQ(cpu->d, 0x0500);
  EXPECT_EQ(cpu->db, 0x7E);
  EXPECT_EQ(cpu->flag_m, 1);
  EXPECT_EQ(cpu->s, kStartS);
  // INIDISP first; the VRAM flush (an empty queue) writes nothing; the HDMA
  // load writes HDMAEN after the shadow upload.
  std::vector<RegAccess> w = writes();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0].addr, 0x2100);
  EXPECT_EQ(w[1].addr, 0x2101);
  EXPECT_EQ(count_writes(0x420C), 1);
}

TEST_F(FrameTest, BlankDelayCountsDownOnFullFramesOnly) {
  set8(kShadowRegisters, 0x0F);
  set16(kBlankDelayCounter, 4);
  std::vector<uint8_t> inidisp;
  for (int i = 0; i < 6; i++) {
    regs.clear();
    frame();
    inidisp.push_back(last_write(0x2100));
  }
  const std::vector<uint8_t> want = {0x8F, 0x8F, 0x8F, 0x0F, 0x0F, 0x0F};
  EXPECT_EQ(inidisp, want);
  EXPECT_EQ(w16(kBlankDelayCounter), 0);
  // A forced-blank shadow blanks by itself.
  set8(kShadowRegisters, 0x80);
  regs.clear();
  frame();
  EXPECT_EQ(last_write(0x2100), 0x80);
}

TEST_F(FrameTest, ColourAndSpriteUploads) {
  struct Case {
    uint16_t request;
    bool colours, sprites;
    uint16_t after;
  };
  const Case cases[] = {{0xC000, true, false, 0x4000}, {0x0000, false, true, 0x0000}, {0x8000, true, true, 0x0000}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    set16(kPaletteRequest, c.request);
    set16(kPaletteSource, 0x2C00);
    regs.clear();
    native(0, 0);
    call_near(bank_00_81B3_M0X0);
    EXPECT_EQ(w16(kPaletteRequest), c.after);
    EXPECT_EQ(count_writes(0x2121), c.colours ? 1 : 0);
    EXPECT_EQ(count_writes(0x2102), c.sprites ? 1 : 0);
    EXPECT_EQ(count_writes(0x420B), (c.colours ? 1 : 0) + (c.sprites ? 2 : 0));
    EXPECT_EQ(cpu->y, 1);
    EXPECT_EQ(cpu->flag_x, 0);
  }
  // The colour DMA: source $7E:[$0042], CGDATA, 512 bytes, CGADD 0.
  set16(kPaletteRequest, 0xC000);
  regs.clear();
  native(0, 0);
  call_near(bank_00_81B3_M0X0);
  const std::vector<RegAccess> want = {{'w', 0x4302, 0x00}, {'w', 0x4303, 0x2C}, {'w', 0x4300, 0x00},
                                       {'w', 0x4301, 0x22}, {'w', 0x4304, 0x7E}, {'w', 0x4305, 0x00},
                                       {'w', 0x4306, 0x02}, {'w', 0x2121, 0x00}, {'w', 0x420B, 0x01}};
  EXPECT_EQ(writes(), want);
}

TEST_F(FrameTest, ShortPath) {
  struct Case {
    const char *name;
    uint16_t busy, mode, wait, guard;
    uint16_t wait_after;
    bool sound;
  };
  const Case cases[] = {
      {"mode 8, wait 0", 0x80, 8, 0, 2, 0, false},
      {"mode 8, wait 5", 1, 8, 5, 2, 4, false},
      {"other mode", 1, 7, 5, 2, 5, false},
      {"guard 0", 1, 0, 0, 0, 0, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(kFrameBusyFlag, c.busy);
    set16(kGameMode, c.mode);
    set16(kCommentaryWait, c.wait);
    set16(kSoundStepGuard, c.guard);
    set16(kMvnStub, 0x1234);
    set16(kMvnStub + 2, 0x5678);
    set16(kBlankDelayCounter, 3);
    // The per-frame APU step slices a data block of two bytes (a literal,
    // copied through the block-move stub, whose bank bytes the
    // decompressor rewrites) and finishes it; the block is set up in
    // this call from its reference at $82:A000.
    set16(kSoundTransfer, 0x9D24);
    set16(kSoundDpKind + 0x1D00, 0);
    set16(0x1D02, 0);
    set16(0x1D06, 0xA000);
    set16(0x1D0A, 0);
    set16(0x1D28, 0);
    rom_put(0x82A000, {0x00, 0x90, 0x84});
    rom_put(0x849000, block_of({0x82, 0x11, 0x22}));
    rom_put(kDecompressorStateTable, decompressor_state_table());
    snapshot();
    frame();
    EXPECT_EQ(w16(kFrameBusyFlag), 1);
    EXPECT_EQ(w16(kCommentaryWait), c.wait_after);
    EXPECT_EQ(w8(0x1D02), c.sound ? 0x80 : 0x00);  // the block decompressed, or not begun
    if (c.sound) {
      EXPECT_EQ(w16(0x2800), 0x2211);
    }  // its bytes in the ring
    EXPECT_EQ(w16(kSoundTransfer), c.sound ? 0 : 0x9D24);
    EXPECT_EQ(w16(kMvnStub), 0x1234);
    EXPECT_EQ(w16(kMvnStub + 2), 0x5678);
    EXPECT_EQ(w16(kBlankDelayCounter), 3);
    EXPECT_EQ(count_writes(0x2100), 0);
    EXPECT_EQ(cpu->a, 0x1111);
    EXPECT_EQ(cpu->d, 0x0500);
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(FrameTest, SpareInterruptChangesNothing) {
  native(1, 1);
  cpu->a = 0x4321;
  cpu->d = 0x0100;
  call_interrupt(CODE_8081A4_M1X1);
  EXPECT_EQ(cpu->a, 0x4321);
  EXPECT_EQ(cpu->d, 0x0100);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_TRUE(regs.empty());
  EXPECT_TRUE(changes().empty());
}

// ---- Top-level state machine -----------------------------------------------------------------------

class StateTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const uint16_t handlers[10] = {0x8480, 0x84B1, 0x84D8, 0x84D9, 0x8567, 0x856F, 0x857A, 0x8584, 0x858B, 0x858C};
    for (int i = 0; i < 10; i++) rom_word(0x80846C + 2 * i, handlers[i]);
    rom_put(0x81812A, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});  // default video mode
    for (uint16_t a : {kTopState, kTopStep, kTopPhase, kTopDelay, kLogicFrameCounter, kStartRequestFlag}) set16(a, 0);
    set16(kHdmaMask1, 0xFFFF);
    set16(kHdmaMask2, 0xFFFF);
    set16(kTopDelay, 0x1234);
    snapshot();
  }
  void state(uint16_t s, uint16_t step = 1, uint16_t phase = 0) {
    set16(kTopState, s);
    set16(kTopStep, step);
    set16(kTopPhase, phase);
    // State 0's attract step (native) jumps through its table: its first
    // step is kBootStep, a routine the interpreter runs.
    set16(kBootState, 0);
    rom_word(0x80A0C9, (uint16_t)kBootStep);
  }
  static constexpr uint32_t kBootStep = 0x809FDF;
  static constexpr uint32_t kSceneSequencer = 0x83E0B8;
  uint32_t step() {
    native(0, 0);
    return call_long(CODE_80844C_M0X0);
  }
  bool switched_to(uint16_t s) {
    return w16(kTopState) == s && w16(kTopStep) == 0 && w16(kTopPhase) == 0 && w16(kTopDelay) == 0x50 &&
           w16(kHdmaMask1) == 0 && w16(kHdmaMask2) == 0 && w8(0x1EB0) == 0x08;
  }
};

TEST_F(StateTest, FirstFrameRunsStateZeroSetUp) {
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(w16(kLogicFrameCounter), 1);
  EXPECT_EQ(w16(kTopStep), 1);
  EXPECT_EQ(w16(kBootState), 0);
  EXPECT_EQ(w16(kBootResult), 0);
  EXPECT_EQ(w16(kShadowColdataR), 0x0020);
  EXPECT_TRUE(all_bytes(0x11A0, 0x11DF, 0));
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_TRUE(bridges.empty());
}

TEST_F(StateTest, CounterWrapsAndIdleStatesChangeNothingElse) {
  for (uint16_t s : {2, 8, 2}) {
    state(s);
    set16(kLogicFrameCounter, 0xFFFF);
    snapshot();
    if (s == 2 && w16(kSoundTestWord) == 0x5A5A) {
      native(1, 1);  // the 8-bit entry selects 16-bit registers first
      call_long(CODE_80844C_M1X1);
    } else {
      step();
    }
    set16(kSoundTestWord, 0x5A5A);
    snapshot();
    EXPECT_EQ(w16(kLogicFrameCounter), 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(StateTest, Transitions) {
  struct Case {
    const char *name;
    uint16_t state, step, phase;
    uint32_t callee;  // interpreted callee whose effect sets the scene
    std::function<void(GameFixture *)> effect;
    uint16_t to;
    bool switched;          // through $80:85CE
    int16_t start_request;  // -1: not checked
  };
  auto set = [](uint16_t a, uint16_t v) { return [a, v](GameFixture *f) { f->set16(a, v); }; };
  const Case cases[] = {
      {"0 -> 1 on Start", 0, 1, 0, kBootStep, set(kBootResult, 2), 1, true, 1},
      {"0 -> 9 at the end", 0, 1, 0, kBootStep, set(kBootResult, 1), 9, false, -1},
      {"0 stays", 0, 1, 0, kBootStep, set(kBootResult, 0), 0, false, -1},
      {"9 -> 1 skipped", 9, 1, 0, kSceneSequencer, set(kTopPhase, 2), 1, true, 1},
      {"9 -> 1 ended", 9, 1, 0, kSceneSequencer, set(kTopPhase, 1), 1, true, 0},
      {"3 -> 0", 3, 1, 1, 0, nullptr, 0, true, 0},
      {"3 -> 1", 3, 1, 2, 0, nullptr, 1, true, 1},
      {"7 -> 2", 7, 1, 0, 0, nullptr, 2, true, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    state(c.state, c.step, c.phase);
    set16(kShadowRegisters, 0);
    on_block = nullptr;
    if (c.callee == kSceneSequencer) {
      // The scene sequencer is native: its entry block sets the scene's
      // result, no Start press skips, and its step jumps to a handler the
      // table on this cartridge does not name (the interpreter's).
      set16(0x0028, 0);
      stop_at_block(0xFFFFFFFF, 1);  // arms the site hook for on_block
      on_block = [this, &c](uint32_t site) {
        if (site == (kSceneSequencer & 0x7FFFFF)) c.effect(this);
      };
    } else if (c.callee) {
      callee_effect[c.callee] = [this, &c](CpuState *) { c.effect(this); };
    }
    step();
    if (c.switched) {
      EXPECT_TRUE(switched_to(c.to)) << w16(kTopState);
    } else {
      EXPECT_EQ(w16(kTopState), c.to);
      EXPECT_EQ(w16(kTopDelay), 0x1234);
      EXPECT_EQ(w16(kHdmaMask1), 0xFFFF);
    }
    if (c.start_request >= 0) {
      EXPECT_EQ(w16(kStartRequestFlag), c.start_request);
    }
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(StateTest, InterpretedStepThatChangesWidthsHandsOverAtItsReturnPoint) {
  // The boot step and the scene step run in the interpreter; when one comes
  // back with other widths, the bytes after the call read as other
  // instructions, so the interpreter goes on from the return point.
  struct Case {
    uint16_t state;
    uint32_t callee, resume;
  };
  for (const Case &c : {Case{0, kBootStep, 0x808497}, Case{9, kSceneSequencer, 0x80859B}}) {
    SCOPED_TRACE(c.state);
    SetUp();
    state(c.state);
    if (c.callee == kSceneSequencer) {
      // The native sequencer's jump reaches a handler in the interpreter
      // (this cartridge's table names none), which comes back 8-bit.
      set16(0x0028, 0);
      stop_at_block(0xFFFFFFFF, 1);  // arms the site hook for on_block
      on_block = [this](uint32_t site) {
        if (site == 0x03E0DC) cpu->flag_m = 1;
      };
    } else {
      callee_effect[c.callee] = [](CpuState *cpu) { cpu->flag_m = 1; };
    }
    step();
    ASSERT_EQ(bridges.size(), 2u);
    EXPECT_EQ(bridges[1].kind, 'e');
    EXPECT_EQ(bridges[1].target, c.resume);
    EXPECT_EQ(bridges[1].m, 1);
    EXPECT_EQ(w16(kTopState), c.state);  // the native body went no further
    TearDown();
  }
}

TEST_F(StateTest, StatesFourAndFiveTakeOneFrameEach) {
  state(4, 0, 0);
  step();
  EXPECT_EQ(w16(kTopState), 5);
  EXPECT_EQ(w16(kSoundTestWord), 3);
  step();
  EXPECT_EQ(w16(kTopState), 6);
  EXPECT_EQ(w16(kModeSelector), 4);
  EXPECT_EQ(w16(kGameMode), 0);
  EXPECT_EQ(w16(kTopDelay), 0x1234);
  EXPECT_EQ(w16(kHdmaMask1), 0);
  NativeCallees modes(this, {0x80AF06});  // the mode dispatcher runs natively
  step();
  EXPECT_EQ(w16(kTopState), 6);
  EXPECT_EQ(modes.order().front(), 0x80AF06u);
}

TEST_F(StateTest, StateOneRunsTheCodeRoutines) {
  rom_word(0x828000, 0x9000);
  rom_word(0x828002, 0x9000);
  rom_word(0x828004, 0x9000);
  // The presentation sequence's steps: each returns at once.
  for (int n = 0; n < 18; n++) rom_word(0x8BD199 + 2 * n, 0xFF00);
  rom_put(0x8BFF00, {0x6B});
  state(1, 0, 0);
  {
    NativeCallees driver(this, {0x8BD176});  // the sequence driver runs natively
    step();
    EXPECT_EQ(driver.order(), std::vector<uint32_t>{0x8BD176});
  }
  EXPECT_EQ(w16(kTopPhase), 1);
  EXPECT_EQ(w16(0xD85A), 0x9000);
  EXPECT_EQ(w16(kMatchCueWord), 1);
  // From step 12 the frame step runs (controller 2 pressed nothing: no call).
  set16(kTopStep, 12);
  set16(0x002A, 0);
  bridges.clear();
  NativeCallees driver(this, {0x8BD176});
  step();
  EXPECT_EQ(w16(kTopPhase), 1);
  EXPECT_EQ(driver.order(), std::vector<uint32_t>{0x8BD176});
}

TEST_F(StateTest, AttractMatchEndsOnlyAtFullBrightnessInModeEight) {
  struct Case {
    uint16_t inidisp, mode, pressed;
    bool ends;
  };
  const Case cases[] = {{0x0F, 8, 0x1000, true},
                        {0x0F, 8, 0x2000, true},
                        {0x0E, 8, 0x1000, false},
                        {0x0F, 7, 0x1000, false},
                        {0x0F, 8, 0x8000, false}};
  for (const Case &c : cases) {
    SetUp();
    state(3, 1, 0);
    set16(kShadowRegisters, c.inidisp);
    set16(kGameMode, c.mode);
    set16(kPadPressedAny, c.pressed);
    callee_effect[0xA4B48E] = [this](CpuState *) { set16(kTopPhase, 1); };
    step();
    EXPECT_EQ(w16(kTopPhase), c.ends ? 2 : 0);
    EXPECT_EQ(w16(kMatchCueWord), 1);
    TearDown();
  }
  // Phase set, picture not yet dark: nothing else happens.
  SetUp();
  state(3, 1, 2);
  set16(kShadowRegisters, 3);
  NativeCallees modes(this, {0x80AF02});  // the mode dispatcher runs natively
  step();
  EXPECT_EQ(w16(kTopState), 3);
  EXPECT_EQ(modes.order().front(), 0x80AF02u);
}

TEST_F(StateTest, AttractMatchSetUp) {
  state(3, 0, 0);
  // The demonstration's reset and set-up, the screen clear, the mode sound
  // helpers, the match sound cues, the mode switch and the goal log's clear
  // run natively. The set-up's side lists go to their own areas of bank $7E.
  demo_cart::put_setup_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  NativeCallees clear(this, {0xA4B3D3, 0xA4B3E3, 0x809F13, 0x80B3DA, 0x80B00F, 0x86D222, 0x80B2F8, 0x8BA6B2});
  set16(kSoundLoadedMusic, 6);  // music set 6 is loaded: no upload
  step();
  // The scorer-list clear $86:DD25 runs natively: its goal-log clear is
  // called. (What the set-up calls in turn is left out.)
  const std::vector<uint32_t> want = {0xA4B3D3, 0x80B3DA, 0x809F13, 0xA4B3E3, 0x80B00F, 0x8BA6B2, 0x86D222, 0x80B2F8};
  std::vector<uint32_t> got;
  for (uint32_t a : clear.order())
    if (std::find(want.begin(), want.end(), a) != want.end()) got.push_back(a);
  EXPECT_EQ(got, want);
  EXPECT_EQ(w16(kGameMode), 1);
  EXPECT_EQ(w16(kShadowRegisters), 0);
  EXPECT_EQ(w16(kBlankDelayCounter), 2);
  EXPECT_EQ(w16(kTopStep), 1);
}

TEST_F(StateTest, ScreenResetByWidth) {
  // With an 8-bit accumulator the first store clears only the byte $0068;
  // the clear of $0060-$00FF that follows takes the whole word anyway.
  set16(kPauseWord, 0xFFFF);
  set16(0x0100, 0x7777);
  snapshot();
  native(1, 1);
  call_long(CODE_8085F5_M1X1);
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_TRUE(all_bytes(0x0060, 0x00FF, 0));
  EXPECT_EQ(w16(0x0100), 0x7777);
  EXPECT_EQ(last_write(0x4200), 0x81);
  EXPECT_EQ(w8(kShadowRegisters), 0x0F);
  EXPECT_EQ(w8(kBlankDelayCounter), 4);
  EXPECT_EQ(cpu->flag_m, 0);  // the direct-page clear left 16-bit registers
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(StateTest, SwitchVariants) {
  // The 8-bit variant runs as far as LDX #$50 and hands over at $85DC.
  native(1, 1);
  cpu->a = 0x0003;
  call_long(CODE_8085CE_M1X1);
  ASSERT_FALSE(bridges.empty());
  const BridgeEvent &last = bridges.back();
  EXPECT_EQ(last.kind, 'e');
  EXPECT_EQ(last.target, 0x8085DCu);
}

// ---- Button-sequence codes --------------------------------------------------------------------------

class CodeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Sequence 0: A, A, B; sequence 1: Up, Down; sequence 2: B.
    rom_word(0x828000, 0x9000);
    rom_word(0x828002, 0x9010);
    rom_word(0x828004, 0x9020);
    rom_word(0x828006, 0xE000);
    rom_word(0x828008, 0xE002);
    rom_word(0x82800A, 0xE004);
    rom_word(0x82800C, 1);
    rom_word(0x82800E, 0);
    rom_word(0x828010, 1);
    put_seq(0x829000, {0x0080, 0x0080, 0x8000});
    put_seq(0x829010, {0x0800, 0x0400});
    put_seq(0x829020, {0x8000});
    native(0, 0);
    call_long(CODE_80F4FA_M0X0);
    EXPECT_EQ(cpu->x, 6);
    snapshot();
  }
  void put_seq(uint32_t at, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) {
      rom_word(at, w);
      at += 2;
    }
    rom_word(at, 0);
  }
  void press(uint16_t w) {
    set16(0x002A, w);
    native(0, 0);
    call_long(CODE_80F50D_M0X0);
  }
};

TEST_F(CodeTest, Sequences) {
  press(0);
  press(0x1000);  // Start only: nothing moves
  EXPECT_EQ(w16(0xD85A), 0x9000);
  EXPECT_TRUE(bridges.empty());
  // A, A, A breaks sequence 0; the third A does not restart it.
  press(0x0080);
  press(0x0080);
  EXPECT_EQ(w16(0xD85A), 0x9004);
  press(0x0080);
  EXPECT_EQ(w16(0xD85A), 0x9000);
  press(0x8000);  // B: not the first word of sequence 0, but completes sequence 2
  EXPECT_EQ(w16(0xD85A), 0x9000);
  EXPECT_EQ(w16(0xE004), 1);
  EXPECT_EQ(w16(0xD85E), 0x9020);
  // The native "Free Kick In Box!" request pushes its word (the push, and
  // the director after it, run natively: the push records the word).
  EXPECT_TRUE(call_targets(bridges).empty());
  EXPECT_EQ(w16(0x14EA), 0x00B4);
  // Sequence 1 (Up, Down); a mismatch elsewhere leaves it alone.
  bridges.clear();
  press(0x0800);
  EXPECT_EQ(w16(0xD85C), 0x9012);
  press(0x0400);
  EXPECT_EQ(w16(0xE002), 1);
  EXPECT_TRUE(call_targets(bridges).empty());
  EXPECT_EQ(w16(0x14EA), 0x00B7);
  // Two buttons in one frame form one word.
  press(0x0880);
  EXPECT_EQ(w16(0xD85A), 0x9000);
}

// ---- RAM-clear sets ------------------------------------------------------------------------------------

class ClearSetTest : public GameFixture {};

TEST_F(ClearSetTest, Sets) {
  struct Case {
    const char *name;
    RecompFn fn;
    int m, x;
    std::vector<WramRange> zero;
    uint16_t exit_x, exit_y;
  };
  const Case cases[] = {
      {"8738",
       CODE_808738_M1X1,
       1,
       1,
       {{0x1E70, 0x1E9F}, {0x0100, 0x0137}, {0x1F00, 0x1F2F}, {0x11A0, 0x11DF}},
       0x11DF,
       0x11E0},
      {"8757", CODE_808757_M0X0, 0, 0, {{0x1E70, 0x1E9F}}, 0x1E9F, 0x1EA0},
      {"876E", CODE_80876E_M1X1, 1, 1, {{0x19A0, 0x19DF}}, 0x19DF, 0x19E0},
      {"8785", CODE_808785_M0X0, 0, 0, {{0x0100, 0x0137}, {0x1F00, 0x1F2F}}, 0x1F2F, 0x1F30},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(c.m, c.x);
    call_long(c.fn);
    for (const WramRange &r : c.zero) EXPECT_TRUE(all_bytes(r.first, r.last, 0)) << std::hex << r.first;
    for (const WramChange &w : changes()) {
      bool ok = false;
      for (const WramRange &r : c.zero) ok = ok || (w.offset >= r.first && w.offset <= r.last);
      EXPECT_TRUE(ok) << std::hex << w.offset;
    }
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, c.exit_x);
    EXPECT_EQ(cpu->y, c.exit_y);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(ClearSetTest, DirectPageClear) {
  stack_zone = {0x0190, 0x01AF};
  call_long(CODE_80878A_M1X1);
  EXPECT_TRUE(all_bytes(0x0000, 0x013F, 0));
  EXPECT_EQ(w8(0x0140), kCanary);
  expect_changes_within({{0x0000, 0x013F}});
}

TEST_F(ClearSetTest, ScreenSet) {
  native(0, 1);
  call_long(CODE_8087A1_M0X1);
  EXPECT_TRUE(all_bytes(0x01B0, 0x03FF, 0xF0));
  EXPECT_TRUE(all_bytes(0x0400, 0x0CFF, 0x00));
  for (uint16_t page = 0x0D00; page <= 0x1A00; page += 0x100) {
    EXPECT_TRUE(all_bytes(page, page + 0x9F, 0)) << std::hex << page;
  }
  for (WramRange r : {WramRange{0x0DA0, 0x0DFF}, WramRange{0x0EA0, 0x0EFF}, WramRange{0x11A0, 0x11FF},
                      WramRange{0x13A0, 0x13FF}, WramRange{0x19A0, 0x19FF}})
    EXPECT_TRUE(unchanged(r.first, r.last)) << std::hex << r.first;
  EXPECT_TRUE(all_bytes(0x1900, 0x199F, 0));
  EXPECT_TRUE(all_bytes(0x1AA0, 0x1C7F, 0));
  EXPECT_TRUE(all_bytes(0x12A0, 0x12FF, 0));
  EXPECT_EQ(w16(0x0000), 0x1B00);
  EXPECT_EQ(w16(0x0002), 0x0000);
  EXPECT_EQ(cpu->x, 0x03FF);
  EXPECT_EQ(cpu->y, 0x0400);
  EXPECT_EQ(cpu->db, 0x81);
  expect_changes_within({{0x0000, 0x0003}, {0x01B0, 0x1C7F}});
}

// ---- Halt screen ------------------------------------------------------------------------------------------

// The resource loader (native now) is named in the interpreter target
// list here, so it hands its whole routine over and its effect is the
// test's.
class HaltTest : public GameFixture {
 protected:
  InterpretedTargets loader{"80B527\n"};
};

TEST_F(HaltTest, TextForm) {
  rom_put(0x80FFAE, {0x01});
  rom_put(0x81805B, {0x04, 0x00, 0x41, 0x42, 0xFE, 0x00, 0x01, 0x43, 0xFF});
  stop_at_block(0x00843F);
  EXPECT_GE(call_long(bank_00_8345_M0X0), 0x3F000000u);
  EXPECT_EQ(call_targets(bridges), std::vector<uint32_t>{0x80B527});
  EXPECT_EQ(bridges[0].xr, 0x8BB1);
  std::vector<uint8_t> cg;
  for (const RegAccess &r : writes_in(0x2122, 0x2122)) cg.push_back(r.value);
  const std::vector<uint8_t> colours = {0x00, 0x00, 0x6B, 0x6D, 0xB5, 0x7E, 0xBD, 0x7F};
  EXPECT_EQ(cg, colours);
  const std::vector<RegAccess> text = {
      {'w', 0x2116, 0x04}, {'w', 0x2117, 0x00}, {'w', 0x2118, 0x41}, {'w', 0x2119, 0x23}, {'w', 0x2118, 0x42},
      {'w', 0x2119, 0x23}, {'w', 0x2116, 0x00}, {'w', 0x2117, 0x01}, {'w', 0x2118, 0x43}, {'w', 0x2119, 0x23}};
  EXPECT_EQ(writes_in(0x2116, 0x2119), text);
  EXPECT_EQ(last_write(0x2100), 0x0F);
}

TEST_F(HaltTest, PictureForm) {
  rom_put(0x80FFAE, {0x00});
  // Y as the resource loader leaves it points at an empty text table.
  callee_effect[0x80B527] = [](CpuState *c) { c->y = 0x9000; };
  rom_put(0x819000, {0xFF});
  stop_at_block(0x00843F);
  call_long(bank_00_8345_M0X0);
  EXPECT_EQ(bridges[0].xr, 0x965D);
  EXPECT_EQ(last_write(0x212C), 0x04);
  EXPECT_EQ(last_write(0x2109), 0x00);
  EXPECT_EQ(last_write(0x210C), 0x01);
  EXPECT_EQ(count_writes(0x2119), 8192 + 1024);
  // The tile map words, in write order after VMADD = 0.
  std::vector<uint16_t> map;
  std::vector<RegAccess> w = writes();
  for (size_t i = 0; i + 1 < w.size(); i++) {
    if (w[i].addr == 0x2118 && w[i + 1].addr == 0x2119) map.push_back((uint16_t)(w[i].value | w[i + 1].value << 8));
  }
  ASSERT_EQ(map.size(), 1024u);
  EXPECT_EQ(map[0], 0x2000);
  EXPECT_EQ(map[16], 0x2100);
  EXPECT_EQ(map[33], 0x2011);
  EXPECT_EQ(map[543], 0x230F);
  EXPECT_EQ(map[1023], 0x23FF);
  EXPECT_EQ(last_write(0x2100), 0x0F);
}

}  // namespace
