// The ball's sprite, height graphics and steering on the canary-WRAM
// fixture: the direction octants, the frame-list rows and the rising test,
// the height-graphic classes and their cache, the animation's pace and its
// wrap, the motion tests, the register left after a queued upload; the
// steering's no-target cases, its countdown, the first expiry's record, the
// turn sense, the push with its counter and the push-size look-up's
// open-bus read. The VRAM queue append, the multiplier, the movement step
// and the direction vector run natively (the multiplier's product comes
// from a read hook; the movement helpers are counted at their entries).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "recomp/ball_motion/ball_sprite.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kQueue = 0x2000;  // the queue's write offset at the call (bank $7E)

class SpriteTest : public GameFixture {
 protected:
  int moves = 0, vectors = 0;
  uint16_t vec_dir = 0, vec_size = 0;
  uint16_t vec_at_move[4] = {};  // $0000-$0007 as the movement step was entered

  void SetUp() override {
    GameFixture::SetUp();
    sprite_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The movement step and the direction vector run natively: the site
    // hook counts their entries (a stop that never comes arms it) and notes
    // the direction and size the vector is asked for.
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      if (site == 0x039B83) {
        moves++;
        for (int k = 0; k < 4; k++) vec_at_move[k] = w16(2 * k);  // what the push added
      }
      if (site == 0x039D6C) {
        vectors++;
        vec_dir = cpu->a;
        vec_size = cpu->y;
      }
    };
    // The multiplier's product from the factors written.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      // The picture processor's product: a fixed $01:8000, so the vector
      // has both words.
      if (addr >= 0x2134 && addr <= 0x2136) {
        *v = addr == 0x2134 ? 0x00 : addr == 0x2135 ? 0x80 : 0x01;
        return true;
      }
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t p = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = addr == 0x4216 ? (uint8_t)p : (uint8_t)(p >> 8);
      return true;
    };
  }
  // A ball page at rest on the ground, course `dir`, frame 1 of 4, the
  // queue empty at kQueue.
  void ready(uint16_t dir = 0, uint16_t height = 0) {
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = kBall;
    set16(0x0404, 0xA0C5);
    set16(0x0416, 0);
    set16(0x0418, 2);
    set16(0x041A, 4);
    set16(0x041C, 1);
    for (uint16_t a = 0x0422; a < 0x042A; a += 2) set16(a, 0);
    set16(0x0434, 0);
    set16(0x0436, 0);
    set16(0x0410, height);
    set16(0x0430, 2);
    set16(0x0452, dir);
    set16(0x0458, 0x2000);
    set16(0x046E, 0);
    set16(0x0048, kQueue);
    set16(0x1BDA, 0xFFFF);
    moves = vectors = 0;
    bridges.clear();
    regs.clear();
    snapshot();
  }
  // The queue entries written since the call (10 bytes each from kQueue).
  int queued() const { return (w16(0x0048) - kQueue) / 10; }
  uint16_t queued_source(int k = 0) const { return w16(kQueue + 10 * k + 6); }
  uint16_t queued_vram(int k = 0) const { return w16(kQueue + 10 * k + 4); }
};

// The direction's octant picks the frame list and the sprite word's bit 6;
// frame 1 of the list is queued for VRAM $7A00 from bank $9A, 32 bytes.
TEST_F(SpriteTest, DirectionOctants) {
  const struct {
    uint16_t dir;
    int octant;
  } rows[] = {{59, 7}, {60, 0}, {63, 0}, {3, 0}, {4, 1}, {11, 1}, {12, 2}, {28, 4}, {35, 4}, {51, 6}, {52, 7}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.dir);
    ready(r.dir);
    ASSERT_EQ(call_near(bank_03_9CAF_M0X0), 0u);
    ASSERT_EQ(queued(), 1);
    EXPECT_EQ(queued_source(), sprite_cart::height_graphic(0, r.octant, 1));
    EXPECT_EQ(queued_vram(), 0x7A00);
    EXPECT_EQ(w16(kQueue + 8), 0x0020);
    EXPECT_EQ(w8(kQueue + 1), 0x9A);
    EXPECT_EQ(w8(kQueue), 0x80);
    EXPECT_EQ(w16(0x0404), (uint16_t)(0xA085 | sprite_cart::octant_bits(r.octant)));
    // X holds the queue offset the entry went to, not the page.
    EXPECT_EQ(cpu->x, kQueue);
  }
}

// The frame list's rows by the height (-97 and -145), and the rising
// lists: only before the first bounce, while the ball climbs, in a state
// whose flag is set, whatever the height.
TEST_F(SpriteTest, FrameListRowsAndTheRisingTest) {
  const struct {
    uint16_t height, state, bounce, lift;
    int row;  // -1: the rising list
  } rows[] = {
      {0xFFA0, 2, 0, 0xFFFF, 0}, {0xFF9F, 2, 0, 0xFFFF, 1}, {0xFF70, 2, 0, 0x0000, 1}, {0xFF6F, 2, 0, 0, 2},
      {0x0005, 2, 0, 0x0000, 0}, {0x0000, 3, 0, 0xFFFF, -1}, {0xFF00, 7, 0, 0xFFFE, -1}, {0xFF00, 7, 1, 0xFFFE, 2},
      {0xFF00, 7, 0, 0x0000, 2}, {0xFF9F, 3, 0, 0x0001, 1},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.height << " state " << r.state << " lift " << r.lift);
    ready(20, r.height);
    set16(0x0430, r.state);
    set16(0x046E, r.bounce);
    set16(0x0436, r.lift);
    ASSERT_EQ(call_near(bank_03_9CAF_M0X0), 0u);
    EXPECT_EQ(queued_source(), r.row < 0 ? sprite_cart::rising_graphic(3, 1) : sprite_cart::height_graphic(r.row, 3, 1));
  }
  // $83:9C47 (the height step's restart) never takes the rising list.
  ready(20, 0);
  set16(0x0430, 3);
  set16(0x0436, 0xFFFF);
  cpu->a = 0x0001;
  cpu->y = 0x0004;
  ASSERT_EQ(call_near(bank_03_9C47_M0X0), 0u);
  EXPECT_EQ(queued_source(), sprite_cart::height_graphic(0, 3, 0));
  EXPECT_EQ(w16(0x0416), 1);
  EXPECT_EQ(w16(0x0418), 1);
  EXPECT_EQ(w16(0x041A), 4);
  EXPECT_EQ(w16(0x041C), 0);
}

// The height graphic's classes (-49 and -97; a positive height takes the
// highest) for VRAM $7B00, and its cache: the same class again queues
// nothing and leaves X; the ball reset's $FFFF forces the upload.
TEST_F(SpriteTest, HeightGraphicClassesAndCache) {
  const struct {
    uint16_t height;
    int cls;
  } rows[] = {{0x0000, 0}, {0xFFD0, 0}, {0xFFFF, 0}, {0xFFCF, 1}, {0xFFA0, 1}, {0xFF9F, 2}, {0x8000, 2}, {0x0001, 2}, {0x7FFF, 2}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.height);
    ready(0, r.height);
    ASSERT_EQ(call_long(CODE_839D26_M0X0), 0u);
    ASSERT_EQ(queued(), 1);
    EXPECT_EQ(queued_source(), sprite_cart::height_tile(r.cls));
    EXPECT_EQ(queued_vram(), 0x7B00);
    EXPECT_EQ(w16(0x1BDA), sprite_cart::height_tile(r.cls));
    // Again: cached, nothing queued, X as it was.
    cpu->x = 0x0777;
    ASSERT_EQ(call_long(CODE_839D26_M0X0), 0u);
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(cpu->x, 0x0777);
    // After the ball reset's $FFFF the same class is queued again.
    set16(0x1BDA, 0xFFFF);
    ASSERT_EQ(call_long(CODE_839D26_M0X0), 0u);
    EXPECT_EQ(queued(), 2);
  }
}

// Reload 2 with 4 frames: the frame moves on every third step, 0 to 3 and
// back to 0, and only an advance queues a graphic; with 0 or 1 frames every
// advance wraps to frame 0 and still queues.
TEST_F(SpriteTest, AnimationPaceAndWrap) {
  ready(8);
  cpu->a = 2;
  cpu->y = 4;
  ASSERT_EQ(call_near(bank_03_9C85_M0X0), 0u);
  EXPECT_EQ(queued(), 1);
  EXPECT_EQ(queued_source(), sprite_cart::height_graphic(0, 1, 0));
  const uint16_t frames[12] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
  const int uploads[12] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  for (int k = 0; k < 12; k++) {
    SCOPED_TRACE(k);
    cpu->x = kBall;
    ASSERT_EQ(call_near(bank_03_9C9D_M0X0), 0u);
    EXPECT_EQ(w16(0x041C), frames[k]);
    EXPECT_EQ(queued(), uploads[k]);
  }
  EXPECT_EQ(queued_source(4), sprite_cart::height_graphic(0, 1, 0));
  for (uint16_t count : {0, 1}) {
    SCOPED_TRACE(count);
    ready(8);
    cpu->a = 0;
    cpu->y = count;
    ASSERT_EQ(call_near(bank_03_9C85_M0X0), 0u);
    for (int k = 0; k < 3; k++) {
      cpu->x = kBall;
      ASSERT_EQ(call_near(bank_03_9C9D_M0X0), 0u);
      EXPECT_EQ(w16(0x041C), 0);
    }
    EXPECT_EQ(queued(), 4);
  }
}

// The per-frame step animates only a moving page (the y fraction alone
// does not count); the held-ball step animates the ball while the player
// in $00A6 moves on the ground, whatever the ball does.
TEST_F(SpriteTest, MotionTests) {
  const struct {
    uint16_t at, value;
    bool moves;
  } rows[] = {{0x0422, 1, true}, {0x0424, 0x8000, true}, {0x0426, 0xFFFF, false}, {0x0428, 1, true},
              {0x0434, 1, true}, {0x0436, 0xFFFF, true}, {0x0410, 0xFFF0, false}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.at);
    ready(0);
    set16(r.at, r.value);
    set16(0x0416, 5);
    ASSERT_EQ(call_near(bank_03_9C8F_M0X0), 0u);
    EXPECT_EQ(w16(0x0416), r.moves ? 4 : 5);
  }
  const struct {
    uint16_t at, value;
    bool moves;
  } player[] = {{0x0722, 1, true}, {0x0724, 1, true}, {0x0726, 1, true}, {0x0728, 1, true}, {0x0734, 1, false}};
  for (const auto &r : player) {
    SCOPED_TRACE(r.at);
    ready(0);
    set16(0x00A6, 0x0700);
    for (uint16_t a = 0x0722; a < 0x0736; a += 2) set16(a, 0);
    set16(r.at, r.value);
    set16(0x0416, 0);
    ASSERT_EQ(call_near(bank_03_9D57_M0X0), 0u);
    EXPECT_EQ(w16(0x041C), r.moves ? 2 : 1);
    EXPECT_EQ(queued(), r.moves ? 1 : 0);
    EXPECT_EQ(cpu->x, r.moves ? kQueue : kBall);
  }
}

// ---- Steering ------------------------------------------------------------------------------

class SteerTest : public SpriteTest {
 protected:
  // A kicked ball in `state` on course `dir` with the steering pad word
  // `pad` (at $0012 with $19BA = 0), the countdown `count` and the sense
  // `sense` recorded.
  void steer(uint16_t pad, uint16_t dir, uint16_t count, uint16_t sense, uint16_t state = 5) {
    ready(dir, 0xFFC0);
    set16(0x0422, 0x8000);
    set16(0x0424, 0x0001);
    set16(0x0426, 0xC000);
    set16(0x0428, 0xFFFF);
    set16(0x0436, 0xFFFE);
    set16(0x0430, state);
    set16(0x19BA, 0);
    set16(0x0012, pad);
    set16(0x0460, count);
    set16(0x0462, sense);
    set16(0x0466, 0);
    set16(0x0470, 0);
    set16(0x0488, 0x0001);
    set16(0x045C, 0x0600);
    set16(0x0464, 0x00B7);
    set16(0x0080, 0);
    snapshot();
  }
  uint32_t vx() const { return (uint32_t)w16(0x0424) << 16 | w16(0x0422); }
  uint32_t vy() const { return (uint32_t)w16(0x0428) << 16 | w16(0x0426); }
};

// No direction button, or a target on the course or against it: nothing
// beyond the scratch words, the countdown untouched.
TEST_F(SteerTest, NoTargetDoesNothing) {
  const struct {
    const char *name;
    uint16_t pad, dir;
  } rows[] = {{"no buttons", 0x00F0, 10}, {"Right on course 0", 0x0100, 0}, {"Left against course 0", 0x0200, 0},
              {"Down on course 16", 0x0400, 16}, {"Up against course 16", 0x0800, 16}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    steer(r.pad, r.dir, 0, 0xFFFF);
    ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
    EXPECT_EQ(w16(0x0460), 0);
    EXPECT_EQ(moves, 0);
    expect_changes_within({{0x0018, 0x001B}, {0x0080, 0x0081}});
  }
}

// The countdown: 5 only counts down; 0 expires, reloads to the state's
// period minus 2 and records the side (first expiry: no push, the movement
// step runs); with the side recorded the next expiry pushes toward it,
// and a target on the other side pushes nothing and keeps the record.
TEST_F(SteerTest, CountdownRecordAndPush) {
  steer(0x0100, 10, 5, 0xFFFF);
  ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
  EXPECT_EQ(w16(0x0460), 4);
  EXPECT_EQ(moves, 0);

  steer(0x0100, 10, 0, 0xFFFF);
  const uint32_t x0 = vx(), y0 = vy();
  ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
  EXPECT_EQ(w16(0x0460), sprite_cart::period(5) - 2);
  EXPECT_EQ(w16(0x0462), 1);  // target 0 lies below course 10
  EXPECT_EQ(vx(), x0);
  EXPECT_EQ(vy(), y0);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(vectors, 0);

  // Recorded 1, the target still on that side: a push along the course
  // turned by the table's word for sense 1.
  steer(0x0100, 10, 0, 1);
  ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
  EXPECT_EQ(vectors, 1);
  EXPECT_EQ(vec_dir, (10 + sprite_cart::kTurnHigh) & 0x3F);
  EXPECT_EQ(moves, 1);
  // The vector the routine left in $0000-$0007 (x integer, x fraction, y
  // integer, y fraction) added to the ground velocity.
  EXPECT_NE(vx(), 0x00018000u);
  EXPECT_EQ(vx(), 0x00018000u + ((uint32_t)vec_at_move[0] << 16 | vec_at_move[1]));
  EXPECT_EQ(vy(), 0xFFFFC000u + ((uint32_t)vec_at_move[2] << 16 | vec_at_move[3]));
  EXPECT_EQ(cpu->x, kBall);  // X is the ball page after the push

  // Recorded 0 but the target lies on side 1: nothing pushed, record kept.
  steer(0x0100, 10, 0, 0);
  ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
  EXPECT_EQ(vectors, 0);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(w16(0x0462), 0);
  EXPECT_EQ(w16(0x0460), sprite_cart::period(5) - 2);
}

// The turn sense of target t against course d: 1 when (d - t) mod 64 is
// below 32.
TEST_F(SteerTest, TurnSense) {
  const struct {
    uint16_t d, t, sense;
  } rows[] = {{10, 20, 0}, {10, 5, 1}, {10, 42, 0}, {10, 43, 1}, {40, 8, 0}, {40, 9, 1}, {40, 40, 1},
              {10, 10, 1}, {0, 63, 1}, {0, 32, 0}, {0, 33, 1}, {63, 31, 0}, {63, 32, 1}, {32, 0, 0}, {31, 63, 0}};
  for (const auto &r : rows) {
    SCOPED_TRACE(testing::Message() << "d " << r.d << " t " << r.t);
    steer(0, r.d, 0, 0);
    set16(0x0018, r.t);
    set16(0x0010, 0x5555);
    ASSERT_EQ(call_near(bank_03_9F61_M0X0), 0u);
    EXPECT_EQ(w16(0x0010), r.sense);
    EXPECT_EQ(r.sense, (uint16_t)((((r.d - r.t) & 63) < 32) ? 1 : 0));
  }
}

// States 3 and 16 count their pushes and flag the third in $0488; other
// states leave both words.
TEST_F(SteerTest, PushCounterOfStates3And16) {
  const struct {
    uint16_t state, before, after, flags;
  } rows[] = {{3, 2, 3, 0x0003}, {16, 2, 3, 0x0003}, {3, 0, 1, 0x0001}, {16, 5, 6, 0x0001}, {5, 2, 2, 0x0001}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.state);
    steer(0x0100, 10, 0, 1, r.state);
    set16(0x0470, r.before);
    ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
    EXPECT_EQ(vectors, 1);
    EXPECT_EQ(w16(0x0470), r.after);
    EXPECT_EQ(w16(0x0488), r.flags);
  }
}

// The follow-up arms the words and steers at once; the per-frame entry
// waits sixteen entries, and after a ground contact only counts the delay.
TEST_F(SteerTest, FollowUpDelayAndContact) {
  steer(0x0100, 10, 0x7777, 1);
  set16(0x0466, 3);
  ASSERT_EQ(call_near(bank_03_9EC4_M0X0), 0u);
  EXPECT_EQ(w16(0x0466), 0);
  EXPECT_EQ(w16(0x0462), 0xFFFF);                       // no sense recorded yet
  EXPECT_EQ(w16(0x0460), sprite_cart::period(5) - 3);   // reloaded, then counted once
  EXPECT_EQ(w16(0x0080), 0x0010);
  EXPECT_EQ(moves, 0);
  int steps = 0;
  for (int k = 0; k < 17; k++) {
    const uint16_t before = w16(0x0460);
    cpu->x = kBall;
    ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
    if (w16(0x0460) != before) steps++;
  }
  EXPECT_EQ(steps, 1);  // the seventeenth entry steers
  EXPECT_EQ(w16(0x0080), 0xFFFF);

  steer(0x0100, 10, 0, 1);
  set16(0x0466, 1);
  snapshot();
  ASSERT_EQ(call_near(bank_03_9ED7_M0X0), 0u);
  EXPECT_EQ(vectors, 0);
  expect_changes_within({{0x0080, 0x0081}});
}

// The push-size look-up reads +$68 and then the register window by the
// page address, where no register answers: the bus gives its open-bus
// byte, the high byte of the load's operand ($3F) fetched just before.
TEST_F(SteerTest, PushSizeReadsTheOpenBus) {
  BusDevices open{};
  open.io_read = [](uint16_t, uint8_t open_bus) { return open_bus; };
  forward_to(&open);
  // The two loads as the cartridge holds them: LDA $3F90,Y; RTS; LDA $3FA4,Y; RTS.
  rom_put(0x839FE1, {0xB9, 0x90, 0x3F, 0x60, 0xB9, 0xA4, 0x3F, 0x60});
  for (uint16_t page : {0x0500, 0x0F00, 0x1000, 0x1A00}) {
    SCOPED_TRACE(page);
    steer(0, 0, 0, 0);
    set16(page + 0x68, 0x1234);
    cpu->y = page;
    ASSERT_EQ(call_near(bank_03_9FD9_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0x3F3F);
    const uint16_t at = (uint16_t)((page < 0x1000 ? 0x3F90 : 0x3FA4) + page);
    int reads = 0;
    for (const RegAccess &r : regs)
      if (r.kind == 'r' && (r.addr == at || r.addr == at + 1)) reads++;
    EXPECT_EQ(reads, 2);
  }
  forward_to(nullptr);
}

}  // namespace
