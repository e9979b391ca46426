// The sprite animation routine over frames: a synthetic cartridge's
// vertical blank sends the VRAM queue ($80:8D5E), and its frame logic clears
// the upload count and, from a helper in bank $84, starts four objects on
// the first frame (a time-list animation, a kind-8 object from its record
// by kind, a constant-time one and a kind-9 pose) and steps them after it
// ($84:E5D1, $84:E641, $84:E683, and the re-queue $84:E6C2 of a deferred
// pose); a fifth object runs through the long-call entries $84:E890 and
// $84:E894. With a budget of three frames some uploads wait. The runs with
// the package native and all interpreted must leave the same work RAM, VRAM
// and colour memory and write the same registers in the same order.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 12;
constexpr uint16_t kFrameWord = 0x1E80;

// LDA #v (16-bit).
std::vector<uint8_t> lda(uint16_t v) { return {0xA9, (uint8_t)v, (uint8_t)(v >> 8)}; }
std::vector<uint8_t> ldy(uint16_t v) { return {0xA0, (uint8_t)v, (uint8_t)(v >> 8)}; }
std::vector<uint8_t> page(uint16_t d) {
  std::vector<uint8_t> b = lda(d);
  b.push_back(0x5B);  // TCD
  return b;
}
std::vector<uint8_t> jsr(uint16_t at) { return {0x20, (uint8_t)at, (uint8_t)(at >> 8)}; }

std::vector<uint8_t> helper() {
  std::vector<uint8_t> starts, steps, h;
  append(starts, page(0x0600));
  append(starts, lda(0x8000 | anim_cart::kTimeList));
  append(starts, ldy(anim_cart::kRecord));
  append(starts, jsr(0xE600));
  append(starts, page(0x0700));
  append(starts, lda(anim_cart::kRecord));
  append(starts, ldy(0x1234));
  append(starts, jsr(0xE60C));
  append(starts, page(0x0800));
  append(starts, lda(0x0002));
  append(starts, ldy(anim_cart::kRecord));
  append(starts, jsr(0xE65A));
  append(starts, page(0x0900));
  append(starts, lda(anim_cart::kPoseRecord));
  append(starts, ldy(0x1234));
  append(starts, jsr(0xE6AC));
  append(steps, page(0x0600));
  append(steps, jsr(0xE5D1));
  append(steps, page(0x0700));
  append(steps, jsr(0xE641));
  append(steps, page(0x0800));
  append(steps, jsr(0xE683));
  append(steps, page(0x0900));
  append(steps, {0xA5, 0x20, 0xF0, 0x05, 0x64, 0x20});  // LDA $20; BEQ +5; STZ $20
  append(steps, jsr(0xE6C2));
  // LDA $1E80; CMP #$0001; BNE steps; starts; BRA done; steps; done: D := 0; RTL
  append(h, {0xAD, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8), 0xC9, 0x01, 0x00, 0xD0,
             (uint8_t)(starts.size() + 2)});
  append(h, starts);
  append(h, {0x80, (uint8_t)steps.size()});
  append(h, steps);
  append(h, page(0x0000));
  h.push_back(0x6B);
  return h;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SPRITE ANIMATION");
  frame_compare::put_readings(cart);
  const anim_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  anim_cart::put(put);
  anim_cart::put_own(put);
  const std::vector<uint8_t> h = helper();
  cart.put(0x84F000, h.data(), h.size());
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: the queue's transfers
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8),  // INC $1E80
      0x9C, 0xE0, 0x11,                                      // STZ $11E0: the frame's budget
  };
  append_jsl(step, 0x84F000);
  // The fifth object through the long-call entries: a start on the first
  // frame, the plain timed step after it.
  append(step, page(0x0A00));
  append(step, {0xAD, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8), 0xC9, 0x01, 0x00, 0xD0, 0x0C});
  append(step, lda(0x8000 | anim_cart::kTimeLoop));
  append(step, ldy(anim_cart::kRecord));
  append_jsl(step, 0x84E890);
  append(step, {0x80, 0x04});
  append_jsl(step, 0x84E894);
  append(step, page(0x0000));
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: five object pages of different kinds, slots and teams,
// a budget of three frames, the queue empty.
void objects() {
  uint8_t *w = g_cpu.wram;
  const struct {
    uint16_t d, kind, facing, tile;
    uint8_t team;
  } pages[] = {
      {0x0600, 2, 1, 0x0010, 0x04}, {0x0700, 8, 4, 0x0030, 0x06}, {0x0800, 1, 2, 0x0050, 0x08},
      {0x0900, 9, 3, 0x0070, 0x0A}, {0x0A00, 3, 6, 0x0090, 0x12},
  };
  for (const auto &p : pages) {
    uint8_t *g = w + p.d;
    put16(g, 0x02, p.tile);
    put16(g, 0x04, 0x3200);
    put16(g, 0x2E, p.facing);
    put16(g, 0x30, p.kind);
    g[0x56] = 1;
    g[0x57] = p.team;
  }
  put16(w, 0x11E2, 3);
  put16(w, 0x0048, 0x3200);
  put16(w, kFrameWord, 0);
}

TEST(SpriteAnimationFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = objects;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the four starts once, the steps on every later frame, the
  // long-call entries, the rows, a kind-8 block, a declined upload.
  EXPECT_EQ(at(0x04E600), 2);  // the helper's start and the long entry's
  EXPECT_EQ(at(0x04E60C), 1);
  EXPECT_EQ(at(0x04E65A), 1);
  EXPECT_EQ(at(0x04E6AC), 1);
  EXPECT_EQ(at(0x04E5D1), kFrames - 1);
  EXPECT_EQ(at(0x04E683), kFrames - 1);
  EXPECT_EQ(at(0x04E890), 1);
  EXPECT_EQ(at(0x04E894), kFrames - 1);
  EXPECT_GE(at(0x04E6DA), kFrames);
  EXPECT_GE(at(0x04E842), 1);
  EXPECT_GE(at(0x04E6BE), 1);
  EXPECT_GE(at(0x04E6C2), 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
