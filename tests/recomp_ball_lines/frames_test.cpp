// The ball-line check over frames: a synthetic cartridge's reset mirrors
// the line word into both teams ($A4:A4F7 with D on each team page), sets
// the kick-off reference y ($A4:A3CA) and both teams' offside lines
// ($A4:A428); each frame's logic counts the mode's frame counter, moves the
// ball, hands the ball to a player of either team by the counter, raises
// the dispatch word $00C2 on some frames and runs the check $A4:A2C0 with
// D = 0, then the one-team search $A4:A424 with 8-bit registers for team 1
// and, every eighth frame, both teams' searches again. The frames run with
// the package native and again all interpreted: work RAM, VRAM, colour
// memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_ball_lines/ball_lines_cart.h"
#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

using namespace ball_lines_cart;

constexpr int kFrames = 40;
constexpr uint16_t kFirst1 = 0x1100, kFirst2 = 0x0600;

void lda(std::vector<uint8_t> &c, uint16_t v) { append(c, {0xA9, (uint8_t)v, (uint8_t)(v >> 8)}); }
void sta(std::vector<uint8_t> &c, uint16_t a) { append(c, {0x8D, (uint8_t)a, (uint8_t)(a >> 8)}); }
void with_d(std::vector<uint8_t> &c, uint16_t d, uint32_t target) {
  append(c, {0x0B, 0xF4, (uint8_t)d, (uint8_t)(d >> 8), 0x2B});  // PHD; PEA d; PLD
  append_jsl(c, target);
  append(c, {0xC2, 0x30, 0x2B});  // REP #$30; PLD
}

void world(uint8_t *w) {
  pitch(w);
  team(w, kTeam1, false, false, kFirst1);
  team(w, kTeam2, true, false, kFirst2);
  const uint16_t xs1[11] = {0x0080, 0x0300, 0x0240, 0x0400, 0x0240, 0x0600, 0x0700, 0x0520, 0x0380, 0x0900, 0x0200};
  const uint16_t xs2[11] = {0x0980, 0x0700, 0x0780, 0x0600, 0x0800, 0x0300, 0x0780, 0x0650, 0x0500, 0x0200, 0x0900};
  players(w, kFirst1, 0x06FF, xs1);
  players(w, kFirst2, 0x07EF, xs2);
  put16(w, 0x1300 + 0x9A, kTeam1);
  put16(w, 0x1300 + 0x6E, 0x0000);
  put16(w, 0x0800 + 0x9A, kTeam2);
  put16(w, 0x0800 + 0x6E, 0x0001);
  put16(w, 0x11FE, kHalf);
  put16(w, 0x042A, 0x0280);
  put16(w, 0x042C, 0x0180);
  put16(w, 0x0078, 0x1234);
  w[kTeam1 + 0x76] = 0;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL LINES FRAMES");
  frame_compare::put_readings(cart);
  put_tables(cart, [](uint32_t a) { return frame_compare::covered(a); });
  std::vector<uint8_t> setup;
  lda(setup, kHalf);
  with_d(setup, kTeam1, 0xA4A4F7);
  lda(setup, kHalf);
  with_d(setup, kTeam2, 0xA4A4F7);
  append_jsl(setup, 0xA4A3CA);
  append(setup, {0xC2, 0x30});
  append_jsl(setup, 0xA4A428);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0xA4,  // JSL $A4:F000 frame logic
                                   });
  std::vector<uint8_t> step = {0xE6, 0x76};  // INC $76: the mode's frame counter
  // The ball: x += $47 within $0800, y += $31 within $0100-$04FF.
  append(step, {0xAD, 0x2A, 0x04, 0x18, 0x69, 0x47, 0x00, 0x29, 0xFF, 0x07, 0x8D, 0x2A, 0x04});
  append(step, {0xAD, 0x2C, 0x04, 0x18, 0x69, 0x31, 0x00, 0x29, 0xFF, 0x03, 0x18, 0x69, 0x00, 0x01, 0x8D, 0x2C, 0x04});
  // The ball's player by bits 4-5 of the counter: team 1's, team 2's, none
  // with a phase pending, none.
  append(step, {0xA5, 0x76, 0x29, 0x30, 0x00});  // LDA $76; AND #$0030
  append(step, {0xD0, 0x08});                    // BNE +8
  lda(step, 0x1300);
  sta(step, 0x00A6);
  append(step, {0x80, 0x20});  // BRA done
  append(step, {0xC9, 0x10, 0x00, 0xD0, 0x08});  // CMP #$0010; BNE +8
  lda(step, 0x0800);
  sta(step, 0x00A6);
  append(step, {0x80, 0x13});  // BRA done
  append(step, {0x9C, 0xA6, 0x00});  // STZ $00A6
  append(step, {0xC9, 0x20, 0x00, 0xD0, 0x05});  // CMP #$0020; BNE +5
  lda(step, 0x0D00);
  append(step, {0x80, 0x03});  // BRA store
  lda(step, 0x0000);
  sta(step, 0x00A4);  // done here for every path but the first two
  // $00C2 = 1 (the table's line reset) on counter values 11 modulo 16, 2 (a
  // ROM target) on 13, else 0.
  append(step, {0xA5, 0x76, 0x29, 0x0F, 0x00, 0xA2, 0x00, 0x00});  // LDA $76; AND #$000F; LDX #0
  append(step, {0xC9, 0x0B, 0x00, 0xD0, 0x03, 0xA2, 0x01, 0x00});  // CMP #11; BNE +3; LDX #1
  append(step, {0xC9, 0x0D, 0x00, 0xD0, 0x03, 0xA2, 0x02, 0x00});  // CMP #13; BNE +3; LDX #2
  append(step, {0x8E, 0xC2, 0x00});                                // STX $00C2
  append(step, {0x0B});  // PHD
  append_jsl(step, 0xA4A2C0);
  append(step, {0xC2, 0x30, 0x2B});                    // REP #$30; PLD
  append(step, {0x0B, 0xF4, 0x00, 0x0D, 0x2B, 0xE2, 0x30});  // PHD; PEA $0D00; PLD; SEP #$30
  append_jsl(step, 0xA4A424);
  append(step, {0xC2, 0x30, 0x2B});                    // REP #$30; PLD
  append(step, {0xA5, 0x76, 0x29, 0x07, 0x00, 0xD0, 0x04});  // LDA $76; AND #7; BNE +4
  append_jsl(step, 0xA4A428);
  step.push_back(0x6B);  // RTL
  cart.put(0xA4F000, step.data(), step.size());
  return cart.build();
}

TEST(BallLinesFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Options opt = {.wram = world};
  const frame_compare::Run n = run_frames(rom, true, kFrames, opt);
  const frame_compare::Run i = run_frames(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24A2C0), kFrames);
  EXPECT_EQ(at(0x24A424), kFrames);
  EXPECT_EQ(at(0x24A428), 1 + kFrames / 8);
  EXPECT_GT(at(0x24A3D6), kFrames / 2);  // team 2's frames and the kick-off
  EXPECT_GT(at(0x24A442), kFrames);      // the gate, the one-team and both-team searches
  EXPECT_GT(at(0x24A38D), 0);            // the table's entry 1
  EXPECT_GT(at(0x24A336), 0);            // team 2's player trails on the far side
  EXPECT_GT(at(0x24A34D), 0);            // frames without a player
  frame_compare::expect_same(n, i);
}

// ---- The match resume round trip ------------------------------------------------------------

constexpr int kResumeFrames = 24;

// The match before the pause: the camera, the ball and the streamer words.
void resume_world(uint8_t *w) {
  world(w);
  put16(w, 0x13C0, 0x0420);
  put16(w, 0x13D0, 0x0188);
  put16(w, 0x0408, 0x0456);
  put16(w, 0x040C, 0x0234);
  put16(w, 0x0410, 0x0012);
  put16(w, 0x041C, 0x5503);
  put16(w, 0x1FF9E, 0xFFF0);
  put16(w, 0x1FFA0, 0x0008);
  put16(w, 0x0070, 0x0008);
  // The scene the streamer fills from: the VRAM transfer queue, the
  // resource slots, base layout 6 and the page-row strides.
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  for (uint16_t slot : {0x11A0, 0x11B0, 0x11C0, 0x11D0}) put16(w, slot, 0);
  put16(w, 0x0086, 0x0006);
  put16(w, 0x1E4C, 0x0001);
  put16(w, 0x1E5C, 0x0002);
  put16(w, 0x1FFCC, 0x0080);
  put16(w, 0x1FFCA, 0x0040);
}

// Frames 1-2 play (the ball moves), frame 3 saves the match (the pause
// menu's second choice) and enters the replay, frames 4-5 are the replay
// (camera, ball and streamer words elsewhere), and from frame 6 the resume
// machine runs once per frame, as its mode's handler does, until it has
// requested game mode $1D.
std::vector<uint8_t> build_resume_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("RESUME FRAMES");
  frame_compare::put_readings(cart);
  put_tables(cart, [](uint32_t a) { return frame_compare::covered(a); });
  scene_load_cart::put([&](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  if (!frame_compare::covered(0x8B85E3)) cart.put(0x8B85E3, {0x6B});
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0xA4,  // JSL $A4:F000 frame logic
                                   });
  std::vector<uint8_t> step = {0xEE, 0x00, 0x1F};  // INC $1F00: the frame number
  append(step, {0xAD, 0x00, 0x1F, 0xC9, 0x03, 0x00, 0xB0, 0x07});  // LDA $1F00; CMP #3; BCS +7
  append(step, {0xEE, 0x08, 0x04, 0xEE, 0x0C, 0x04, 0x6B});        // INC $0408; INC $040C; RTL
  append(step, {0xD0, 0x0E});                                      // BNE +14: past the save
  append_jsl(step, 0xA4A60F);
  lda(step, 0x0014);
  sta(step, 0x0070);
  append(step, {0x9C, 0x72, 0x00, 0x6B});                          // STZ $0072; RTL
  append(step, {0xC9, 0x06, 0x00, 0xB0, 0x11});                    // CMP #6; BCS +17: the resume
  lda(step, 0x0999);
  sta(step, 0x13C0);
  sta(step, 0x0408);
  sta(step, 0x041C);
  append(step, {0x8F, 0x9E, 0xFF, 0x7F, 0x6B});                    // STA $7F:FF9E; RTL
  append(step, {0xAD, 0x70, 0x00, 0xC9, 0x1D, 0x00, 0xF0, 0x04});  // LDA $0070; CMP #$1D; BEQ +4
  append_jsl(step, 0xA4A52B);
  step.push_back(0x6B);  // RTL
  cart.put(0xA4F000, step.data(), step.size());
  return cart.build();
}

TEST(BallLinesFrames, ResumeRoundTripAgrees) {
  const std::vector<uint8_t> rom = build_resume_cart();
  frame_compare::Options opt;
  opt.wram = resume_world;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kResumeFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24A60F), 1);
  EXPECT_EQ(at(0x24A547), 1);
  EXPECT_GE(at(0x24A561), 1);
  EXPECT_EQ(at(0x24A583), 1);
  EXPECT_EQ(at(0x24A5CA), 1);
  EXPECT_EQ(at(0x24A5DA), 5);
  EXPECT_EQ(at(0x24A5DF), 4);  // the panel and object updates of the count
  EXPECT_EQ(get16(n.wram, 0x0070), 0x001D);
  // The saved ball words, put back over the replay's.
  EXPECT_EQ(get16(n.wram, 0x0408), 0x0458);
  EXPECT_EQ(get16(n.wram, 0x041C), 0x5503);
  EXPECT_EQ(get16(n.wram, 0x1FF98), 0x0420);
  frame_compare::expect_same(n, i);
}

}  // namespace
