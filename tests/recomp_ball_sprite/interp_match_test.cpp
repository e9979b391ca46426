// The ball's sprite, height graphics and steering against the interpreter
// on the same bytes (tests/support/interp_match.h): every variant, on a
// cartridge with the frame lists and the steering tables, the VRAM queue
// and the multiplier of the system services, the ball reset and its
// callees as neighbours, and stand-ins for the movement step and the
// direction vector. Readings that hand over into bytes no reading gives are
// compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Puts the sprite and steering cartridge under the shared fixture. Every case below runs on these
// bytes, so a table changed in sprite_cart changes the ground for all of them.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The second callback answers, for an address, whether a reading already covers it, so the
    // cartridge code can tell those bytes from the ones it has to supply itself.
    sprite_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return all_readings().covered(at); });
  }
};

// A ball page: ground and vertical velocity (integer:fraction), direction,
// animation counters, height, state and the words the frame list reads.
struct Ball {
  // Signed 16.16 values: 0x00010000 is 1.0 and 0xFFFF8000 is -0.5. A negative vz means rising, and
  // heights likewise grow more negative upwards.
  uint32_t vx = 0x00010000, vy = 0, vz = 0;
  uint16_t dir = 0, count = 0, reload = 2, frames = 4, frame = 1;
  uint16_t height = 0, state = 2, bounce = 0, sprite = 0xA0C5;
  // A cache of 0xFFFF stands for no height graphic remembered yet; a case that wants the
  // remembered path has to set it.
  uint16_t queue = 0x0030, cache = 0xFFFF;
};
// Writes the ball at its fixed page $0400. Each velocity is split with the fraction in the lower
// word: vy = 0xFFFF4000 puts 0x4000 at +$26 and 0xFFFF at +$28. The queue and cache words lie
// outside the page, so they do not move when ball8 copies it.
void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x0404, b.sprite);
  put16(w, 0x0416, b.count);
  put16(w, 0x0418, b.reload);
  put16(w, 0x041A, b.frames);
  put16(w, 0x041C, b.frame);
  put16(w, 0x0422, (uint16_t)b.vx);
  put16(w, 0x0424, (uint16_t)(b.vx >> 16));
  put16(w, 0x0426, (uint16_t)b.vy);
  put16(w, 0x0428, (uint16_t)(b.vy >> 16));
  put16(w, 0x0434, (uint16_t)b.vz);
  put16(w, 0x0436, (uint16_t)(b.vz >> 16));
  put16(w, 0x0410, b.height);
  put16(w, 0x0430, b.state);
  put16(w, 0x0452, b.dir);
  put16(w, 0x046E, b.bounce);
  put16(w, 0x0048, b.queue);
  put16(w, 0x1BDA, b.cache);
  put16(w, 0x0458, 0x2000);
}

// Builds one case. wide = 1 clears both width flags for 16-bit registers, 0 sets both. near marks
// a routine entered by JSR, and stop, when not zero, is the address at which the two runs are
// compared instead of at the return.
Case make(const char *name, uint32_t target, int wide, bool near, uint16_t a, uint16_t y, std::function<void(uint8_t *)> s,
          uint32_t stop = 0, uint16_t x = 0x0400) {
  // With 8-bit index registers only the low byte of x survives, so the default 0x0400 becomes
  // 0x00. Narrow cases that need a ball page must therefore pass kPage8.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, (uint16_t)(wide ? x : (uint8_t)x), y, std::move(s)};
  c.near = near;
  // JSR keeps the program bank, so the call has to come from bank $83 itself.
  if (near) c.caller = 0x83FE00;
  c.stop = stop;
  return c;
}
// Captures the ball by value: the set-up runs long after the local it was built from has changed
// or gone.
std::function<void(uint8_t *)> ball(Ball b) {
  return [=](uint8_t *w) { put_ball(w, b); };
}
// With 8-bit index registers the page is the one at X = $C0: the ball
// page's words up to +$3F copied there.
constexpr uint16_t kPage8 = 0x00C0;
std::function<void(uint8_t *)> ball8(Ball b) {
  return [=](uint8_t *w) {
    put_ball(w, b);
    // Fills $00C0 to $00FF. The direction at +$52 lies beyond these 0x40 bytes, so the next line
    // writes it separately, at $0112.
    for (int k = 0; k < 0x40; k++) w[kPage8 + k] = w[0x0400 + k];
    put16(w, kPage8 + 0x52, b.dir);
  };
}
Ball at(uint16_t dir, uint16_t height, uint16_t frame = 1) {
  Ball b;
  b.dir = dir;
  b.height = height;
  b.frame = frame;
  return b;
}
// Only the sign of vz decides whether this ball really rises; the falling case passes a positive
// one. The height is fixed at 0xFF80, that is -128.
Ball rising(uint16_t state, uint16_t bounce, uint32_t vz) {
  Ball b = at(20, 0xFF80);
  b.state = state;
  b.bounce = bounce;
  b.vz = vz;
  return b;
}
// The count picks the animation path: above zero it is still counting down, at zero the next frame
// is due. Frame 3 is the last of the default 4.
Ball moving(uint32_t vx, uint32_t vy, uint32_t vz, uint16_t count) {
  Ball b = at(40, 0xFFC0, 3);
  b.vx = vx;
  b.vy = vy;
  b.vz = vz;
  b.count = count;
  return b;
}

const std::vector<Case> &sprite_cases() {
  // Built once, on first use, by a lambda called on the spot. The static name counters inside rely
  // on that, as a second run would index past their arrays.
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(make("9C47 octant 7, row 1", 0x839C47, 1, true, 0x0001, 0x0004, ball(at(59, 0xFF90))));
    v.push_back(make("9C47 rising state ignored, row 2", 0x839C47, 1, true, 0x0003, 0x0002, ball(rising(3, 0, 0xFFFF0000))));
    v.push_back(make("9C85 restart, octant 0", 0x839C85, 1, true, 0x0004, 0x0004, ball(at(62, 0))));
    v.push_back(make("9C85 restart, rising list", 0x839C85, 1, true, 0x0002, 0x0004, ball(rising(7, 0, 0xFFFE8000))));
    v.push_back(make("9C8F still", 0x839C8F, 1, true, 0, 0, ball(moving(0, 0x00008000, 0, 0))));
    v.push_back(make("9C8F moving, counting", 0x839C8F, 1, true, 0, 0, ball(moving(0, 0, 0x00000001, 2))));
    v.push_back(make("9C8F moving, next frame", 0x839C8F, 1, true, 0, 0, ball(moving(0, 0xFFFF0000, 0, 0))));
    // The set bits are in the high bytes of their words, 0x0100 at +$24 and at +$26, so a reading
    // of the low bytes alone sees zero and takes the ball as still.
    v.push_back(make("9C8F 8-bit still", 0x839C8F, 0, true, 0, 0, ball8(moving(0x01000000, 0x00000100, 0, 0)), 0, kPage8));
    v.push_back(make("9C8F 8-bit counting", 0x839C8F, 0, true, 0, 0, ball8(moving(0, 0, 0x00000002, 5)), 0, kPage8));
    // The 8-bit path goes on to $83:9CB4, where no reading continues it, so the comparison is made
    // there.
    v.push_back(make("9C8F 8-bit to the graphic", 0x839C8F, 0, true, 0, 0, ball8(moving(0x00000001, 0, 0, 0)), 0x839CB4, kPage8));
    v.push_back(make("9C9D counting", 0x839C9D, 1, true, 0, 0, ball(moving(0, 0, 0, 1))));
    Ball wrap = moving(0, 0, 0, 0);
    wrap.frame = 3;
    v.push_back(make("9C9D wraps to frame 0", 0x839C9D, 1, true, 0, 0, ball(wrap)));
    Ball one = moving(0, 0, 0, 0);
    one.frames = 0;
    one.frame = 0;
    v.push_back(make("9C9D no frames", 0x839C9D, 1, true, 0, 0, ball(one)));
    v.push_back(make("9C9D 8-bit counting", 0x839C9D, 0, true, 0, 0, ball8(moving(0, 0, 0, 3)), 0, kPage8));
    v.push_back(make("9C9D 8-bit to the graphic", 0x839C9D, 0, true, 0, 0, ball8(wrap), 0x839CB4, kPage8));
    v.push_back(make("9CAF row 0", 0x839CAF, 1, true, 0, 0, ball(at(12, 0xFFA0, 2))));
    v.push_back(make("9CAF rising", 0x839CAF, 1, true, 0, 0, ball(rising(7, 0, 0xFFFF0000))));
    // The first of four cases that differ in one condition each: state 3, no bounce and negative
    // vz select the rising list. The next three break the bounce, the sign and the state in turn.
    v.push_back(make("9CE7 rising", 0x839CE7, 1, true, 0x000A, 0, ball(rising(3, 0, 0xFFFF8000))));
    v.push_back(make("9CE7 bounced", 0x839CE7, 1, true, 0x000A, 0, ball(rising(3, 1, 0xFFFF8000))));
    v.push_back(make("9CE7 falling", 0x839CE7, 1, true, 0x000A, 0, ball(rising(3, 0, 0x00008000))));
    v.push_back(make("9CE7 no rising list", 0x839CE7, 1, true, 0x000A, 0, ball(rising(2, 0, 0xFFFF8000))));
    // Neighbouring heights on both sides of each limit: -96 and -97, -144 and -145, plus 5 on the
    // other side of zero. The name buffers are static so that their text outlives the loop, and
    // their count must match the list.
    for (uint16_t h : {0x0005, 0xFFA0, 0xFF9F, 0xFF70, 0xFF6F}) {
      static char names[5][32];
      static int k = 0;
      snprintf(names[k], sizeof names[k], "9D05 height %04X", h);
      v.push_back(make(names[k++], 0x839D05, 1, true, 0x0006, 0x5555, ball(at(0, h))));
    }
    // X comes in as 0x0777, which is not the ball page, so the case also shows how the routine
    // treats a caller's X that has nothing to do with the ball.
    v.push_back(make("9D1F", 0x839D1F, 1, false, 0, 0, ball(at(30, 0xFF00, 0)), 0, 0x0777));
    v.push_back(make("9D1F 8-bit", 0x839D1F, 0, false, 0x1234, 0, ball(at(30, 0xFF00, 0)), 0x839D27));
    // The limits here are -48 and -96, each tried with the value one beyond it; 0 and 1 try the
    // ground and the far side of it.
    for (uint16_t h : {0x0000, 0xFFD0, 0xFFCF, 0xFFA0, 0xFF9F, 0x0001}) {
      static char names[6][32];
      static int k = 0;
      snprintf(names[k], sizeof names[k], "9D26 height %04X", h);
      v.push_back(make(names[k++], 0x839D26, 1, false, 0, 0, ball(at(0, h))));
    }
    // Height -80 lies between the limits -48 and -96. The remembered word already holds tile 1,
    // whereas the other height cases start from 0xFFFF.
    Ball cached = at(0, 0xFFB0);
    cached.cache = sprite_cart::height_tile(1);
    v.push_back(make("9D26 cached", 0x839D26, 1, false, 0, 0, ball(cached)));
    v.push_back(make("9D26 8-bit", 0x839D26, 0, false, 0, 0, ball(at(0, 0xFFB0)), 0x839D28));
    // The player in $00A6 moves (only +$26) or stands; the ball itself stands.
    for (int moves = 0; moves < 2; moves++) {
      Case c = make(moves ? "9D57 player moves" : "9D57 player stands", 0x839D57, 1, true, 0, 0, [moves](uint8_t *w) {
        Ball b = moving(0, 0, 0, 0);
        put_ball(w, b);
        put16(w, 0x00A6, 0x0700);
        // Clears the player's +$22 to +$29, the four words that hold vx and vy on the ball page,
        // so that the single word set below is the only motion among them.
        for (int k = 0x22; k < 0x2A; k++) w[0x0700 + k] = 0;
        if (moves) put16(w, 0x0726, 0x4000);
      });
      v.push_back(c);
    }
    // The front-end set-up: the ball reset with its callees, the restart on
    // the page in X, the height graphic.
    v.push_back(make("9C66", 0x839C66, 1, false, 0x7777, 0x0021, ball(at(5, 0xFF00)), 0, 0x0400));
    v.push_back(make("9C66 8-bit", 0x839C66, 0, false, 0x7777, 0x0021, ball(at(5, 0xFF00)), 0x839C68));
    v.push_back(make("9C7D counting", 0x839C7D, 0, false, 0, 0, ball8(moving(0, 0, 0, 4)), 0, kPage8));
    v.push_back(make("9C7D to the graphic", 0x839C7D, 0, false, 0, 0, ball8(wrap), 0x839CB4, kPage8));
    return v;
  }();
  return all;
}

// The steering: the pad word at $0012 + $19BA, the ball's course and
// countdown, the recorded sense, the state and its push counter.
struct Steer {
  // The defaults reach the steering itself: countdown expired, delay and contact zero, and a sense
  // of 0xFFFF, meaning none recorded yet. A case changes just the word that should turn it aside.
  uint16_t pad = 0x0100, dir = 10, count = 0, sense = 0xFFFF, state = 5;
  uint16_t delay = 0, contact = 0, pushes = 0, offset = 0, toucher = 0x0600;
};
std::function<void(uint8_t *)> steer(Steer s) {
  return [=](uint8_t *w) {
    // This must come first: put_ball also writes the direction and state, which the lines below
    // replace. The velocities 1.5, -0.75 and -2.0 differ in size and sign, so a mixed-up axis
    // shows.
    put_ball(w, moving(0x00018000, 0xFFFF4000, 0xFFFE0000, 3));
    put16(w, 0x19BA, s.offset);
    put16(w, 0x0012 + s.offset, s.pad);
    put16(w, 0x0452, s.dir);
    put16(w, 0x0460, s.count);
    put16(w, 0x0462, s.sense);
    put16(w, 0x0430, s.state);
    put16(w, 0x0080, s.delay);
    put16(w, 0x0466, s.contact);
    put16(w, 0x0470, s.pushes);
    put16(w, 0x045C, s.toucher);
    put16(w, 0x0464, 0x00B7);
    put16(w, 0x0488, 0x0001);
    // The +$68 words of the two possible touchers, pages $0600 and $1100. They differ so that
    // reading the wrong player's page gives a different result.
    put16(w, 0x0668, 0x3A11);
    put16(w, 0x1168, 0x0E22);
  };
}
// The same words on the page at X = $C0, for the 8-bit readings.
std::function<void(uint8_t *)> steer8(Steer s) {
  return [=](uint8_t *w) {
    steer(s)(w);
    // Copies up to +$6F, into $00C0 to $012F, clear of the pad word and the delay at $0080. The
    // push counter at +$70 is not copied, so a narrow case with pushes would have to write it too.
    for (int k = 0; k < 0x70; k++) w[kPage8 + k] = w[0x0400 + k];
  };
}
Steer pad(uint16_t buttons, uint16_t dir) {
  Steer s;
  s.pad = buttons;
  s.dir = dir;
  return s;
}
Steer sensed(uint16_t buttons, uint16_t dir, uint16_t sense, uint16_t state = 5, uint16_t pushes = 0) {
  Steer s = pad(buttons, dir);
  s.sense = sense;
  s.state = state;
  s.pushes = pushes;
  return s;
}

const std::vector<Case> &steer_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    // 0x00F0 is not zero but holds no direction bit; those are 0x0100 to 0x0800.
    v.push_back(make("9EC4 no buttons", 0x839EC4, 1, true, 0, 0, steer(pad(0x00F0, 10))));
    v.push_back(make("9EC4 first expiry records", 0x839EC4, 1, true, 0, 0, steer(pad(0x0400, 10))));
    v.push_back(make("9EC4 8-bit", 0x839EC4, 0, true, 0, 0, steer8(pad(0x0400, 10)), 0x839EE3, kPage8));
    Steer waiting = pad(0x0400, 10);
    waiting.delay = 5;
    v.push_back(make("9ED7 delay runs", 0x839ED7, 1, true, 0, 0, steer(waiting)));
    Steer landed = pad(0x0400, 10);
    landed.contact = 1;
    v.push_back(make("9ED7 ground contact", 0x839ED7, 1, true, 0, 0, steer(landed)));
    // Courses count 64 steps to the turn. Down aims at 16, near the course here; 48 in the next
    // case is 32 steps away, exactly opposite.
    v.push_back(make("9ED7 target on the course", 0x839ED7, 1, true, 0, 0, steer(pad(0x0400, 16))));
    v.push_back(make("9ED7 target against the course", 0x839ED7, 1, true, 0, 0, steer(pad(0x0400, 48))));
    Steer counting = pad(0x0100, 10);
    counting.count = 5;
    v.push_back(make("9ED7 counting", 0x839ED7, 1, true, 0, 0, steer(counting)));
    v.push_back(make("9ED7 first expiry", 0x839ED7, 1, true, 0, 0, steer(pad(0x0A00, 10))));
    v.push_back(make("9ED7 push, sense 1", 0x839ED7, 1, true, 0, 0, steer(sensed(0x0100, 10, 1))));
    v.push_back(make("9ED7 push, sense 0", 0x839ED7, 1, true, 0, 0, steer(sensed(0x0400, 10, 0))));
    // From course 10, Down at 16 lies on the sense 0 side while the record says 1, so the senses
    // disagree and this is not the push of the case before.
    v.push_back(make("9ED7 other sense", 0x839ED7, 1, true, 0, 0, steer(sensed(0x0400, 10, 1))));
    v.push_back(make("9ED7 state 3, third push", 0x839ED7, 1, true, 0, 0, steer(sensed(0x0100, 10, 1, 3, 2))));
    v.push_back(make("9ED7 state 16", 0x839ED7, 1, true, 0, 0, steer(sensed(0x0100, 10, 1, 16, 0))));
    // Offset 2 moves the pad word from $0012 to $0014, and toucher $1100 makes the +$68 word
    // 0x0E22 instead of 0x3A11.
    Steer second = sensed(0x0100, 10, 1);
    second.offset = 2;
    second.toucher = 0x1100;
    v.push_back(make("9ED7 other pad, second team", 0x839ED7, 1, true, 0, 0, steer(second)));
    // The delay and contact cases return within the 8-bit readings and need no stop; the one that
    // gets as far as steering is compared at $83:9EE3.
    v.push_back(make("9ED7 8-bit delay runs", 0x839ED7, 0, true, 0, 0, steer8(waiting), 0, kPage8));
    v.push_back(make("9ED7 8-bit contact", 0x839ED7, 0, true, 0, 0, steer8(landed), 0, kPage8));
    v.push_back(make("9ED7 8-bit steering", 0x839ED7, 0, true, 0, 0, steer8(pad(0x0400, 10)), 0x839EE3, kPage8));
    v.push_back(make("9F53", 0x839F53, 1, true, 0, 0, steer(pad(0, 0))));
    v.push_back(make("9F53 8-bit", 0x839F53, 0, true, 0, 0, steer8(pad(0, 0)), 0x839F5D, kPage8));
    // Course and target pairs around the half turn on the 64-step circle. From 10, target 42 is 32
    // steps on and 43 is 33, so the shorter way changes side; 40 to 8 and 40 to 9 repeat this
    // across the wrap. Equal values, 0 to 63 and 32 to 0 complete the edges.
    const uint16_t senses[][2] = {{10, 20}, {10, 5}, {10, 42}, {10, 43}, {40, 8}, {40, 9}, {40, 40}, {0, 63}, {32, 0}};
    for (const auto &dt : senses) {
      static char names[9][32];
      static int k = 0;
      snprintf(names[k], sizeof names[k], "9F61 d %d t %d", dt[0], dt[1]);
      // Copied out because the set-up runs only when the case is checked, after the array that dt
      // refers to is gone.
      const uint16_t d = dt[0], t = dt[1];
      v.push_back(make(names[k++], 0x839F61, 1, true, 0, 0, [d, t](uint8_t *w) {
        steer(pad(0, d))(w);
        put16(w, 0x0018, t);
      }));
    }
    for (int second_team = 0; second_team < 2; second_team++) {
      v.push_back(make(second_team ? "9F84 second team" : "9F84 first team", 0x839F84, 1, true, 0, 0,
                       [second_team](uint8_t *w) {
                         steer(pad(0, 20))(w);
                         // This routine is entered past the code that picks the toucher, so its
                         // page in $001A and the team number in $0010 are set by hand and must
                         // agree. The $83:9FD9 cases pass the page in Y instead.
                         put16(w, 0x001A, second_team ? 0x1100 : 0x0600);
                         put16(w, 0x0010, (uint16_t)second_team);
                       }));
      v.push_back(make(second_team ? "9FD9 second team" : "9FD9 first team", 0x839FD9, 1, true, 0,
                       second_team ? 0x1100 : 0x0600, steer(pad(0, 0))));
    }
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, SpriteAndHeightGraphicsMatch) {
  for (const Case &c : sprite_cases()) check(c);
}
TEST_F(InterpMatchTest, SteeringMatches) {
  for (const Case &c : steer_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = sprite_cases();
  // Both iterators come from the same static vector, since steer_cases returns a reference;
  // returned by value, they would belong to two different copies.
  all.insert(all.end(), steer_cases().begin(), steer_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
