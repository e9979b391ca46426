// The result hand-off, the object check on $0078 and the object steps
// around the possession services on the canary-WRAM fixture: what the
// bracket advance is given at each width the result check comes back with,
// the unwind codes passed on, the fields taken from the service's high byte,
// and the bytes and words the object steps write. The services' widths are
// set in their last block (the interpreter-match cases do the same). The
// object check's fields are checked here only: in the interpreter-match runs
// the interpreter that runs $85:FC3B's rest carries on through them.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0A00;

class HandOffEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bracket_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    bracket_cart::put_lists(wram.data());
    set16(0x1652, 2);
    set8(0x165E, 0x00);
    set8(0x1660, 0x05);
    set8(0x0002, 0x99);
    set8(0x0003, 0x7C);
    // The site hook: the blocks seen, and the widths a service's last
    // block leaves.
    on_block = [this](uint32_t site) {
      seen.push_back(site);
      if (site == back_site) set_widths(back_m, back_x);
      if (site == 0x05DB4D) advance = event(0x85DB4D);
      if (site == 0x00D5AC) after_tdc = event(0x80D5AC);
    };
    stop_at_block(0xFFFFFFFF);
    snapshot();
  }
  void start(uint16_t d = 0x0000) {
    native(1, 1);
    cpu->pb = 0x85;
    cpu->d = d;
    bridges.clear();
    seen.clear();
    advance = {};
    after_tdc = {};
  }
  BridgeEvent event(uint32_t target) const {
    cpu_pack_flags(cpu);
    BridgeEvent e{};
    e.kind = 'n';
    e.target = target;
    e.m = cpu->flag_m;
    e.x = cpu->flag_x;
    e.a = cpu->a;
    e.xr = cpu->x;
    e.y = cpu->y;
    e.p = cpu->p;
    return e;
  }
  // The service whose last block sets the widths.
  void back_with(uint32_t site, int m, int x) {
    back_site = site;
    back_m = m;
    back_x = x;
  }
  bool ran(uint32_t site) const {
    for (uint32_t s : seen)
      if (s == site) return true;
    return false;
  }
  const BridgeEvent *handed_over() const {
    for (auto it = bridges.rbegin(); it != bridges.rend(); ++it)
      if (it->kind == 'e') return &*it;
    return nullptr;
  }
  std::vector<uint32_t> seen;
  uint32_t back_site = 0xFFFFFFFF;
  int back_m = 1, back_x = 1;
  BridgeEvent advance{}, after_tdc{};
};

// ---- The result hand-off -----------------------------------------------------------------

struct HandOff {
  const char *name;
  bool away;           // the result check's course: bit 7 of the team word (SEC, RTL)
  bool carry_in;       // the home course keeps the entry's carry
  int m, x;            // the widths the result check comes back with
  uint32_t hand_over;  // where the interpreter goes on (0: the advance runs natively)
  uint16_t a;          // A at the advance (or at the hand-over)
  uint16_t code;       // the word $0002 after the run
};

TEST_F(HandOffEdges, TheBracketAdvanceIsGivenTheCodeTheOffsetAndTheSlot) {
  set8(0x165E, 0x02);
  set8(0x1660, 0x03);
  const HandOff rows[] = {
      // The 8-bit course: the byte $0002 cleared, $0003 kept; the 8-bit
      // advance takes the low byte and hands over after its AND.
      {"M=1, X=1, carry set: the code byte 0", true, true, 1, 1, 0x85DB58, 0x0000, 0x7C00},
      // The home side with 8-bit registers: LDA #$02 and the interpreter at
      // its operand's high byte; no advance here.
      {"M=1, X=1, carry clear: the interpreter at $85:EB2A", false, false, 1, 1, 0x85EB2A, 0x0002, 0x7C00},
      // A 16-bit accumulator: the word 2 stored and passed.
      {"M=0, X=1, carry clear: the word 2", false, false, 0, 1, 0, 0x0002, 0x0002},
      // The away side: the word $0002 whose high byte the entry left.
      {"M=0, X=1, carry set: the word $7C00", true, true, 0, 1, 0, 0x7C00, 0x7C00},
      // 16-bit index registers: the interpreter at the branch, nothing
      // loaded here.
      {"M=1, X=0: the interpreter at $85:EB26", true, true, 1, 0, 0x85EB26, 0x0000, 0x7C00},
      {"M=0, X=0: the interpreter at $85:EB26", false, false, 0, 0, 0x85EB26, 0x0000, 0x7C00},
  };
  for (const HandOff &r : rows) {
    SCOPED_TRACE(r.name);
    set8(0x0002, 0x99);
    set8(0x0003, 0x7C);
    set16(0x0DD0, r.away ? 0x0080 : 0x0035);
    back_with(r.away ? 0x05DAFF : 0x05DAAD, r.m, r.x);
    start();
    cpu->a = 0x1010;
    cpu->x = 0x04;
    cpu->y = 0x33;
    cpu->flag_c = r.carry_in;
    call_long(CODE_85EB1F_M1X1);
    EXPECT_EQ(w16(0x0002), r.code);
    const BridgeEvent *e = handed_over();
    if (r.hand_over == 0x85DB4D || r.hand_over == 0x85DB58 || r.hand_over == 0) {
      // The advance entered with the code, Y = $165E and X = $1660.
      ASSERT_TRUE(ran(0x05DB4D));
      EXPECT_EQ(advance.m, r.m);
      EXPECT_EQ(r.m ? advance.a & 0xFF : advance.a, r.a);
      EXPECT_EQ(advance.y, 0x02);
      EXPECT_EQ(advance.xr, 0x03);
      EXPECT_EQ(w8(0x0008), 0x02);  // its table offset
      EXPECT_EQ(w8(0x000A), 0x03);  // its slot
    } else {
      EXPECT_FALSE(ran(0x05DB4D));
      EXPECT_EQ(w8(0x000A), kCanary);
    }
    if (r.hand_over) {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->target, r.hand_over);
    }
    if (r.hand_over == 0x85EB2A) {
      EXPECT_EQ(e->a, 0x1000 | r.a);  // only the low byte loaded
      EXPECT_EQ(e->p & 0x82, 0);      // N and Z clear
    }
    if (r.hand_over == 0x85EB26) {
      EXPECT_EQ(e->x, r.x);
      EXPECT_EQ(e->m, r.m);
      EXPECT_EQ((e->p & 0x01) != 0, r.carry_in);
      EXPECT_EQ(e->y, 0x33);  // Y and X still the entry's
      EXPECT_EQ(e->xr, 0x04);
    }
    if (r.hand_over == 0 && r.code == 0x0002) {
      // The home side's slot 3 moved on to slot 1 of the next round.
      EXPECT_EQ(w8(bracket_cart::list(0, 2, 1) + 1), bracket_cart::entry(0, 2, 2, 3));
    }
    if (r.hand_over == 0 && r.code == 0x7C00) {
      // The low two bits of $7C00 are 0: the partner, slot 2, moved on.
      EXPECT_EQ(w8(bracket_cart::list(0, 2, 1) + 1), bracket_cart::entry(0, 2, 2, 2));
    }
    bracket_cart::put_lists(wram.data());
    fill(0x0008, 0x000D, kCanary);
  }
}

TEST_F(HandOffEdges, AnUnwindOfTheResultCheckOrTheAdvanceIsPassedOn) {
  struct Unwind {
    const char *name;
    uint32_t site;  // the block that bails out
    bool checked;   // the result check ran to its end
  } rows[] = {{"the result check", 0x05DAD6, false}, {"the bracket advance", 0x05DB4D, true}};
  for (const Unwind &u : rows) {
    SCOPED_TRACE(u.name);
    set16(0x0DD0, 0x0080);
    g_bridge = BridgeContext{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    recomp_depth = 0;
    start();
    cpu->flag_c = 1;
    cpu->y = 0x33;
    stop_at_block(u.site, 1);
    on_block = [this](uint32_t site) { seen.push_back(site); };
    EXPECT_NE(call_long(CODE_85EB1F_M1X1), 0u);
    // Nothing after the call: no stores of the advance, no hand-over, and
    // with the check's unwind no loads of Y.
    EXPECT_EQ(w8(0x0008), kCanary);
    EXPECT_EQ(w8(0x000A), kCanary);
    EXPECT_EQ(handed_over(), nullptr);
    EXPECT_EQ(ran(0x05DAFF), u.checked);
    if (!u.checked) {
      EXPECT_EQ(cpu->y, 0x33);
    }
    EXPECT_EQ(w8(0x0002), 0x00);  // the entry's clear came first
  }
  g_bridge = BridgeContext{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  recomp_depth = 0;
}

// ---- The object check on $0078 ------------------------------------------------------------

TEST_F(HandOffEdges, TheObjectCheckReturnsAtOnceWithCarryClear) {
  callee_effect[0x98FC1C] = [](CpuState *c) {
    c->flag_c = 0;
    c->a = 0x4455;
  };
  set8(0x0078, 0x80);
  start(kPage);
  call_long(CODE_85EBA1_M1X1);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(cpu->a, 0x4455);  // $0078 never loaded
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_FALSE(ran(0x05EBA8));
  EXPECT_FALSE(ran(0x05FC3B));
  EXPECT_EQ(bridges.back().target, 0x98FC1Cu);
}

struct Field {
  const char *name;
  uint8_t b78, high;  // the byte $0078, A's high byte after $85:FC3B
  int m;              // the width $85:FC3B comes back with
  uint32_t hand_over;
  uint16_t a;
  bool zero;
};

TEST_F(HandOffEdges, TheFieldOfTheServicesHighByteByBit7Of0078) {
  const Field rows[] = {
      {"$80, $1F: mask 3 at $85:ECF1", 0x80, 0x1F, 1, 0x85ECFB, 0x8003, false},
      {"$7F, $1F: mask 7 at $85:EBCC", 0x7F, 0x1F, 1, 0x85EBD6, 0x7F07, false},
      {"$7F, $08: mask 7 gives 0", 0x7F, 0x08, 1, 0x85EBD6, 0x7F00, true},
      // A 16-bit accumulator: the interpreter at the return point, nothing
      // taken here.
      {"M clear, bit 7 set", 0x80, 0x1F, 0, 0x85ECF5, 0x1F66, false},
      {"M clear, bit 7 clear", 0x7F, 0x1F, 0, 0x85EBD0, 0x1F66, false},
  };
  callee_effect[0x98FC1C] = [](CpuState *c) { c->flag_c = 1; };
  for (const Field &f : rows) {
    SCOPED_TRACE(f.name);
    callee_effect[0x85FC3D] = [f](CpuState *c) {
      c->a = (uint16_t)(f.high << 8 | 0x66);
      c->flag_m = (uint8_t)f.m;
    };
    set8(0x0078, f.b78);
    start(kPage);
    call_long(CODE_85EBA1_M1X1);
    const BridgeEvent *e = handed_over();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, f.hand_over);
    EXPECT_EQ(e->a, f.a);
    EXPECT_EQ(e->m, f.m);
    if (f.m) {
      EXPECT_EQ((e->p & 0x02) != 0, f.zero);
      EXPECT_EQ(e->p & 0x80, 0);  // N clear after the AND
    }
    EXPECT_EQ(ran(0x05ECF1), f.b78 >= 0x80);
    EXPECT_EQ(ran(0x05EBCC), f.b78 < 0x80);
  }
}

// ---- The object steps ---------------------------------------------------------------------

TEST_F(HandOffEdges, TheBallHeightStepClearsOnlyTheLowBytes) {
  // The possession service returns at once: the restart byte is the page's.
  set8(0x00A6, 0x00);
  snapshot();
  start(kPage);
  call_long(CODE_85EEB9_M1X1);
  ASSERT_NE(handed_over(), nullptr);
  EXPECT_EQ(handed_over()->target, 0x85EEC5u);
  EXPECT_EQ(handed_over()->xr, 0x0E);
  EXPECT_EQ(w8(0x040E), 0x00);
  EXPECT_EQ(w8(0x0410), 0x00);
  EXPECT_EQ(w8(0x040F), kCanary);
  EXPECT_EQ(w8(0x0411), kCanary);
  expect_changes_within({{0x040E, 0x040E}, {0x0410, 0x0410}});
}

TEST_F(HandOffEdges, TheOwnerStepsNoteThePagesLowByte) {
  struct Note {
    const char *name;
    RecompFn fn;
    bool possessor;  // $00C8 too
  } rows[] = {{"EEF2", CODE_85EEF2_M1X1, false}, {"EF32", CODE_85EF32_M1X1, true}};
  for (const Note &n : rows) {
    SCOPED_TRACE(n.name);
    fill(0x00C0, 0x00E0, kCanary);
    snapshot();
    start(kPage);
    cpu->flag_z = 1;
    cpu->flag_n = 1;
    call_long(n.fn);
    EXPECT_EQ(w8(0x00DE), 0x00);
    EXPECT_EQ(w8(0x00DF), kCanary);
    EXPECT_EQ(w8(0x00C8), n.possessor ? 0x00 : kCanary);
    EXPECT_EQ(w8(0x00C9), kCanary);
    // The flags of TDC (A = $0A00) reach the first service.
    ASSERT_TRUE(ran(0x00D5AC));
    EXPECT_EQ(after_tdc.a, kPage);
    EXPECT_EQ(after_tdc.p & 0x82, 0);
  }
}

struct Owner {
  const char *name;
  int m, x;  // the widths the ball-owner service comes back with
  uint32_t hand_over;
  uint16_t owner, looked_up, y;  // $00DE and $00C8, $00D8, Y (0: not written)
};

TEST_F(HandOffEdges, TheOwnerTakeKeepsTheValueOfTheObjectsIndex) {
  const Owner rows[] = {
      {"M=1, X=1: the bytes", 1, 1, 0x85EF70, 0xA500, 0xA59C, 0x009C},
      {"M=0, X=1: the words, Y the low byte", 0, 1, 0x85EF70, 0x0A00, 0x4B9C, 0x009C},
      // 16-bit index registers: the interpreter after the call.
      {"M=0, X=0: the interpreter at $85:EF55", 0, 0, 0x85EF55, 0xA5A5, 0xA5A5, 0x0033},
  };
  for (const Owner &o : rows) {
    SCOPED_TRACE(o.name);
    // The service's compare misses (restart byte 5): it returns at once.
    set8(0x00A6, 0x05);
    set8(kPage + 0x76, 0x12);
    set16(0x003E, 0x4B9C);
    fill(0x00B8, 0x00E0, kCanary);
    fill(0x11E8, 0x11E9, kCanary);
    back_with(0x00D7B7, o.m, o.x);
    start(kPage);
    cpu->y = 0x33;
    call_long(CODE_85EF51_M1X1);
    const BridgeEvent *e = handed_over();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, o.hand_over);
    EXPECT_EQ(w16(0x00DE), o.owner);
    EXPECT_EQ(w16(0x00C8), o.owner);
    EXPECT_EQ(w16(0x00D8), o.looked_up);
    EXPECT_EQ(e->y, o.y);
    if (o.hand_over == 0x85EF70) {
      EXPECT_EQ(e->xr, 0x20);
      EXPECT_EQ(e->a & (o.m ? 0xFF : 0xFFFF), o.m ? 0x9C : 0x4B9C);
      EXPECT_EQ(e->p & 0x82, 0);  // from X := $20
      EXPECT_EQ(w16(0x11E8), o.m ? 0xA500 : 0x0000);
      EXPECT_EQ(w16(0x00C0), o.m ? 0xA500 : 0x0000);
      EXPECT_EQ(w16(0x00BA), o.m ? 0xA500 : 0x0000);
    } else {
      EXPECT_EQ(e->x, 0);
      EXPECT_EQ(w16(0x11E8), 0xA5A5);
    }
  }
}

}  // namespace
