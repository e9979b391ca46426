// Controller reading (per frame and at start-up), the reset routine's cold
// and warm starts and idle loop, and the variants that hand over to the
// interpreter.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_kernel/interp_targets.h"
#include "tests/recomp_kernel/native_callees.h"

namespace {

// ---- Per-frame reading on the emulated machine ----------------------------------------------------

class PadFrameTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    for (uint16_t a = 0x0000; a < 0x0100; a++) set8(a, 0);
    snapshot();
  }
  // One full frame's three pad routines with the given pad words.
  void frame(PadWord p1, PadWord p2, PadWord p3, PadWord p4, uint8_t mask, uint8_t multitap) {
    const PadWord pads[4] = {p1, p2, p3, p4};
    input_latch(g_snes, pads, mask, multitap);
    bus_write8(cpu, 0, 0x4201, 0xFF);
    joypad_auto_read(g_snes);
    native(0, 0);
    call_near(bank_00_C7C3_M0X0);
    native(0, 0);
    call_long(CODE_808604_M0X0);
    native(0, 0);
    call_near(bank_00_C88C_M0X0);
  }
};

TEST_F(PadFrameTest, StandardPadsWithoutAdapter) {
  frame(0, 0, 0, 0, 0x03, 0);
  EXPECT_EQ(w8(0x0090), 0x01);
  EXPECT_EQ(w8(0x0092), 0x01);
  EXPECT_EQ(w8(0x0094), 0x00);
  EXPECT_EQ(w16(0x0016), 0xFFFF);
  EXPECT_EQ(w8(0x0096), 0x1F);
  EXPECT_EQ(w16(0x0024), 0);
  EXPECT_EQ(w16(0x0026), 0);
  EXPECT_EQ(w16(0x002C), 0);
  EXPECT_EQ(w16(0x002E), 0);
  EXPECT_EQ(w8(0x0000), 0x00);
  EXPECT_EQ(w8(0x0091), 0);  // the odd status bytes are not touched
  EXPECT_EQ(cpu->flag_m, 0);
}

TEST_F(PadFrameTest, HeldAndNewlyPressed) {
  struct Step {
    PadWord p1, p2;
    uint16_t held1, pressed1, any;
  };
  const Step steps[] = {
      {kPadB, 0, 0x8000, 0x8000, 0x8000},         {kPadB, 0, 0x8000, 0x0000, 0x0000},
      {kPadB, kPadStart, 0x8000, 0x0000, 0x1000}, {0, 0, 0x0000, 0x0000, 0x0000},
      {kPadB, kPadStart, 0x8000, 0x8000, 0x9000},
  };
  for (const Step &s : steps) {
    frame(s.p1, s.p2, 0, 0, 0x0F, 1);
    EXPECT_EQ(w16(kPadHeld), s.held1);
    EXPECT_EQ(w16(kPadPressed), s.pressed1);
    EXPECT_EQ(w16(kPadPressedAny), s.any);
  }
  // B on pad 1 and Start on pad 2 pressed on the same frame.
  frame(0, 0, 0, 0, 0x0F, 1);
  frame(kPadB, kPadStart, 0, 0, 0x0F, 1);
  EXPECT_EQ(w16(kPadPressedAny), 0x9000);
}

// ---- Signatures and start-up checks on a scripted port model --------------------------------------

// Serial lines: each slot sends 12 button bits, 4 signature bits (bit 3
// first) and then `after` forever; an adapter drives port 2's second line
// high while latched.
struct Slot {
  uint16_t buttons;  // JOY layout bits 15-4
  uint8_t sig;
  uint8_t after;
  int bit(int n) const {
    if (n < 12) return (buttons >> (15 - n)) & 1;
    if (n < 16) return (sig >> (15 - n)) & 1;
    return after;
  }
};

class PortModelTest : public GameFixture {
 protected:
  Slot pad1{0, 0, 1}, slots[6] = {{}, {}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  bool adapter1 = false, adapter2 = true;
  int latch = 0, n1 = 0, n2a = 0, n2b = 0;
  uint8_t wrio = 0xFF;
  void SetUp() override {
    GameFixture::SetUp();
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr == 0x4016) {
        *v = latch ? (uint8_t)(pad1.bit(0) | (adapter1 ? 2 : 0))
                   : (uint8_t)(pad1.bit(n1) | (adapter1 ? 2 * slots[2].bit(n1) : 0));
        if (!latch) n1++;
        return true;
      }
      if (addr == 0x4017) {
        if (!adapter2) {
          *v = 0;
          return true;
        }
        if (latch) {
          *v = 2;
          return true;
        }
        int &n = (wrio & 0x80) ? n2a : n2b;
        const Slot &a = slots[(wrio & 0x80) ? 2 : 4];
        const Slot &b = slots[(wrio & 0x80) ? 3 : 5];
        *v = (uint8_t)(a.bit(n) | b.bit(n) << 1);
        n++;
        return true;
      }
      return false;
    };
  }
  // Follows the latch ($4016) and WRIO ($4201) from the register log as the
  // routine runs.
  void track() {
    auto base = read_hook;
    size_t seen = 0;
    read_hook = [this, base, seen](uint16_t addr, uint8_t *v) mutable {
      for (; seen < regs.size(); seen++) {
        const RegAccess &r = regs[seen];
        if (r.kind != 'w') continue;
        if (r.addr == 0x4016) {
          if ((r.value & 1) || latch) n1 = n2a = n2b = 0;
          latch = r.value & 1;
        }
        if (r.addr == 0x4201) wrio = r.value;
      }
      return base(addr, v);
    };
  }
  uint32_t check() {
    track();
    rom_put(0x80FFAE, {0x01});
    rom_put(0x81805B, {0x00, 0x00, 0xFF});
    stop_at_block(0x00843F);
    native(0, 0);
    return call_long(CODE_80C33A_M0X0);
  }
  bool halted(uint32_t r) { return r >= 0x3F000000u; }
};

TEST_F(PortModelTest, StartUpDecisions) {
  struct Case {
    const char *name;
    bool adapter1, adapter2;
    Slot s2, s3, s4, s5;
    bool halt;
  };
  const Slot pad{0, 0, 1}, empty{0, 0, 0}, ones{0xFFF0, 0xF, 1}, sig2{0, 2, 1};
  const Case cases[] = {
      {"adapter with pads 1, 1, 0, 0", false, true, pad, pad, empty, empty, false},
      {"slot 4 status 31", false, true, pad, pad, ones, empty, true},
      {"slot 4 status 5", false, true, pad, pad, sig2, empty, false},
      {"adapter on port 1", true, false, pad, pad, empty, empty, true},
      {"nothing on port 2", false, false, pad, pad, empty, empty, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    adapter1 = c.adapter1;
    adapter2 = c.adapter2;
    slots[2] = c.s2;
    slots[3] = c.s3;
    slots[4] = c.s4;
    slots[5] = c.s5;
    uint32_t r = check();
    EXPECT_EQ(halted(r), c.halt);
    if (!c.halt) {
      EXPECT_EQ(r, 0u);
      EXPECT_EQ(cpu->flag_c, 0);
      EXPECT_EQ(cpu->flag_m, 0);
      EXPECT_EQ(cpu->flag_x, 0);
      EXPECT_EQ(cpu->s, kStartS);
    }
    if (c.adapter2 && !c.adapter1) {
      EXPECT_EQ(w8(0x0009), 1);
      EXPECT_EQ(w8(0x000A), 1);
    }
    TearDown();
  }
}

TEST_F(PortModelTest, PerFrameMultitapTest) {
  struct Case {
    bool adapter1, adapter2;
    Slot s3;
    uint8_t flags;
  };
  const Slot pad{0, 0, 1}, ones{0xFFF0, 0xF, 1};
  const Case cases[] = {{false, true, pad, 0x40},
                        {false, true, ones, 0x00},
                        {true, false, pad, 0x80},
                        {true, true, pad, 0xC0},
                        {false, false, pad, 0x00}};
  for (const Case &c : cases) {
    SetUp();
    adapter1 = c.adapter1;
    adapter2 = c.adapter2;
    slots[2] = pad;
    slots[3] = c.s3;
    track();
    native(0, 0);
    call_near(bank_00_C88C_M0X0);
    EXPECT_EQ(w8(0x0000), c.flags) << c.adapter1 << c.adapter2;
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(PortModelTest, EightBitEntriesAgree) {
  // The start-up check and the probe begin with SEP #$30 (or the call of a
  // routine that does): their 8-bit variants give the same results.
  slots[4] = Slot{0, 2, 1};
  track();
  native(1, 1);
  call_long(CODE_80C44E_M1X1);
  std::vector<uint8_t> eight(wram.begin(), wram.begin() + 0x10);
  SetUp();
  slots[4] = Slot{0, 2, 1};
  track();
  native(0, 0);
  call_long(CODE_80C44E_M0X0);
  EXPECT_EQ(std::vector<uint8_t>(wram.begin(), wram.begin() + 0x10), eight);
  EXPECT_EQ(w8(0x000B), 5);
  EXPECT_EQ(cpu->flag_m, 0);
  // The check itself.
  SetUp();
  track();
  rom_put(0x80FFAE, {0x01});
  rom_put(0x81805B, {0x00, 0x00, 0xFF});
  stop_at_block(0x00843F);
  native(1, 1);
  EXPECT_EQ(call_long(CODE_80C33A_M1X1), 0u);
  EXPECT_EQ(cpu->flag_c, 0);
  EXPECT_EQ(cpu->flag_x, 0);
}

TEST_F(PortModelTest, SignatureZeroesHeldAndPressed) {
  reg_value[0x4218 - 0x2000] = 0x01;  // JOY1L: signature 1
  reg_value[0x4219 - 0x2000] = 0x80;  // B
  adapter2 = false;
  pad1 = Slot{0, 0, 1};
  n1 = 16;
  native(0, 0);
  call_near(bank_00_C7C3_M0X0);
  EXPECT_EQ(w16(kPadRaw), 0x8001);
  EXPECT_EQ(w8(kPadStatus), 3);
  native(0, 0);
  call_long(CODE_808604_M0X0);
  EXPECT_EQ(w16(kPadHeld), 0);
  EXPECT_EQ(w16(kPadPressed), 0);
}

TEST_F(PortModelTest, SlotTest) {
  struct Case {
    uint8_t s[4];
    bool carry;
  };
  const Case cases[] = {{{1, 1, 0, 0}, false},
                        {{1, 1, 31, 0}, true},
                        {{3, 0, 0, 0}, true},
                        {{5, 2, 1, 0x1F}, true},
                        {{5, 2, 1, 0x20}, false}};
  for (const Case &c : cases) {
    for (int i = 0; i < 4; i++) set8(0x0009 + i, c.s[i]);
    set8(0x000D, 0x03);  // the word read for $000C takes $000D as its high byte
    native(0, 0);
    call_near(bank_00_C35B_M0X0);
    EXPECT_EQ(cpu->flag_c, c.carry);
  }
}

// ---- Reset ------------------------------------------------------------------------------------------

class ResetTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The interpreted neighbours: warm-boot check and marker.
    callee_effect[0x809D68] = [this](CpuState *c) {
      c->flag_c = !(w16(0x1F80) == 0x1234 && w16(0x1F82) <= 1);
      cpu_pack_flags(c);
    };
    callee_effect[0x809D77] = [this](CpuState *) {
      set16(0x1F80, 0x1234);
      set16(0x1FEE, 0x0000);
      set16(0x1F82, 0x0002);
    };
    set_widths(1, 1);
    cpu->flag_e = 1;
    cpu->s = 0x01FF;
  }
  uint32_t reset() {
    stop_at_block(0x0080D4);
    return CODE_808000_M1X1(cpu);
  }
};

TEST_F(ResetTest, ColdAndWarmStarts) {
  struct Case {
    uint16_t marker, level;
    bool cold;
    uint16_t sound;
  };
  const Case cases[] = {{0x1234, 1, false, 0}, {0x1234, 0, false, 0}, {0x1234, 2, true, 1}, {0x0000, 3, true, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.marker + c.level);
    SetUp();
    set16(0x1F80, c.marker);
    set16(0x1F82, c.level);
    set16(0x1FA6, 0x7777);  // an option word only the cold-start defaults write
    fill(0x1FF0, 0x1FFF, 0x5A);
    snapshot();
    EXPECT_GE(reset(), 0x3F000000u);
    EXPECT_EQ(w16(0x1FA6), c.cold ? 0 : 0x7777);
    EXPECT_EQ(w16(0xD854) == 0 && w16(0xD856) == 0 && w16(0xD858) == 0, c.cold);
    EXPECT_EQ(w16(kWarmBootSound), c.sound);
    EXPECT_TRUE(all_bytes(0x1FF0, 0x1FFF, 0x5A));
    EXPECT_TRUE(all_bytes(0x2000, 0x2BFF, 0));
    EXPECT_TRUE(all_bytes(0x2C00, 0x7FFF, 0));
    EXPECT_EQ(w8(0x8000), kCanary);
    EXPECT_EQ(w16(kVramQueueWrite), 0x3200);
    EXPECT_EQ(w16(kVramQueueData), 0x3600);
    EXPECT_EQ(w16(kPaletteSource), 0x2C00);
    EXPECT_EQ(last_write(0x4200), 0x81);
    EXPECT_EQ(last_write(0x420D), 0x01);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_e, 0);
    EXPECT_EQ(cpu->flag_i, 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->db, 0x81);
    TearDown();
  }
}

TEST_F(ResetTest, CallOrderAndRegisterDefaults) {
  // The sound reset, the start-up sound command, the VRAM clear and the
  // warm-boot marker routines run natively; the resource loader is handed
  // to the interpreter (its effect: none).
  // The settings, the situation-words reset, the team set-up and the
  // campaign block copy run natively too.
  NativeCallees sound(this,
                      {0x80BEEC, 0x80BF2C, 0x809FEE, 0x809D68, 0x809D77, 0x85A3B1, 0x85A3FB, 0x8AA2B9, 0x83C3C3, 0x85B947});
  InterpretedTargets loader("80B527\n");
  reset();
  const std::vector<uint32_t> want = {0x809FEE, 0x80B527, 0x80BEEC, 0x809D68, 0x809D77, 0x85A3B1,
                                      0x85A3FB, 0x8AA2B9, 0x83C3C3, 0x85B947, 0x80BF2C};
  EXPECT_EQ(sound.order(), want);
  EXPECT_EQ(count_writes(0x2118), 0x8000);  // X = $0000, Y = $7FFF: all of VRAM
  EXPECT_EQ(bridges[0].xr, 0x9E79);
  // The defaults ran twice: INIDISP $80 then $8F, twice.
  std::vector<uint8_t> inidisp;
  for (const RegAccess &r : writes_in(0x2100, 0x2100)) inidisp.push_back(r.value);
  const std::vector<uint8_t> want_inidisp = {0x80, 0x8F, 0x80, 0x8F};
  EXPECT_EQ(inidisp, want_inidisp);
  EXPECT_EQ(count_writes(0x210D), 4);
  EXPECT_EQ(last_write(0x211B), 0x01);
  EXPECT_EQ(last_write(0x2132), 0xE0);
  EXPECT_EQ(last_write(0x4201), 0xFF);
  EXPECT_EQ(w8(kShadowObsel), 0x03);
  EXPECT_EQ(w8(kShadowBg2sc), 0x13);
  EXPECT_EQ(w8(kShadowTm), 0x17);
  EXPECT_EQ(w16(kHdmaEnableNext), 0);
  EXPECT_EQ(w8(kShadowRegisters), 0x0F);
  EXPECT_EQ(w8(kBlankDelayCounter), 4);
  EXPECT_EQ(w16(kShadowColdataB), 0x0080);
}

TEST_F(ResetTest, IdleLoopCarriesTheCarry) {
  int pass = 0;
  on_block = [&](uint32_t site) {
    if (site != 0x0080D4) return;
    if (pass == 0) {
      set16(kIdleSum, 0xFFFF);
      set16(kLogicFrameCounter, 0x0001);
      cpu->flag_c = 0;
    }
    if (pass == 1) {
      EXPECT_EQ(w16(kIdleSum), 0x0000);
      EXPECT_EQ(cpu->flag_c, 1);
    }
    pass++;
  };
  stop_at_block(0x0080D4, 3);
  CODE_808000_M1X1(cpu);
  EXPECT_EQ(w16(kIdleSum), 0x0002);  // 0 + 1 + the carry
}

TEST_F(ResetTest, VectorStubs) {
  // Reset stub: native mode, then the reset routine.
  EXPECT_GE(
      [&] {
        stop_at_block(0x0080D4);
        return CODE_80FF90_M1X1(cpu);
      }(),
      0x3F000000u);
  EXPECT_EQ(cpu->flag_e, 0);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(g_bridge.bail_resume, 0x0080D4u);
}

class StubTest : public GameFixture {};

TEST_F(StubTest, InterruptStubsEnterTheirRoutines) {
  native(1, 1);
  cpu->a = 0x4444;
  call_interrupt(CODE_80FF97_M1X1);
  EXPECT_EQ(cpu->a, 0x4444);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_TRUE(regs.empty());
  // The NMI stub runs the frame driver: here its short path (busy flag set).
  set16(kFrameBusyFlag, 1);
  set16(kSoundStepGuard, 1);
  set16(kBg2DriftSwitch, 0);
  native(1, 1);
  cpu->a = 0x5555;
  call_interrupt(CODE_80FF9B_M1X1);
  EXPECT_EQ(cpu->a, 0x5555);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(count_writes(0x2101), 1);  // the shadow upload ran
  EXPECT_TRUE(bridges.empty());
}

TEST_F(StubTest, AppendEntryWithEightBitIndexPushesOneByteAndPullsTwo) {
  // With 8-bit index registers the write pointer is read as one byte ($00),
  // so the entry lands at $7E:0000; the count is the pushed X byte with the
  // stack byte above it, and the routine's return is off by one byte.
  set16(kVramQueueWrite, 0x3200);
  set8(0x0000, 0x7E);
  set8(0x0001, 0x00);
  stack_zone = {0x0100, 0x01AF};
  snapshot();
  native(0, 1);
  cpu->a = 0xC000;
  cpu->x = 0x40;
  cpu->y = 0x60;
  call_long(CODE_808E37_M0X1);
  EXPECT_EQ(w8(0x0000), 0x80);
  EXPECT_EQ(w8(0x0001), 0x7E);
  EXPECT_EQ(w16(0x0002), 0x1801);
  EXPECT_EQ(w16(0x0004), 0x0060);
  EXPECT_EQ(w16(0x0006), 0xC000);
  EXPECT_EQ(w8(0x0008), 0x40);
  EXPECT_EQ(w16(kVramQueueWrite), 0x000A);
  expect_changes_within({{0x0000, 0x0009}, {0x0048, 0x0049}});
  recomp_depth = 0;
}

// ---- Hand-overs ---------------------------------------------------------------------------------------

TEST(HandOver, PrefixVariantsHandOverWithTheirState) {
  struct Case {
    const char *name;
    RecompFn fn;
    int m, x;
    uint32_t pc;
    std::function<void(GameFixture *)> check;
  };
  auto none = [](GameFixture *) {};
  const Case cases[] = {
      {"881C", CODE_80881C_M1X1, 1, 1, 0x808835, [](GameFixture *f) { EXPECT_EQ(f->w8(0x00E4), 0); }},
      {"8830", CODE_808830_M1X1, 1, 1, 0x808835, none},
      {"88C7", CODE_8088C7_M1X1, 1, 1, 0x8088CA, [](GameFixture *f) { EXPECT_EQ(f->cpu->a & 0xFF, 0); }},
      {"88DC", CODE_8088DC_M1X1, 1, 1, 0x8088DF, none},
      {"8A2B", CODE_808A2B_M1X1, 1, 1, 0x808A2D, none},
      {"8A2E", CODE_808A2E_M1X1, 1, 1, 0x808A33, [](GameFixture *f) { EXPECT_EQ(f->w8(0x1EE0), 0x07); }},
      {"8A5B X8", CODE_808A5B_M0X1, 0, 1, 0x808A5B, none},
      {"8A5B 8-bit", CODE_808A5B_M1X1, 1, 1, 0x808A5B, none},
      {"8AA0", CODE_808AA0_M1X1, 1, 1, 0x808AA0, none},
      {"8BFB", CODE_808BFB_M1X1, 1, 1, 0x808C00, [](GameFixture *f) { EXPECT_EQ(f->cpu->y, 0x50); }},
      {"8CFC", CODE_808CFC_M1X1, 1, 1, 0x808D01, [](GameFixture *f) { EXPECT_EQ(f->w8(0x0008), 0x07); }},
      {"8D5E", CODE_808D5E_M1X1, 1, 1, 0x808D64, [](GameFixture *f) { EXPECT_EQ(f->cpu->y, 1); }},
      {"8DB9", CODE_808DB9_M1X1, 1, 1, 0x808E07, none},
      {"8DE3", CODE_808DE3_M1X1, 1, 1, 0x808E07, none},
      {"8DE3 X16", CODE_808DE3_M1X0, 1, 0, 0x808E07, none},
      {"8DE8", CODE_808DE8_M1X1, 1, 1, 0x808E07, none},
      {"8DE8 X16", CODE_808DE8_M1X0, 1, 0, 0x808E07, none},
      {"8DEB", CODE_808DEB_M1X1, 1, 1, 0x808E07, none},
      {"8E37", CODE_808E37_M1X1, 1, 1, 0x808E43, none},
      {"8E46", CODE_808E46_M1X1, 1, 1, 0x808E52, none},
      {"8E8A", CODE_808E8A_M1X1, 1, 1, 0x808E8A, none},
      {"8E9C", CODE_808E9C_M1X1, 1, 1, 0x808E9C, none},
      {"8EB3", CODE_808EB3_M1X1, 1, 1, 0x808EB3, none},
      {"8F04", CODE_808F04_M1X1, 1, 1, 0x808F08,
       [](GameFixture *f) {
         EXPECT_EQ(f->cpu->flag_m, 0);
         EXPECT_EQ(f->cpu->y, 7);
       }},
      {"8640", CODE_808640_M1X1, 1, 1, 0x808733,
       [](GameFixture *f) {
         // The register values went to the caller's direct page (D = 0).
         EXPECT_EQ(f->cpu->d, 0);
         EXPECT_EQ(f->w8(0x0001), 0xFF);
         EXPECT_EQ(f->w8(0x000D), 0x01);
         EXPECT_EQ(f->w8(0x0032), 0xE0);
         EXPECT_EQ(f->w8(0x1EA6), 0x03);
         EXPECT_EQ(f->w8(0x1EF2), 0x00);
         EXPECT_EQ(f->w8(0x1EF3), GameFixture::kCanary);  // STZ with 8-bit A
         EXPECT_EQ(f->cpu->a & 0xFF, 0);
         EXPECT_EQ(f->cpu->x, 0x01);
       }},
      {"F4FA", CODE_80F4FA_M1X1, 1, 1, 0x80F4FC, [](GameFixture *f) { EXPECT_EQ(f->cpu->x, 0); }},
      {"F50D", CODE_80F50D_M1X1, 1, 1, 0x80F51B, [](GameFixture *f) { EXPECT_EQ(f->cpu->db, 0x7E); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    struct Runner : GameFixture {
      void TestBody() override {}
      using GameFixture::SetUp;
      using GameFixture::TearDown;
    } f;
    f.SetUp();
    f.native(c.m, c.x);
    f.cpu->a = 0x0007;
    f.cpu->y = 0x07;
    f.cpu->x = 0x04;
    f.set16(kVramQueueWrite, 0x3200);
    f.set16(kVramQueueData, 0x3600);
    // The site hook sees the hand-over PC only from the interpreter: a
    // variant handing over at its own entry does not report that site first.
    static int hand_over_site_reports;
    static uint32_t hand_over_site;
    hand_over_site_reports = 0;
    hand_over_site = c.pc & 0x7FFFFF;
    recomp_set_site_hook([](CpuState *, uint32_t site) { hand_over_site_reports += site == hand_over_site; });
    uint32_t r = f.call_long(c.fn);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(hand_over_site_reports, 0);
    EXPECT_EQ(r, 0u);
    ASSERT_FALSE(f.bridges.empty());  // a callee's own hand-over may come first
    const BridgeEvent &e = f.bridges.back();
    EXPECT_EQ(e.kind, 'e');
    EXPECT_EQ(e.target, c.pc);
    EXPECT_EQ(e.entry_s, (uint16_t)(GameFixture::kStartS - 3));
    EXPECT_EQ(e.size, 3);
    EXPECT_EQ(f.cpu->s, GameFixture::kStartS);
    c.check(&f);
    EXPECT_EQ(recomp_depth, 0);
    f.TearDown();
  }
}

}  // namespace
