// The ball root package over frames: a synthetic cartridge's reset runs the
// ball reset ($83:86F4); a moving ball that falls, bounces and rolls is set
// up after it; each frame's logic takes the restart player from a table,
// puts the ball down on the ground once ($83:87C8), runs the per-play-frame
// ball root ($83:8737), the move probe's pitch coordinates ($83:881D), and
// on single frames the net-count clear ($83:86A1) and the position restore
// ($83:8A65); on two frames the automatic player switch ($83:8648) for a
// pad that steers a team-2 player. The ball-state dispatcher's stand-in
// runs gravity and the height step ($83:882A), so the fall, the ground
// contact and the bounce go through the height step and its contact
// damping. The routines of other packages run in the interpreter as
// stand-ins. A few frames run through the frame bridge with
// the package native and again all interpreted: work RAM, VRAM, colour
// memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_control/control_cart.h"
#include "tests/recomp_ball_cycle/damping_cart.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
// The restart player ($00A6) per frame (1-10; entry 0 unused): none, then a
// player holding the ball (after the put-down in frame 5), then the ball
// page itself, then none again.
const uint16_t kHolder[kFrames + 1] = {0, 0, 0, 0, 0, 0x0600, 0x0600, 0x0400, 0, 0, 0};
constexpr uint8_t kPutDownFrame = 5;
constexpr uint8_t kNetClearFrame = 8;
constexpr uint8_t kRestoreFrame = 9;
constexpr uint8_t kSwitchFrames[2] = {3, 7};

// Bank-$83 helpers the frame logic calls: the move probe's pitch
// coordinates and the position restore, each by JSR from its own bank.
void put_helpers(CartBuilder &cart) {
  cart.put(0x83F000, {0xA9, 0x90, 0x1B, 0x20, 0x1D, 0x88, 0x6B});  // LDA #$1B90; JSR $881D; RTL
  cart.put(0x83F010, {0x20, 0x65, 0x8A, 0x6B});                    // JSR $8A65; RTL
  // The object driver's call of the automatic switch for the pad of record
  // $1AD0 steering $1400: PHD; LDA #$1400; TCD; LDX #$1AD0; STX $0088;
  // JSL $83:8648; PLD; RTL.
  cart.put(0x83F020, {0x0B, 0xA9, 0x00, 0x14, 0x5B, 0xA2, 0xD0, 0x1A, 0x8E, 0x88, 0x00, 0x22, 0x48, 0x86, 0x83,
                      0x2B, 0x6B});
}

// The ball-state dispatcher as the state handlers that move the ball in the
// air act: gravity, then the height step $83:882A with its ground contacts,
// in place of the root's own stand-in; the height step's callees of other
// packages as the height step's tests give them.
void put_height_step(CartBuilder &cart) {
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  const auto covered = [](uint32_t at) { return program_readings().covered(at); };
  if (!covered(0x83882A)) return;
  height_cart::put(put, covered);
  damping_cart::put_velocity_routines(put, covered);
  if (!covered(0x8390E6))
    put(0x8390E6, {0xA2, 0x00, 0x04, 0x18, 0xB5, 0x34, 0x75, 0x58, 0x95, 0x34, 0xB5, 0x36, 0x69, 0x00, 0x00, 0x95,
                   0x36, 0x20, 0x2A, 0x88, 0x6B});  // LDX #$0400; gravity; JSR $882A; RTL
}

// On frame `n` only: LDA $1F00; CMP #n; BNE +4; JSL target.
void append_on_frame(std::vector<uint8_t> &code, uint8_t n, uint32_t target) {
  const std::vector<uint8_t> test = {0xAD, 0x00, 0x1F, 0xC9, n, 0x00, 0xD0, 0x04};
  code.insert(code.end(), test.begin(), test.end());
  append_jsl(code, target);
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL FRAMES");
  frame_compare::put_readings(cart);
  ball_root_cart::put(cart);
  put_height_step(cart);
  put_helpers(cart);
  control_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return program_readings().covered(at); });
  frame_compare::put_words(cart, 0x81F200, kHolder, kFrames + 1);
  std::vector<uint8_t> setup;
  append_jsl(setup, 0x8386F4);  // the ball reset
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,  // INC $1F00: the frame
      0xAD, 0x00, 0x1F,  // LDA $1F00
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0x8D, 0xA6, 0x00,  // STA $00A6: the restart player
  };
  append_on_frame(step, kPutDownFrame, 0x8387C8);
  // The package's per-play-frame entries in the match loop's order. The
  // other per-frame entries of the ball update core join here.
  append_jsl(step, 0x838737);
  append_jsl(step, 0x83F000);
  append_on_frame(step, kNetClearFrame, 0x8386A1);
  append_on_frame(step, kRestoreFrame, 0x83F010);
  for (uint8_t f : kSwitchFrames) append_on_frame(step, f, 0x83F020);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: the ball a little above the ground, falling at one and
// a half units and moving at (1.5, -0.25) per frame; the view origin, the pitch
// size and scales, the restart player's status with bit 15 set, a net
// count to clear.
void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0410, 0xFFFC);
  put16(w, 0x040E, 0x4000);
  put16(w, 0x0434, 0x8000);
  put16(w, 0x0436, 0x0001);
  put16(w, 0x0422, 0x8000);
  put16(w, 0x0424, 0x0001);
  put16(w, 0x0426, 0xC000);
  put16(w, 0x0428, 0xFFFF);
  put16(w, 0x0098, 0x0040);
  put16(w, 0x009A, 0x0020);
  put16(w, 0x12A2, 0x0600);
  put16(w, 0x12A4, 0x0300);
  put16(w, 0x12A6, 0x0010);
  put16(w, 0x12A8, 0x0020);
  put16(w, 0x12D8, 0x0180);
  put16(w, 0x0660, 0x8000);
  put16(w, 0x16BA, 0x0005);
  put16(w, 0x1B98, 0x0100);
  put16(w, 0x1B9C, 0x0050);
  put16(w, 0x0048, 0x2000);  // the VRAM queue of the sprite updates
  // Team 2's players for the switch, the pad's record steering $1400;
  // team 1's players animate, so the push leaves them alone.
  for (uint16_t page = 0x1000; page <= 0x1A00; page += 0x100) {
    control_cart::Player p;
    p.x = (uint16_t)(8 + 16 * ((page >> 8) & 0x0F));
    p.y = (uint16_t)(150 + 5 * ((page >> 8) & 0x0F));
    p.ranking = (uint16_t)(0x0100 + (page >> 8));
    p.sprite = (uint16_t)(0x3000 | page >> 8);
    p.flags = page == 0x1400 ? 0x0080 : 0x0000;
    control_cart::put_player(w, page, p);
  }
  for (uint16_t page = 0x0500; page <= 0x0F00; page += 0x100) put16(w, page + 0x1Eu, 0x0001);
  put16(w, 0x1AD0 + 0x12, 0x0000);
  put16(w, 0x00E8, 0x0000);
  put16(w, 0x00D0, 0x0000);
  put16(w, 0x0EA4, 0x0000);
}

struct FrameRun {
  frame_compare::Run run;
  std::vector<uint16_t> height;  // the ball's height integer after each frame
  std::vector<uint16_t> vz;      // its vertical velocity's integer word
};

FrameRun run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  FrameRun out;
  frame_compare::Options opt;
  opt.after_reset = ball_in_play;
  opt.record_sites = native;
  opt.after = [&](int) {
    out.height.push_back(get16(g_cpu.wram, 0x0410));
    out.vz.push_back(get16(g_cpu.wram, 0x0436));
  };
  out.run = frame_compare::run(rom, native, kFrames, opt);
  return out;
}

TEST(BallRootFrames, NativeAndInterpretedFramesAgree) {
  const FrameRun n = run_frames(true);
  const FrameRun i = run_frames(false);
  frame_compare::expect_healthy(n.run, kFrames);
  frame_compare::expect_healthy(i.run, kFrames);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  // Natively: the root, the page step and the running handler every frame,
  // the start handler once after the reset, the put-down, the hold and the
  // shadow-only path, the net clear and the restore.
  const std::map<uint32_t, int> v = frame_compare::visits(n.run);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x038737), kFrames);
  EXPECT_EQ(at(0x03881D), kFrames);
  EXPECT_EQ(at(0x038798), kFrames);
  EXPECT_EQ(at(0x0387AF), 1);
  EXPECT_EQ(at(0x0387D0), kFrames - 1);
  EXPECT_EQ(at(0x0387C8), 1);
  EXPECT_EQ(at(0x038800), 2);  // the restart hold, frames 5 and 6
  EXPECT_EQ(at(0x03880B), 3);  // the shadow: both holds and the ball page's frame
  EXPECT_EQ(at(0x03880F), kFrames - 4);
  EXPECT_EQ(at(0x0386F4), 1);
  EXPECT_EQ(at(0x0386A5), 1);
  EXPECT_EQ(at(0x0386A1), 1);
  EXPECT_EQ(at(0x038A65), 1);
  EXPECT_EQ(at(0x038648), 2);
  EXPECT_EQ(at(0x038382), 2);
  EXPECT_EQ(at(0x0385F0), 2);
  // The height step every frame the state handler runs, and the contact
  // damping at the bounce.
  EXPECT_GT(at(0x03882A), 0);
  EXPECT_GT(at(0x038941), 0);
  // The ball came down, bounced (its vertical velocity turned upward) and
  // fell again.
  bool bounced = false;
  for (size_t k = 1; k < n.vz.size(); k++)
    if ((int16_t)n.vz[k - 1] >= 0 && (int16_t)n.vz[k] < 0) bounced = true;
  EXPECT_TRUE(bounced);
  EXPECT_EQ(n.height, i.height);
  EXPECT_EQ(get16(n.run.wram, 0x1BC4), 0xA000);
  EXPECT_EQ(get16(n.run.wram, 0x16BA), 0);
  EXPECT_EQ(get16(n.run.wram, 0x045C), 0x0600);  // the holder, recorded in frame 5
  // The pad went to $1100 and then, from $1400 again, to $1200.
  EXPECT_EQ(get16(n.run.wram, 0x1AD0 + 0x2C), 0x1200);
  EXPECT_EQ(get16(n.run.wram, 0x126E) & 0x0080, 0x0080);
  frame_compare::expect_same(n.run, i.run);
}

}  // namespace
