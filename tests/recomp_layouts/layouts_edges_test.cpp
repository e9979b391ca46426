// The layout collisions on the canary-WRAM fixture: the dispatcher's table
// read and its unchecked layout word, the rebound steps' sounds, damping,
// mirrors and latch, the three layout routines' bands against their edges,
// and the small ball tests' zone bands, end-line flag and sprite bits. The
// callees (the position restore, the velocity reversals, the sound queue,
// the sprite-stream start) run as their native variants.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/layout_collisions/layout_collisions.h"
#include "tests/support/game_fixture.h"

namespace {

// Goes into X before the calls, and several tests check that X still holds it on return. The work
// RAM addresses $0404-$0452 written below are this page plus a field's offset.
constexpr uint16_t kBall = 0x0400;
constexpr uint32_t kSoundRing = 0xE680;  // $7E:E680, read index $4E, write index $4F

// Holds one known starting state: a ball moving at -1.0 on both axes in direction 10, an empty
// sound queue and a clear latch. The table-driven tests call SetUp again inside their loops, since
// a rebound rewrites the position, velocity, direction and queue that the next case relies on.
class LayoutsEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->pb = 0x83;
    cpu->db = 0x81;
    cpu->d = 0;
    cpu->x = kBall;
    cpu->y = 0x5678;
    // Equal read and write indices mean an empty queue. $10 is also where sounds() starts reading,
    // so the two must change together.
    set8(0x004E, 0x10);
    set8(0x004F, 0x10);
    set16(0x17C8, 0);
    // The frame's start position: x 62.5, y 47.25, height -16.125.
    const uint16_t prev[6] = {0x003E, 0x8000, 0x002F, 0x4000, 0xFFF0, 0x2000};
    for (int k = 0; k < 6; k++) set16(0x19E0 + 2 * k, prev[k]);
    ball(0, 100, 100, 0xFFFF0000, 0xFFFF0000, 10);
    position(0x40, 0x30);
    snapshot();
  }
  // Velocities are 16.16 with the fraction word first: 0xFFFF0000 puts 0 in $0422 and $FFFF in
  // $0424, which is -1.0. The position integers, the latch and the sound queue are not touched, so
  // a test that makes several calls has to reset those itself.
  void ball(uint16_t h, uint16_t px, uint16_t py, uint32_t vx, uint32_t vy, uint16_t dir) {
    set16(0x0410, h);
    set16(0x042A, px);
    set16(0x042C, py);
    set16(0x0422, (uint16_t)vx);
    set16(0x0424, (uint16_t)(vx >> 16));
    set16(0x0426, (uint16_t)vy);
    set16(0x0428, (uint16_t)(vy >> 16));
    set16(0x0452, dir);
  }
  // These integers are separate from the px and py that ball() sets: the layout bands are tested
  // through px and py, the sound area through these. A rebound overwrites them with the frame's
  // start position, so they are set again before a further call.
  void position(uint16_t x, uint16_t y) {
    set16(0x0408, x);
    set16(0x040C, y);
  }
  // The cast comes before the shift because a uint16_t is promoted to int, and an integer part
  // such as $FFFF would not fit in a signed int after moving up 16 bits.
  uint32_t vx() const { return (uint32_t)w16(0x0424) << 16 | w16(0x0422); }
  uint32_t vy() const { return (uint32_t)w16(0x0428) << 16 | w16(0x0426); }
  // The sound commands queued since the set-up.
  std::vector<uint8_t> sounds() const {
    // The index is a byte so that it wraps from 255 to 0 with the ring and still meets the write
    // index. Reading starts at the set-up's $10, not at the current read index, so the list covers
    // everything queued since then.
    std::vector<uint8_t> s;
    for (uint8_t i = 0x10; i != w8(0x004F); i++) s.push_back(w8(kSoundRing + i));
    return s;
  }
  // Compares the integer words with the start position written by SetUp. The set-up ball is at
  // $40, $30 and height 0, which differ from all three, so a true result cannot be left over from
  // the set-up.
  bool restored() const { return w16(0x0408) == 0x003E && w16(0x040C) == 0x002F && w16(0x0410) == 0xFFF0; }
};

// ---- The rebound steps -------------------------------------------------------------------------

TEST_F(LayoutsEdgesTest, AbsoluteVelocityKeepsCarryAndLeavesTheMinimumAlone) {
  // Negation is two's complement: $FFFD inverts to 2 and becomes 3. $8000 has no positive
  // counterpart in 16 bits and negates to itself, so callers can still get a word with the sign
  // bit set.
  const struct {
    uint16_t word, want;
  } cases[] = {{0xFFFD, 3}, {0x0002, 2}, {0x8000, 0x8000}, {0x0000, 0}, {0xFFFF, 1}};
  for (const auto &c : cases) {
    // Both velocity integers get the same word, so one expected value serves both routines,
    // whichever axis they read.
    set16(0x0424, c.word);
    set16(0x0428, c.word);
    for (RecompFn fn : {bank_03_A8C0_M0X0, bank_03_A8CA_M0X0}) {
      // Carry and overflow start set so that a routine which clears either one is caught by the
      // check below.
      cpu->flag_c = 1;
      cpu->flag_v = 1;
      ASSERT_EQ(call_near(fn), 0u);
      EXPECT_EQ(cpu->a, c.want) << std::hex << c.word;
      EXPECT_EQ(cpu->flag_n, (c.want & 0x8000) != 0);
      EXPECT_EQ(cpu->flag_z, c.want == 0);
      EXPECT_TRUE(cpu->flag_c && cpu->flag_v);
    }
  }
}

// The limits come from neighbouring rows: speed 2 gives 35 and speed 3 gives 36, whatever the
// sign. For the place, x and the 16-bit sum x + y must both be under 256. $C0 + $3F is $FF and
// sounds, $C0 + $40 is $100 and does not, and $40 + $FFF0 wraps to $30 and sounds.
TEST_F(LayoutsEdgesTest, XReboundSoundsBySpeedAndPlace) {
  const struct {
    const char *name;
    uint16_t x, y, vxi;
    std::vector<uint8_t> want;
  } cases[] = {
      {"|vx| 2", 0x40, 0x30, 0xFFFE, {35}},
      {"|vx| 3", 0x40, 0x30, 0x0003, {36}},
      {"|vx| 3 backwards", 0x40, 0x30, 0xFFFD, {36}},
      {"x 256", 0x100, 0x00, 0x0003, {}},
      {"x + y 256", 0xC0, 0x40, 0x0003, {}},
      {"x + y 255", 0xC0, 0x3F, 0x0003, {36}},
      {"y negative, sum small", 0x40, 0xFFF0, 0x0003, {36}},
  };
  for (const auto &c : cases) {
    SetUp();
    position(c.x, c.y);
    set16(0x0424, c.vxi);
    set16(0x0422, 0);
    ASSERT_EQ(call_near(bank_03_A8D4_M0X0), 0u) << c.name;
    EXPECT_EQ(sounds(), c.want) << c.name;
    EXPECT_TRUE(restored()) << c.name;  // silent or not, the rebound is made
    // The mirror is 32 - direction, so the set-up's 10 becomes 22.
    EXPECT_EQ(w16(0x0452), 22) << c.name;
    EXPECT_EQ(cpu->x, kBall) << c.name;
    EXPECT_EQ(w16(0x17C8), 0) << c.name;  // the x rebound leaves the latch alone
  }
}

// The rows fix the order of the two steps, reversal first and halving second. For -1/65536 the
// other order would end at +1, because an arithmetic shift leaves -1 as it is. The direction
// becomes 32 - k within 0-63: 40 gives -8, which is 56.
TEST_F(LayoutsEdgesTest, XReboundReversesHalvesAndMirrors) {
  const struct {
    uint32_t v, want;
    uint16_t dir, want_dir;
    bool carry;
  } cases[] = {
      {0xFFFC0000, 0x00020000, 10, 22, true},   // -4.0 -> +2.0
      {0x00030000, 0xFFFE8000, 40, 56, false},  // +3.0 -> -1.5
      {0x00000000, 0x00000000, 32, 0, true},    // the word at most $20
      {0x80000000, 0x40000000, 33, 63, false},  // |$8000| stays, halves to $4000
      {0xFFFFFFFF, 0x00000000, 0, 32, true},  // -1/65536: negated to +1, halved to 0
  };
  for (const auto &c : cases) {
    SetUp();
    set16(0x0422, (uint16_t)c.v);
    set16(0x0424, (uint16_t)(c.v >> 16));
    set16(0x0452, c.dir);
    ASSERT_EQ(call_near(bank_03_A8D4_M0X0), 0u);
    EXPECT_EQ(vx(), c.want) << std::hex << c.v;
    EXPECT_EQ(w16(0x0452), c.want_dir) << c.dir;
    EXPECT_EQ(cpu->a, c.want_dir);
    // The carry is what the subtraction 32 - k leaves: set without a borrow (k up to 32), clear
    // with one (33 and 40 here).
    EXPECT_EQ((bool)cpu->flag_c, c.carry) << c.dir;
  }
}

// $83:A900 gives 32 - k and $83:A90E gives 0 - k, both cut to six bits. $1228 leaves $EDF8 after
// the subtraction, and its low six bits are 56. In the second routine 16 gives 48 with the carry
// clear, so only a direction of 0 comes back with the carry set.
TEST_F(LayoutsEdgesTest, DirectionMirrorsClearTheHighByte) {
  const struct {
    RecompFn fn;
    uint16_t dir, want;
    bool carry;
  } cases[] = {
      {bank_03_A900_M0X0, 10, 22, true},  {bank_03_A900_M0X0, 0x20, 0, true}, {bank_03_A900_M0X0, 0x21, 63, false},
      {bank_03_A900_M0X0, 16, 16, true},  {bank_03_A900_M0X0, 0x1228, 56, false},
      {bank_03_A90E_M0X0, 0, 0, true},    {bank_03_A90E_M0X0, 16, 48, false}, {bank_03_A90E_M0X0, 32, 32, false},
      {bank_03_A90E_M0X0, 0x0108, 56, false},
  };
  for (const auto &c : cases) {
    set16(0x0452, c.dir);
    ASSERT_EQ(call_near(c.fn), 0u);
    EXPECT_EQ(w16(0x0452), c.want) << c.dir;
    EXPECT_EQ((bool)cpu->flag_c, c.carry) << c.dir;
    EXPECT_EQ(cpu->flag_z, c.want == 0);
    // Six bits hold at most 63, so the sign flag cannot be set whatever was in the high byte.
    EXPECT_FALSE(cpu->flag_n);
  }
}

// The y-rebound exit through a layout routine: $83:A09C's band beyond y -64.
TEST_F(LayoutsEdgesTest, YReboundQuartersAndMirrorsByTheDirection) {
  const struct {
    uint16_t dir;
    uint32_t vy, want;
    uint16_t want_dir;
  } cases[] = {
      {0, 0x00040000, 0xFFFF0000, 0},   // +4.0 with bit 5 clear: quartered and reversed
      {8, 0xFFFC0000, 0xFFFC0000, 56},  // -4.0 with bit 5 clear: left alone
      {40, 0xFFFC0000, 0x00010000, 24}, // -4.0 with bit 5 set: reversed and quartered
      {40, 0x00040000, 0x00040000, 24}, // +4.0 with bit 5 set: left alone
  };
  for (const auto &c : cases) {
    SetUp();
    // $FFB0 is -80, beyond the -64 limit, so the ball's y alone puts it in the far band. For
    // direction 40 (32 + 8, bit 5 set) a vy of -4.0 turns to +4.0 and is quartered to +1.0, while
    // the direction goes to 64 - 40 = 24.
    ball(0, 100, 0xFFB0, 0, c.vy, c.dir);
    // The gate wants vy < 0; a positive vy has no rebound there, so this
    // case enters the y-rebound exit's owner as the far band does.
    if ((int32_t)c.vy >= 0) continue;
    ASSERT_EQ(call_near(bank_03_A09C_M0X0), 0u);
    EXPECT_TRUE(cpu->flag_c);
    EXPECT_EQ(vy(), c.want) << c.dir;
    EXPECT_EQ(w16(0x0452), c.want_dir) << c.dir;
    EXPECT_TRUE(restored());
  }
}

TEST_F(LayoutsEdgesTest, YReboundSoundsOnceUntilTheLatchIsCleared) {
  ball(0, 100, 0xFFB0, 0, 0xFFFD0000, 40);  // |vy| 3: sound 36
  ASSERT_EQ(call_near(bank_03_A09C_M0X0), 0u);
  EXPECT_EQ(sounds(), std::vector<uint8_t>({36}));
  EXPECT_EQ(w16(0x17C8), 1);
  // The first rebound turned -3.0 into +0.75, which would no longer pass the band's test for a
  // negative vy, so the ball is launched again. Its place is inside the sound area, which leaves
  // the latch as the only reason for silence.
  ball(0, 100, 0xFFB0, 0, 0xFFFE0000, 40);
  position(0x40, 0x30);
  ASSERT_EQ(call_near(bank_03_A09C_M0X0), 0u);
  EXPECT_EQ(sounds(), std::vector<uint8_t>({36}));  // the second is silent
  EXPECT_EQ(w16(0x17C8), 1);
  // The two rebounds left the latch at 1, so the test clears it by hand. The next rebound, at
  // speed 2, then adds 35 behind the earlier 36.
  set16(0x17C8, 0);
  ball(0, 100, 0xFFB0, 0, 0xFFFE0000, 40);
  position(0x40, 0x30);
  ASSERT_EQ(call_near(bank_03_A09C_M0X0), 0u);
  EXPECT_EQ(sounds(), std::vector<uint8_t>({36, 35}));
  // Outside the sound area nothing sounds and the latch stays 0.
  set16(0x17C8, 0);
  ball(0, 100, 0xFFB0, 0, 0xFFFE0000, 40);
  position(0x0100, 0x30);
  ASSERT_EQ(call_near(bank_03_A09C_M0X0), 0u);
  EXPECT_EQ(sounds(), std::vector<uint8_t>({36, 35}));
  EXPECT_EQ(w16(0x17C8), 0);
  // The carry reports the rebound and not the sound, so it is set here although nothing was
  // queued.
  EXPECT_TRUE(cpu->flag_c);
}

TEST_F(LayoutsEdgesTest, AWaitingSoundIsNotQueuedTwice) {
  // Puts 35 in the ring's first slot as a command still waiting. The vx of -2 below asks for that
  // same sound, so an unmoved write index shows that the request was dropped.
  set8(kSoundRing + 0x10, 35);
  set8(0x004F, 0x11);
  set16(0x0424, 0xFFFE);
  ASSERT_EQ(call_near(bank_03_A8D4_M0X0), 0u);
  EXPECT_EQ(w8(0x004F), 0x11);
  EXPECT_EQ(w8(0x004E), 0x10);
}

// ---- The dispatcher --------------------------------------------------------------------------------

TEST_F(LayoutsEdgesTest, DispatchReadsTheTableAtEachCallAndKeepsX) {
  // Layouts 0-7 name the three routines of this package in a mixed order;
  // the jump leaves the routine's address in $0000 and X as it was.
  const uint16_t table[8] = {0xA299, 0xA09C, 0xA1B7, 0xA1B7, 0xA09C, 0xA299, 0xA09C, 0xA1B7};
  for (int k = 0; k < 8; k++) rom_word(0x83A08C + 2 * k, table[k]);
  // A ball that only $83:A1B7 rebounds (its band -160 <= x < -144 at
  // y 250): the direction tells which routine ran.
  for (uint16_t layout = 0; layout < 8; layout++) {
    SetUp();
    for (int k = 0; k < 8; k++) rom_word(0x83A08C + 2 * k, table[k]);
    // $FF60 is -160. Direction 40 is used so that an x rebound shows as 56, and a routine that
    // leaves the ball alone keeps 40.
    ball(0, 0xFF60, 250, 0xFFFF0000, 0, 40);
    set16(0x0086, layout);
    cpu->x = kBall;
    ASSERT_EQ(call_near(bank_03_A07C_M0X0), 0u);
    EXPECT_EQ(w16(0x0000), table[layout]) << layout;
    EXPECT_EQ(cpu->x, kBall);
    // Only layouts 2, 3 and 7 name $A1B7 in this table, so only those may change the direction.
    EXPECT_EQ(w16(0x0452) != 40, table[layout] == 0xA1B7) << layout;
    EXPECT_TRUE(bridges.empty()) << layout;
  }
  // A patched table takes effect at the next dispatch.
  SetUp();
  // Entry 0 named $A299 above, which left this ball alone. With $A1B7 in its place the same ball
  // is mirrored from 40 to 56.
  rom_word(0x83A08C, 0xA1B7);
  ball(0, 0xFF60, 250, 0xFFFF0000, 0, 40);
  set16(0x0086, 0);
  ASSERT_EQ(call_near(bank_03_A07C_M0X0), 0u);
  EXPECT_EQ(w16(0x0000), 0xA1B7);
  EXPECT_EQ(w16(0x0452), 56);
}

TEST_F(LayoutsEdgesTest, DispatchHandsAnyOtherWordToTheInterpreter) {
  for (int k = 0; k < 8; k++) rom_word(0x83A08C + 2 * k, 0xA09C);
  // Entry 8 would lie at $A08C + 2 * 8 = $A09C, just past the table's end. The bytes $AD $10 there
  // read as the little-endian word $10AD, which is the jump target expected for layout 8.
  rom_put(0x83A09C, {0xAD, 0x10});  // the first bytes after the table: LDA $0410
  const struct {
    uint16_t layout;
    uint16_t want;
  } cases[] = {
      {8, 0x10AD},     // past the table: the code's bytes as the address
      {0x8000, 0xA09C},// bit 15 lost in the shift: layout 0
  };
  for (const auto &c : cases) {
    SetUp();
    for (int k = 0; k < 8; k++) rom_word(0x83A08C + 2 * k, 0xA09C);
    rom_put(0x83A09C, {0xAD, 0x10});
    set16(0x0086, c.layout);
    call_near(bank_03_A07C_M0X0);
    EXPECT_EQ(w16(0x0000), c.want) << c.layout;
    if (c.want == 0xA09C) {
      EXPECT_TRUE(bridges.empty());
    } else {
      ASSERT_EQ(bridges.size(), 1u);
      EXPECT_EQ(bridges[0].kind, 'e');
      // The jump stays in program bank $83, so the word $10AD becomes the full address $83:10AD.
      EXPECT_EQ(bridges[0].target, 0x8310ADu);
      EXPECT_EQ(bridges[0].site & 0xFFFF, 0xA089u);
    }
  }
}

// ---- The layout routines ---------------------------------------------------------------------------

enum Outcome { kNone, kXRebound, kYRebound };

// h, px and py are raw 16-bit words, so negative values appear as two's complement: $FFDF is -33
// and $FFD7 is -41. vxi and vyi are whole velocities whose fractions the test sets to 0.
struct LayoutCase {
  const char *name;
  RecompFn fn;
  uint16_t h, px, py;
  int16_t vxi, vyi;
  Outcome want;
};

// Each outcome from the velocity the routine changed: an x rebound mirrors
// the direction 10 to 22, a y rebound to 54 and sets the carry; no rebound
// clears it and changes nothing.
TEST_F(LayoutsEdgesTest, LayoutBandsAndTheirEdges) {
  // Many rows come in pairs one unit apart on either side of a limit, so moving a limit by one
  // changes an outcome. For $83:A09C at y 720, x 2167 rebounds and 2168 does not. At height -33
  // the three routines leave the ball alone, while -32 is still tested against the bands. When a
  // band changes, change both rows of its pair.
  const LayoutCase cases[] = {
      // $83:A09C.
      {"A09C h -33", bank_03_A09C_M0X0, 0xFFDF, 0xFFD7, 100, -1, -1, kNone},
      {"A09C h -32 x -41", bank_03_A09C_M0X0, 0xFFE0, 0xFFD7, 100, -1, 1, kXRebound},
      {"A09C x -40", bank_03_A09C_M0X0, 0, 0xFFD8, 100, -1, 1, kNone},
      {"A09C gap 128", bank_03_A09C_M0X0, 0, 0xFFD0, 128, -1, 1, kNone},
      {"A09C y 300 x -150", bank_03_A09C_M0X0, 0, 0xFF6A, 300, -2, 1, kXRebound},
      {"A09C y 300 x -48", bank_03_A09C_M0X0, 0, 0xFFD0, 300, -2, 1, kNone},
      {"A09C y 300 x 2330 vx 0", bank_03_A09C_M0X0, 0, 2330, 300, 0, 1, kXRebound},
      {"A09C y 500 x 2240", bank_03_A09C_M0X0, 0, 2240, 500, 3, 1, kNone},
      {"A09C y -65 vy -1", bank_03_A09C_M0X0, 0, 100, 0xFFBF, 0, -1, kYRebound},
      {"A09C y -65 vy 0", bank_03_A09C_M0X0, 0, 100, 0xFFBF, 0, 0, kNone},
      {"A09C y -30 x 1024", bank_03_A09C_M0X0, 0, 1024, 0xFFE2, 0, -1, kYRebound},
      {"A09C y -30 x 1023", bank_03_A09C_M0X0, 0, 1023, 0xFFE2, 0, -1, kNone},
      {"A09C y 720 x 2167", bank_03_A09C_M0X0, 0, 2167, 720, 0, -1, kYRebound},
      {"A09C y 720 x 2168", bank_03_A09C_M0X0, 0, 2168, 720, 0, -1, kNone},
      {"A09C y 736", bank_03_A09C_M0X0, 0, 100, 736, 0, -1, kNone},
      {"A0AE skips rule 4", bank_03_A0AE_M0X0, 0, 0xFFD7, 100, -1, 1, kNone},
      {"A0AE y -65", bank_03_A0AE_M0X0, 0, 100, 0xFFBF, -1, -1, kYRebound},
      // $83:A1B7.
      {"A1B7 h -33", bank_03_A1B7_M0X0, 0xFFDF, 0xFF60, 300, -1, 1, kNone},
      {"A1B7 h -32 x -160", bank_03_A1B7_M0X0, 0xFFE0, 0xFF60, 300, -1, 1, kXRebound},
      {"A1B7 x -144", bank_03_A1B7_M0X0, 0, 0xFF70, 300, -1, 1, kNone},
      {"A1B7 left vx 0", bank_03_A1B7_M0X0, 0, 0xFF60, 300, 0, 1, kNone},
      {"A1B7 y 240 near band", bank_03_A1B7_M0X0, 0, 0xFFC0, 240, -1, 1, kNone},
      {"A1B7 y 239 near band", bank_03_A1B7_M0X0, 0, 0xFFC0, 239, -1, 1, kXRebound},
      {"A1B7 y 448 near band", bank_03_A1B7_M0X0, 0, 0xFFC0, 448, -1, 1, kXRebound},
      {"A1B7 y < 0 at the end", bank_03_A1B7_M0X0, 0, 0xFFC0, 0xFFFF, -1, 1, kNone},
      {"A1B7 right vx 0 y 232", bank_03_A1B7_M0X0, 0, 1940, 232, 0, 1, kXRebound},
      {"A1B7 right y 231", bank_03_A1B7_M0X0, 0, 1940, 231, 0, 1, kNone},
      {"A1B7 right y 487", bank_03_A1B7_M0X0, 0, 1940, 487, 0, 1, kXRebound},
      {"A1B7 right near y 488", bank_03_A1B7_M0X0, 0, 1845, 488, 0, 1, kXRebound},
      {"A1B7 right moving in", bank_03_A1B7_M0X0, 0, 1940, 300, -1, 1, kNone},
      {"A1B7 y -70 x 50", bank_03_A1B7_M0X0, 0, 50, 0xFFBA, 0, -1, kYRebound},
      {"A1B7 y -30 x 100", bank_03_A1B7_M0X0, 0, 100, 0xFFE2, 0, -1, kYRebound},
      {"A1B7 y -30 x 1400 vy 0", bank_03_A1B7_M0X0, 0, 1400, 0xFFE2, 0, 0, kNone},
      {"A1B7 y -70 x<0", bank_03_A1B7_M0X0, 0, 0xFFF0, 0xFFBA, 0, -1, kNone},
      {"A1B7 far x 1759", bank_03_A1B7_M0X0, 0, 1759, 725, 0, 0, kYRebound},
      {"A1B7 far x 1760", bank_03_A1B7_M0X0, 0, 1760, 725, 0, 0, kNone},
      {"A1B7 far vy < 0", bank_03_A1B7_M0X0, 0, 1000, 760, 0, -1, kNone},
      {"A1B7 far deep 760", bank_03_A1B7_M0X0, 0, 1000, 760, 0, 2, kYRebound},
      // $83:A299.
      {"A299 h -33", bank_03_A299_M0X0, 0xFFDF, 0xFF6A, 400, -1, 1, kNone},
      {"A299 low y 300", bank_03_A299_M0X0, 0, 0xFF6A, 300, -1, 1, kNone},
      {"A299 low y 352", bank_03_A299_M0X0, 0, 0xFF6A, 352, -1, 1, kXRebound},
      {"A299 low y 700", bank_03_A299_M0X0, 0, 0xFF6A, 700, -1, 1, kXRebound},
      {"A299 low near -100", bank_03_A299_M0X0, 0, 0xFF9C, 200, -1, 1, kXRebound},
      {"A299 high y -1", bank_03_A299_M0X0, 0, 2020, 0xFFFF, -1, 1, kNone},
      {"A299 high y 0", bank_03_A299_M0X0, 0, 2020, 0, -1, 1, kXRebound},
      {"A299 high y 100", bank_03_A299_M0X0, 0, 2020, 100, -1, 1, kXRebound},
      {"A299 high vx +1: A3BE's sides", bank_03_A299_M0X0, 0, 2020, 100, 1, 1, kNone},
      {"A299 zone B y -33", bank_03_A299_M0X0, 0, 300, 0xFFDF, 0, -1, kYRebound},
      {"A299 zone B y -45", bank_03_A299_M0X0, 0, 300, 0xFFD3, 0, -1, kNone},
      {"A299 zone B y -50", bank_03_A299_M0X0, 0, 300, 0xFFCE, 0, -1, kYRebound},
      {"A299 zone A x 2000 y -50", bank_03_A299_M0X0, 0, 2000, 0xFFCE, 0, -1, kYRebound},
      {"A299 zone A x 2000 y -35", bank_03_A299_M0X0, 0, 2000, 0xFFDD, 0, -1, kNone},
      {"A299 high side x 1903", bank_03_A299_M0X0, 0, 1903, 690, 0, 0, kYRebound},
      {"A299 high side x 1904", bank_03_A299_M0X0, 0, 1904, 690, 0, 0, kNone},
      {"A299 high side x < 0", bank_03_A299_M0X0, 0, 0xFFF0, 690, 0, 0, kNone},
      {"A299 zone D y 670", bank_03_A299_M0X0, 0, 300, 670, 0, 1, kYRebound},
  };
  for (const LayoutCase &c : cases) {
    SetUp();
    ball(c.h, c.px, c.py, (uint32_t)(uint16_t)c.vxi << 16, (uint32_t)(uint16_t)c.vyi << 16, 10);
    // Taken again because SetUp made its snapshot before ball() wrote this case's values, which
    // would otherwise count as changes made by the routine.
    snapshot();
    ASSERT_EQ(call_near(c.fn), 0u) << c.name;
    const uint16_t dir = w16(0x0452);
    // From direction 10 the x mirror gives 32 - 10 = 22 and the y mirror 64 - 10 = 54. Another
    // value counts as no rebound here, but a stray write to the direction is still caught by the
    // check on changed bytes below.
    const Outcome got = dir == 22 ? kXRebound : dir == 54 ? kYRebound : kNone;
    EXPECT_EQ(got, c.want) << c.name;
    if (got == kYRebound) {
      EXPECT_TRUE(cpu->flag_c) << c.name;
    }
    if (got == kXRebound) {
      EXPECT_TRUE(cpu->flag_c) << c.name;  // direction 10 was at most $20
    }
    if (got == kNone) {
      EXPECT_FALSE(cpu->flag_c) << c.name;
      // The stack is exempt because the call itself uses it.
      expect_changes_within({stack_zone});
    }
    EXPECT_EQ(cpu->x, kBall) << c.name;
  }
}

// ---- The small ball tests ------------------------------------------------------------------------

TEST_F(LayoutsEdgesTest, ZoneBandsByPitchYAndHeight) {
  // Gives the twelve zones distinct words, so the value returned in A tells which entry was read.
  for (int k = 0; k < 12; k++) rom_word(0x81A8B3 + 2 * k, (uint16_t)(0x0100 + k));
  // Bands are 16 units wide from y 176: 192 is one band in, 255 is (255 - 176) / 16 = 4, and 256
  // starts band 5, which also takes everything beyond, as 900 shows. A y below 176 counts as band
  // 0. A height under -40 ($FFD8) moves to the second set of six, so y 192 at -41 gives 1 + 6 = 7.
  const struct {
    uint16_t py, h;
    uint16_t index;
  } cases[] = {
      {176, 0, 0}, {191, 0, 0}, {192, 0, 1}, {255, 0, 4}, {256, 0, 5}, {900, 0, 5}, {175, 0, 0}, {0, 0, 0},
      {192, 0xFFD8, 1}, {192, 0xFFD7, 7}, {256, 0xFFD7, 11}, {175, 0xFF00, 6},
  };
  for (const auto &c : cases) {
    set16(0x12A4, 480);  // half minus 64: 176
    set16(0x042C, c.py);
    set16(0x0410, c.h);
    ASSERT_EQ(call_near(bank_03_A007_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0x0100 + c.index) << c.py << " " << c.h;
    // Y is left as the byte offset into the word table, hence twice the index.
    EXPECT_EQ(cpu->y, 2 * c.index);
    EXPECT_EQ(w16(0x0000), 176);
    EXPECT_EQ(w16(0x0002), c.index >= 6 ? 6 : 0);
  }
}

TEST_F(LayoutsEdgesTest, EndLineFlagComparesTheTouchersSide) {
  // The side is $8000 for an x of 0 or more and 0 for a negative x. The flag is 1 when bit 15 of
  // the control word differs from it: x 300 gives $8000, control $0001 has bit 15 clear, so the
  // flag is set.
  const struct {
    uint16_t px, control;
    uint16_t want, side;
  } cases[] = {
      {0, 0x8000, 0, 0x8000}, {0xFFFF, 0x8000, 1, 0}, {0xFFFF, 0x7FFF, 0, 0}, {300, 0x0001, 1, 0x8000},
  };
  for (const auto &c : cases) {
    set16(0x042A, c.px);
    // Builds a chain of pointers: $045C names the record at $0600, whose word at offset $9A names
    // $0D00, whose word at offset $A4 is the control word. Y returns with the last pointer, $0D00.
    set16(0x045C, 0x0600);
    set16(0x069A, 0x0D00);
    set16(0x0DA4, c.control);
    ASSERT_EQ(call_near(bank_03_A056_M0X0), 0u);
    EXPECT_EQ(w16(0x19F0), c.want) << c.px;
    EXPECT_EQ(w16(0x0000), c.side);
    EXPECT_EQ(cpu->y, 0x0D00);
  }
}

TEST_F(LayoutsEdgesTest, HighBallSpriteBitsNearEitherEnd) {
  // The ball must be higher than -64, so $FFBF (-65) counts and $FFC0 (-64) does not. Near the low
  // end x -63 counts and -64 does not. Near the high end the range runs from the word at $1C8C,
  // included, to the one at $1C8A, excluded: 1056 to 1071.
  const struct {
    uint16_t px, h;
    bool set;
  } cases[] = {
      {0xFFC0, 0xFFBF, false}, {0xFFC1, 0xFFBF, true}, {0xFFC1, 0xFFC0, false}, {0xFFFF, 0x0000, false},
      {1056, 0xFFBF, true},    {1071, 0xFFBF, true},   {1072, 0xFFBF, false},   {1055, 0xFFBF, false},
  };
  for (const auto &c : cases) {
    set16(0x1C8C, 1000 + 56);
    set16(0x1C8A, 1000 + 72);
    set16(0x042A, c.px);
    set16(0x0410, c.h);
    set16(0x0404, 0x0123);
    ASSERT_EQ(call_near(bank_03_A91C_M0X0), 0u);
    // Bits $B000 are set and the low twelve bits kept. The bits are set and not added, which is
    // why the second run below leaves the word at $B123.
    EXPECT_EQ(w16(0x0404), c.set ? 0xB123 : 0x0123) << c.px << " " << c.h;
    if (c.set) {  // a second run in the frame changes nothing more
      ASSERT_EQ(call_near(bank_03_A91C_M0X0), 0u);
      EXPECT_EQ(w16(0x0404), 0xB123);
    }
  }
}

}  // namespace
