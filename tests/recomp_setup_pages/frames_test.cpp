// The player pages, their attached sprite records and the player-change
// steps end to end: a synthetic cartridge's vertical-blank routine runs,
// each frame, a step that takes a moved line-up entry per team, a team-1
// control word, two players' looks bytes and a condition from its tables,
// and then calls the player pages, the attached records, the player-change
// set-up, its flags and its objects. A few frames run through the frame
// bridge with the package native and again all interpreted; work RAM,
// VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_setup_pages/pages_scene.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/frame_compare.h"

namespace {

using namespace pages_scene;

constexpr int kFrames = 6;
// Per frame (1-6; entry 0 unused). The moved entries: low byte team 1's
// slot 6, high byte team 2's slot 3 (bit 5 flags the slot).
const uint16_t kMove[kFrames + 1] = {0, 0x0306, 0x0C0E, 0x2326, 0x1113, 0x0D0F, 0x0306};
const uint16_t kControl1[kFrames + 1] = {0, 0x8000, 0x0000, 0xC001, 0x7FFF, 0x8000, 0x0000};
// Squad byte 6 (skin tone and hair style) of team 1's roster 2 (low byte)
// and team 2's roster 5 (high byte).
const uint16_t kLooks[kFrames + 1] = {0, 0x0000, 0x1F3A, 0x2502, 0x0010, 0xF1FF, 0x2233};
// The condition of team 1's roster 4.
const uint16_t kCondition[kFrames + 1] = {0, 0x0000, 0x0001, 0x0005, 0x0042, 0x0000, 0x0007};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PAGE FRAMES");
  frame_compare::put_readings(cart);
  const squad_callees::PutBytes put = [&cart](uint32_t at, std::initializer_list<uint8_t> b) { cart.put(at, b); };
  // The attached-record tables, all free work RAM from $3000 on.
  squad_callees::put_record_tables(put, 32, 0x3000);
  frame_compare::put_words(cart, 0x81F200, kMove, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kControl1, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kLooks, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kCondition, kFrames + 1);
  // Routines of packages that land alongside this one, where the program
  // has no reading of them: the squad-record routines and the object
  // placement shim ($84:F80F).
  squad_callees::put_stand_ins(put, frame_compare::covered);
  if (!frame_compare::covered(0x84F80F)) cart.put(0x84F80F, {0x6B});
  // State 0 of the change objects: the placement, and the walking
  // animation's data.
  if (!frame_compare::covered(0x83F222)) cart.put(0x83F222, {0x6B});
  const anim_cart::PutFn anim_put = [&cart](uint32_t at, const std::vector<uint8_t> &b) {
    cart.put(at, b.data(), b.size());
  };
  anim_cart::put(anim_put);
  for (uint16_t r : {0xE34A, 0xCF9F}) anim_cart::put_record(anim_put, r);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the set-up step
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,              // INC $1F00: the frame
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x0A, 0xAA,                    // ASL A; TAX
      0xBD, 0x40, 0xF2, 0x8D, 0xA4, 0x0D,  // team 1's control word
      0xE2, 0x20,                    // SEP #$20
      0xBD, 0x00, 0xF2,              // LDA $F200,X: the moved entries
      0x8F, 0x96, 0x3F, 0x7E,        // STA $7E:3F96: team 1's slot 6
      0xBD, 0x01, 0xF2,              // LDA $F201,X
      0x8F, 0xA7, 0x3F, 0x7E,        // STA $7E:3FA7: team 2's slot 3
      0xBD, 0x80, 0xF2,              // LDA $F280,X: the looks bytes
      0x8F, 0x1A, 0x3E, 0x7E,        // STA $7E:3E1A: team 1's roster 2, byte 6
      0xBD, 0x81, 0xF2,              // LDA $F281,X
      0x8F, 0x00, 0x3F, 0x7E,        // STA $7E:3F00: team 2's roster 5, byte 6
      0xBD, 0xC0, 0xF2,              // LDA $F2C0,X: the condition
      0x8F, 0x30, 0x3E, 0x7E,        // STA $7E:3E30: team 1's roster 4, byte 8
      0xC2, 0x20,                    // REP #$20
      0x9C, 0x6C, 0x1E,              // STZ $1E6C: both teams' changes looked for
      0x9C, 0x6E, 0x1E,              // STZ $1E6E
  };
  for (uint32_t t : {0x83C94Fu, 0x83CAB1u, 0x83C71Du, 0x83C7CBu, 0x83C870u}) {
    const std::vector<uint8_t> call = {0x22, (uint8_t)t, (uint8_t)(t >> 8), (uint8_t)(t >> 16)};
    step.insert(step.end(), call.begin(), call.end());
  }
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// A work RAM that is not all zeros, with the squads, line-ups and team
// words of the scene, the frame counter at 0.
void start_wram(uint8_t *w) {
  frame_compare::patterned_wram(w);
  pages(w);
  put16(w, 0x0EA4, 0x8000);
  put16(w, 0x1F00, 0);
  put16(w, 0x003C, 0);  // the frame bridge's busy word
  put16(w, 0x00E8, 0);  // the match type: changes are looked for
}

TEST(PageSetupFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  std::map<uint32_t, int> visited = frame_compare::visits(n);
  // The package ran natively: both entries and their team passes, a
  // slot without a record, a record out of the tables' entries, the
  // condition step, the change set-up and team 1's object.
  for (uint32_t site : {0x03C94Fu, 0x03C9C5u, 0x03CA49u, 0x03CA8Fu, 0x03CAB1u, 0x03CAD7u, 0x03CB2Au, 0x03C71Du,
                        0x03C7CBu, 0x03C870u, 0x03C883u})
    EXPECT_GT(visited[site], 0) << std::hex << site;
  frame_compare::Options plain;
  plain.wram = start_wram;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, plain);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  auto w16 = [&](uint32_t at) { return get16(n.wram, at); };
  EXPECT_EQ(w16(0x1F00), kFrames);
  // The last frame: team 1's slot 6 holds roster 6 again, team 2's slot 3
  // roster 3; team 1's control word has bit 15 clear, team 2's set.
  EXPECT_EQ(w16(0x0B68), 6);
  EXPECT_EQ(w16(0x0502), 0x0800);
  EXPECT_EQ(w16(0x1002), 0x0A08);
  EXPECT_EQ(w16(0x159A), 0x0E00);
  EXPECT_EQ(w16(0x1588), 0x0D00);
  frame_compare::expect_same(n, i);
}

}  // namespace
