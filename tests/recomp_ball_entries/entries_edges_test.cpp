// The ball-state entries on the canary-WRAM fixture: the velocity setters'
// sign, rounding and dead-zone cases, the slow-down amounts, the ball-state
// update's inputs (row, direction, toucher, flags, aims), the entry
// dispatcher's table read at each dispatch and the plain entry handlers'
// results. The routines of other packages act through stand-in effects.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_states/ball_states.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kBall = 0x0400;

class EntriesEdgesTest : public GameFixture {
 protected:
  int moves = 0, vectors = 0, aims_c = 0, aims_e = 0, probes = 0;

  void SetUp() override {
    GameFixture::SetUp();
    moves = vectors = aims_c = aims_e = probes = 0;
    native(0, 0);
    cpu->pb = 0x83;  // the routines' bank: the dispatcher's jump stays in it
    cpu->x = kBall;
    cpu->y = 0x5678;
    // The movement helpers run natively: the site hook counts their entries
    // (a stop that never comes arms it).
    stop_at_block(0xFFFFFFFF, 1);
    // The ball vector toward an aim ($83:D322, $83:D2EE) runs natively too:
    // its entries are counted, and the blocks after its two calls set the
    // direction these cases name.
    on_block = [this](uint32_t site) {
      if (site == 0x039B83) moves++;
      if (site == 0x039B3F) probes++;
      if (site == 0x039E32) vectors++;
      if (site == 0x03D322) aims_c++;
      if (site == 0x03D2EE) aims_e++;
      if (site == 0x039562) set16(0x0452, 0x0021);  // after the call at $83:955E
      if (site == 0x03956C) set16(0x0452, 0x0030);  // after the call at $83:9568
    };
    // The entry table: state 0 at rest, 1 gravity kept, 2 drop, 3 and 4 lift.
    const uint16_t handlers[5] = {0x95BB, 0x9823, 0x9871, 0x98B1, 0x98C3};
    for (int s = 0; s < 31; s++) rom_word(0x83957D + 2 * s, handlers[s < 5 ? s : 0]);
    for (int s = 0; s < 31; s++) {
      for (int r = 0; r < 16; r++) rom_put(0x81A367 + 16 * s + r, {(uint8_t)(s * 16 + r)});
      rom_word(0x81A761 + 2 * s, (uint16_t)(0x0300 + s));
    }
    // The picture processor's product for the native direction vector: M7A
    // from the last two writes of $211B (low byte first), M7B the last of $211C.
    read_hook = [this](uint16_t addr, uint8_t *value) {
      if (addr < 0x2134 || addr > 0x2136) return false;
      const std::vector<RegAccess> w = writes();
      uint8_t a_lo = 0, a_hi = 0, b = 0;
      int na = 0;
      bool nb = false;
      for (size_t k = w.size(); k-- > 0;) {
        if (w[k].addr == 0x211B && na < 2) (na++ == 0 ? a_hi : a_lo) = w[k].value;
        if (w[k].addr == 0x211C && !nb) {
          b = w[k].value;
          nb = true;
        }
      }
      const int32_t product = (int16_t)(a_hi << 8 | a_lo) * (int8_t)b;
      *value = (uint8_t)(product >> (8 * (addr - 0x2134)));
      return true;
    };
    // The publication of the landing point in the lift states 3 and 4 (with
    // the marker word) and direction magnitudes of $0100 for the vector.
    rom_word(0x81A7B3 + 2 * 3, 2);
    rom_word(0x81A7B3 + 2 * 4, 2);
    for (int n = 0; n < 64; n++) rom_word(0x81A5D7 + 2 * n, 0x0100);
    snapshot();
  }
  void velocity(uint32_t vx, uint32_t vy) {
    set16(0x0422, (uint16_t)vx);
    set16(0x0424, (uint16_t)(vx >> 16));
    set16(0x0426, (uint16_t)vy);
    set16(0x0428, (uint16_t)(vy >> 16));
  }
  uint32_t vx() const { return (uint32_t)w16(0x0424) << 16 | w16(0x0422); }
  uint32_t vy() const { return (uint32_t)w16(0x0428) << 16 | w16(0x0426); }
};

struct SetterCase {
  const char *name;
  RecompFn fn;
  uint16_t heading;
  uint32_t vx, vy, want_vx, want_vy;
};

TEST_F(EntriesEdgesTest, VelocitySettersKeepSignsAndTruncateTowardsZero) {
  const SetterCase cases[] = {
      {"negate x zero", bank_03_9045_M0X0, 0, 0, 7, 0, 7},
      {"negate x 1.25", bank_03_9045_M0X0, 0, 0x00014000, 7, 0xFFFEC000, 7},
      {"negate x -1.0", bank_03_9045_M0X0, 0, 0xFFFF0000, 7, 0x00010000, 7},
      {"negate x most negative", bank_03_9045_M0X0, 0, 0x80000000, 7, 0x80000000, 7},
      {"negate y -1.25", bank_03_9059_M0X0, 0, 7, 0xFFFEC000, 7, 0x00014000},
      {"half x just below 2.0", bank_03_90CB_M0X0, 0, 0x0001FFFF, 7, 0x0001FFFF, 7},
      {"half x -2.0", bank_03_90CB_M0X0, 0, 0xFFFE0000, 7, 0xFFFE0000, 7},
      {"half x 2.0", bank_03_90CB_M0X0, 0, 0x00020000, 7, 0x00010000, 7},
      {"half x -2.5", bank_03_90CB_M0X0, 0, 0xFFFD8000, 7, 0xFFFEC000, 7},
      {"half y just below 2.0", bank_03_909E_M0X0, 0, 7, 0x0001FFFF, 7, 0x0001FFFF},
      {"half y -2.0", bank_03_909E_M0X0, 0, 7, 0xFFFE0000, 7, 0xFFFE0000},
      {"half y 2.0", bank_03_909E_M0X0, 0, 7, 0x00020000, 7, 0x00010000},
      {"half y -2.5", bank_03_909E_M0X0, 0, 7, 0xFFFD8000, 7, 0xFFFEC000},
      {"reverse half x, odd fraction", bank_03_90B3_M0X0, 0, 0x00030001, 7, 0xFFFE8000, 7},
      {"reverse half x, negative", bank_03_90B3_M0X0, 0, 0xFFFCFFFF, 7, 0x00018000, 7},
      {"3/4 of 1.0", bank_03_9019_M0X0, 0, 0x00010000, 7, 0x0000C000, 7},
      {"3/4 of 3 units: 1 + 0", bank_03_9019_M0X0, 0, 0x00000003, 7, 0x00000001, 7},
      {"3/4 signed, negative", bank_03_9003_M0X0, 0, 0xFFFC0000, 7, 0xFFFD0000, 7},
      {"reverse 3/4 zero", bank_03_9011_M0X0, 0, 0, 7, 0, 7},
      {"reverse 3/4 of 4.0", bank_03_9011_M0X0, 0, 0x00040000, 7, 0xFFFD0000, 7},
      {"reverse 3/4 of -4.0", bank_03_9011_M0X0, 0, 0xFFFC0000, 7, 0x00030000, 7},
      {"y side: bit 5 clear, y 4.0", bank_03_9073_M0X0, 0x0005, 7, 0x00040000, 7, 0xFFFF0000},
      {"y side: bit 5 clear, y -16.0", bank_03_9073_M0X0, 0x0005, 7, 0xFFF00000, 7, 0xFFF00000},
      {"y side: bit 5 set, y -8.0", bank_03_9073_M0X0, 0x0025, 7, 0xFFF80000, 7, 0x00020000},
      {"y side: bit 5 set, y 3.0", bank_03_9073_M0X0, 0x0025, 7, 0x00030000, 7, 0x00030000},
      {"y side: bit 5 clear, y 0", bank_03_9073_M0X0, 0x0005, 7, 0, 7, 0},
  };
  for (const SetterCase &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(0x0452, c.heading);
    velocity(c.vx, c.vy);
    snapshot();
    ASSERT_EQ(call_near(c.fn), 0u);
    EXPECT_EQ(vx(), c.want_vx);
    EXPECT_EQ(vy(), c.want_vy);
    EXPECT_EQ(cpu->x, kBall);
    EXPECT_EQ(cpu->y, 0x5678);
    expect_changes_within({{0x0000, 0x0003}, {0x0422, 0x0429}});
  }
}

TEST_F(EntriesEdgesTest, SlowDownAmountsAreAMagnitudeOver512PerComponent) {
  struct Row {
    uint32_t vx, vy;
    uint16_t want_x, want_y;
  };
  const Row rows[] = {
      {0xFFFF0000, 0x00024000, 0x0080, 0x0120},  // -1.0, +2.25
      {0xFFFF8000, 0, 0x0040, 0},                // -0.5, zero
      {0xFFFFFFFF, 0x02000000, 0, 0},            // one unit below zero; 512 loses its bits
      {0x7FFFFFFF, 0x80000000, 0xFFFF, 0},       // the largest magnitudes, low word only
  };
  for (const Row &r : rows) {
    SetUp();
    velocity(r.vx, r.vy);
    snapshot();
    ASSERT_EQ(call_near(bank_03_960B_M0X0), 0u);
    EXPECT_EQ(w16(0x0478), r.want_x) << std::hex << r.vx;
    EXPECT_EQ(w16(0x047A), r.want_y) << std::hex << r.vy;
    EXPECT_EQ(w16(0x0002), r.want_y);  // the y component's shifted magnitude
    EXPECT_EQ(cpu->y, 0);
    EXPECT_EQ(vx(), r.vx);
    EXPECT_EQ(vy(), r.vy);
    expect_changes_within({{0x0000, 0x0003}, {0x0478, 0x047B}});
  }
  // The launch set-up then runs the probe set-up once.
  SetUp();
  velocity(0xFFFF0000, 0x00024000);
  ASSERT_EQ(call_long(CODE_839604_M0X0), 0u);
  EXPECT_EQ(w16(0x0478), 0x0080);
  EXPECT_EQ(probes, 1);
}

TEST_F(EntriesEdgesTest, EntryHandlersAtRestAndLifts) {
  struct Row {
    const char *name;
    uint16_t state;
    uint16_t gravity, lift, lift_frac, probe;
    int moves;
  };
  const Row rows[] = {
      {"at rest", 0, 0x2000, 0, 0, 0, 0},
      {"at rest, gravity kept", 1, 0x1234, 0, 0, 0, 0},
      {"lift 2.0", 3, 0x2000, 0xFFFE, 0x0000, 0x5588, 1},
      {"lift 3.5", 4, 0x2000, 0xFFFC, 0x8000, 0x5588, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    velocity(0x00018000, 0xFFFE4000);
    set16(0x0434, 0x1111);
    set16(0x0436, 0x0002);
    set16(0x0458, 0x1234);
    set16(0x1B90, 0x7777);
    set16(0x0430, r.state);
    ASSERT_EQ(call_long(CODE_83956E_M0X0), 0u);
    EXPECT_EQ(vx(), 0u);
    EXPECT_EQ(vy(), 0u);
    EXPECT_EQ(w16(0x0458), r.gravity);
    EXPECT_EQ(w16(0x0436), r.lift);
    EXPECT_EQ(w16(0x0434), r.lift_frac);
    EXPECT_EQ(w16(0x1B90), r.probe);
    EXPECT_EQ(moves, r.moves);
    EXPECT_EQ(cpu->s, kStartS);  // the handler's RTL came back to the dispatcher's caller
  }
}

TEST_F(EntriesEdgesTest, DispatcherReadsTheEntryTableAtEachDispatch) {
  set16(0x0430, 0);
  set16(0x0458, 0x1234);
  set16(0x0000, 0xBEEF);
  ASSERT_EQ(call_long(CODE_83956E_M0X0), 0u);
  EXPECT_EQ(w16(0x0000), 0x95BB);  // the handler's address, not the caller's word
  EXPECT_EQ(w16(0x0458), 0x2000);
  // A patched table: state 0 now drops the ball.
  rom_word(0x83957D, 0x9871);
  set16(0x0460, 0x5555);
  ASSERT_EQ(call_long(CODE_83956E_M0X0), 0u);
  EXPECT_EQ(w16(0x0000), 0x9871);
  EXPECT_EQ(w16(0x0436), 0x0001);
  EXPECT_EQ(w16(0x0434), 0x8000);
  EXPECT_EQ(w16(0x0460), 0);
  // An address none of the handlers: the interpreter from there.
  rom_word(0x83957D, 0xFF00);
  bridges.clear();
  call_long(CODE_83956E_M0X0);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x83FF00u);
}

struct UpdateCase {
  const char *name;
  uint16_t new_state, old_state, a, x, y, play_ba, play_c0, aim_ac, aim_ae;
  uint16_t want_row, want_heading, want_left, want_toucher, want_flags;
  int want_c, want_e, want_vectors;
};

TEST_F(EntriesEdgesTest, StateUpdateTakesItsInputs) {
  const UpdateCase cases[] = {
      {"row 11 of $0F, direction of $47, toucher", 2, 1, 0x0047, 0x0500, 0x000F, 0, 3, 0, 0, 11, 0x0007, 1, 0x0500,
       0, 0, 0, 1},
      {"row 3 of $13, flags kept by play word 7", 2, 1, 0x0010, 0x0500, 0x0013, 0, 7, 0, 0, 3, 0x0010, 1, 0x0500,
       0x0033, 0, 0, 1},
      {"state 0 from 0: the state left kept", 0, 0, 0x0001, 0x0500, 0, 0, 0, 0, 0, 0, 0x0001, 0x0009, 0x0500, 0, 0,
       0, 1},
      {"the ball page is no toucher", 1, 2, 0x0001, 0x0400, 1, 0, 0, 0, 0, 1, 0x0001, 2, 0x0700, 0, 0, 0, 1},
      {"no toucher while play stops", 1, 2, 0x0001, 0x0500, 1, 2, 0, 0, 0, 1, 0x0001, 2, 0x0700, 0, 0, 0, 1},
      {"both aims: only $D322", 1, 2, 0x0001, 0x0500, 1, 0, 0, 1, 1, 1, 0x0021, 2, 0x0500, 0, 1, 0, 0},
      {"aim at the point", 1, 2, 0x0001, 0x0500, 1, 0, 0, 0, 1, 1, 0x0030, 2, 0x0500, 0, 0, 1, 0},
  };
  for (const UpdateCase &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(0x0000, c.new_state);
    set16(0x0430, c.old_state);
    set16(0x00BA, c.play_ba);
    set16(0x00C0, c.play_c0);
    set16(0x00AC, c.aim_ac);
    set16(0x00AE, c.aim_ae);
    set16(0x0488, 0x0033);
    set16(0x0474, 0x0009);
    set16(0x045C, 0x0700);
    set16(0x046E, 0x0001);
    set16(0x042A, 0x0123);
    set16(0x042C, 0x0456);
    velocity(0x00050000, 0x00060000);
    cpu->a = c.a;
    cpu->x = c.x;
    cpu->y = c.y;
    ASSERT_EQ(call_long(CODE_8394A4_M0X0), 0u);
    EXPECT_EQ(cpu->x, c.x);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0430), c.new_state);
    EXPECT_EQ(w16(0x0476), c.new_state);
    EXPECT_EQ(w16(0x0456), c.want_row);
    EXPECT_EQ(w16(0x0452), c.want_heading);
    EXPECT_EQ(w16(0x0474), c.want_left);
    EXPECT_EQ(w16(0x045C), c.want_toucher);
    EXPECT_EQ(w16(0x0488), c.want_flags);
    EXPECT_EQ(w16(0x0464), (uint16_t)(c.new_state * 16 + c.want_row));  // the speed byte
    EXPECT_EQ(w16(0x0418), (uint16_t)(0x0300 + c.new_state));            // the animation restarted:
    EXPECT_EQ(w16(0x041A), 4);                                            // its delay and frames
    EXPECT_EQ(w16(0x041C), 0);
    EXPECT_EQ(aims_c, c.want_c);
    EXPECT_EQ(aims_e, c.want_e);
    EXPECT_EQ(vectors, c.want_vectors);
    if (c.want_vectors && c.new_state != 0 && c.new_state != 1) {
      // Magnitudes $0100 times the speed byte, signed by the direction's quadrant.
      auto part = [](uint8_t speed, bool negate) {
        const uint32_t p = (uint32_t)(0x100 * (int8_t)speed) & 0xFFFFFF;
        const uint32_t pair = (p >> 16 & 0xFF) << 16 | (p & 0xFFFF);
        return negate ? (uint32_t)(0 - pair) : pair;
      };
      const uint8_t speed = (uint8_t)w16(0x0464);
      EXPECT_EQ(vx(), part(speed, ((c.want_heading + 16) & 0x3F) >= 0x20));
      EXPECT_EQ(vy(), part(speed, (c.want_heading & 0x3F) >= 0x20));
    }
    EXPECT_EQ(w16(0x0000), c.new_state == 1 ? 0x9823 : c.new_state == 2 ? 0x9871 : 0x95BB);  // the handler ran
    EXPECT_EQ(w16(0x046E), 0);
    EXPECT_EQ(w16(0x046C), 0);
    EXPECT_EQ(w16(0x17C8), 0);
    EXPECT_EQ(w16(0x19EC), 0x0123);
    EXPECT_EQ(w16(0x19EE), 0x0456);
    EXPECT_EQ(w16(0x0400), 0x558A);
  }
}

// The 8-bit readings hand over where their decodings leave the 16-bit code.
TEST_F(EntriesEdgesTest, EightBitVariantsHandOverAtTheirStatedPcs) {
  struct Row {
    const char *name;
    RecompFn fn;
    bool near, negative;
    uint32_t pc;
  };
  const Row rows[] = {
      {"negate x", bank_03_9045_M1X1, true, false, 0x839048},
      {"update", CODE_8394A4_M1X1, false, false, 0x8394B3},
      {"at rest", CODE_8395BB_M1X1, false, false, 0x8395BD},
      {"drop", bank_03_9871_M1X1, false, false, 0x83981C},
      {"magnitude, negative", bank_03_961E_M1X1, true, true, 0x839627},
      {"magnitude, positive", bank_03_961E_M1X1, true, false, 0x839635},
      {"far code", bank_03_FF29_M1X1, true, false, 0x83FF87},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    native(1, 1);
    cpu->x = 0x00;
    cpu->flag_n = r.negative;
    bridges.clear();
    r.near ? call_near(r.fn) : call_long(r.fn);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.pc);
  }
}

}  // namespace
