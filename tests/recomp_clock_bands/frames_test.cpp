// The match clock package over frames: a synthetic cartridge's reset runs
// the match screen's display set-up ($A4:9038) and the band set-up reset
// ($A4:96A1); its vertical-blank routine rebuilds the HDMA channels from the
// mask words (the window table and both scroll-band tables, the band
// tables' halves picked by the band selector), loads them, and runs the
// frame logic: the frame's band half-height, background 2 scroll words,
// layout, panel kind, hidden word and team control words from tables, the
// panel sequence's reset on one frame, then the package's per-frame entries
// in the match loop's order. A few frames run through the frame bridge with
// the package native and again all interpreted: work RAM, VRAM, colour
// memory, the ordered register writes and, line by line, the registers the
// HDMA unit writes from the tables in work RAM must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_clock_bands/bands_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

constexpr int kFrames = 8;
// Per frame (1-8; entry 0 unused): the band half-height, background 2's
// vertical and horizontal scroll, the layout word ($1E4C), the panel kind
// ($15A4), the hidden word and both teams' control words.
const uint16_t kHalfHeight[kFrames + 1] = {0, 0x0000, 0x0010, 0x0010, 0x0020, 0x0018, 0x003F, 0x0024, 0x0008};
const uint16_t kVScroll[kFrames + 1] = {0, 0x0245, 0x005F, 0x002F, 0x0000, 0x01AE, 0x007F, 0x0033, 0x0080};
const uint16_t kHScroll[kFrames + 1] = {0, 0x0123, 0x0130, 0x0141, 0x0152, 0x0163, 0x0174, 0x0185, 0x0196};
const uint16_t kLayout[kFrames + 1] = {0, 0, 0, 0, 0, 1, 0, 1, 3};
const uint16_t kKind[kFrames + 1] = {0, 2, 2, 0, 2, 0, 2, 3, 0};
const uint16_t kHidden[kFrames + 1] = {0, 0, 0, 1, 0, 0, 4, 0, 0};
const uint16_t kControl1[kFrames + 1] = {0, 0x0000, 0x8004, 0x0000, 0x0004, 0x8000, 0x0000, 0x0000, 0x8000};
const uint16_t kControl2[kFrames + 1] = {0, 0x8000, 0x0000, 0x8000, 0x8000, 0x8000, 0x0000, 0x8004, 0x0000};
// The frame on which the panel sequence resets the band tables (with the
// half-height in force) before the frame build.
constexpr uint16_t kPanelResetFrame = 3;

// The package's per-frame entries, called each frame in the match loop's
// order: the camera-band check, the task-queue step, the tile-block path
// step, the gauge step, the clock step, the scroll-band builder and the
// team-sprite step.
const std::vector<uint32_t> kPerFrameEntries = {0xA49AC6, 0xA49A7A, 0xA49B1F, 0xA49456,
                                                0xA49281, 0xA496DA, 0xA490C0};

// HDMA set-up the kernel's rebuild reads: mask entries $0C (window table,
// channel 7), $0E (horizontal band table, channel 6) and $10 (vertical band
// table, channel 5); the band tables are conditional entries on bit 0 of
// the selector $7E:EF50, half A while it is 0.
void put_hdma_slots(CartBuilder &cart) {
  cart.put(0x81816A, {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80});
  cart.put(0x81819E, {0x00, 0x94, 0x10, 0x94, 0x30, 0x94});  // slot lists of $0C, $0E, $10
  // $0C: mode 1 to WH0/WH1 from the window table's first half.
  cart.put(0x819400, {0x01, 0x26, 0x50, 0x94, 0xFF});
  // $0E: mode 2 to BG2HOFS, by the selector: $EF60 or $EF80.
  cart.put(0x819410, {0x02, 0x0F, 0xFF, 0xFF, 0x50, 0xEF, 0x7E, 0x58, 0x94, 0x60, 0x94, 0xFF});
  // $10: mode 2 to BG2VOFS, by the selector: $EFA0 or $EFC0.
  cart.put(0x819430, {0x02, 0x10, 0xFF, 0xFF, 0x50, 0xEF, 0x7E, 0x68, 0x94, 0x70, 0x94, 0xFF});
  // Table records: address, bank, no source list.
  cart.put(0x819450, {0x10, 0xEF, 0x7E, 0xFF, 0xFF});
  cart.put(0x819458, {0x60, 0xEF, 0x7E, 0xFF, 0xFF});
  cart.put(0x819460, {0x80, 0xEF, 0x7E, 0xFF, 0xFF});
  cart.put(0x819468, {0xA0, 0xEF, 0x7E, 0xFF, 0xFF});
  cart.put(0x819470, {0xC0, 0xEF, 0x7E, 0xFF, 0xFF});
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("CLOCK FRAMES");
  frame_compare::put_readings(cart);
  bands_cart::put(cart);
  put_hdma_slots(cart);
  frame_compare::put_words(cart, 0x81F200, kHalfHeight, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kVScroll, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kHScroll, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kLayout, kFrames + 1);
  frame_compare::put_words(cart, 0x81F300, kKind, kFrames + 1);
  frame_compare::put_words(cart, 0x81F340, kHidden, kFrames + 1);
  frame_compare::put_words(cart, 0x81F380, kControl1, kFrames + 1);
  frame_compare::put_words(cart, 0x81F3C0, kControl2, kFrames + 1);
  std::vector<uint8_t> setup;
  append_jsl(setup, 0xA49038);  // the match screen's display set-up
  append_jsl(setup, 0xA496A1);  // the band set-up reset
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x04, 0x8F, 0x80,  // JSL $80:8F04 channels from the masks
                                       0x22, 0xB3, 0x8E, 0x80,  // JSL $80:8EB3 channel registers, HDMAEN
                                       0xC2, 0x30,              // REP #$30
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00,
      0x1F,  // INC $1F00: the frame
      0xAD, 0x00,
      0x1F,        // LDA $1F00
      0x0A, 0xAA,  // ASL A; TAX
      0xBD, 0x00,
      0xF2, 0x8D,
      0xDE, 0x15,  // the band half-height
      0xBD, 0x40,
      0xF2, 0x8D,
      0xD0, 0x13,  // background 2's vertical scroll
      0xBD, 0x80,
      0xF2, 0x8D,
      0xC0, 0x13,  // ... and horizontal scroll
      0xBD, 0xC0,
      0xF2, 0x8D,
      0x4C, 0x1E,  // the layout word
      0xBD, 0x00,
      0xF3, 0x8D,
      0xA4, 0x15,  // the panel kind
      0xBD, 0x40,
      0xF3, 0x8D,
      0xF2, 0x00,  // the hidden word
      0xBD, 0x80,
      0xF3, 0x8D,
      0xA4, 0x0D,  // team 1's control word
      0xBD, 0xC0,
      0xF3, 0x8D,
      0xA4, 0x0E,  // team 2's
      0xAD, 0x00,
      0x1F,  // LDA $1F00
      0xC9, (uint8_t)kPanelResetFrame,
      0x00,        // CMP #frame
      0xD0, 0x04,  // BNE +4
      0x22, 0xC4,
      0x96, 0xA4,  // JSL $A4:96C4 the panel sequence's reset
  };
  for (uint32_t entry : kPerFrameEntries) append_jsl(step, entry);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// Work RAM at the reset: zeros, with no channel slot held back and every
// channel loaded from its descriptor.
void start_wram(uint8_t *w) {
  put16(w, 0x1EF6, 0);
  put16(w, 0x006A, 0);
}

struct FrameRun {
  frame_compare::Run run;
  std::vector<hdma_lines::LineWrite> lines;
};

FrameRun run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  FrameRun out;
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = native;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &out.lines); };
  out.run = frame_compare::run(rom, native, kFrames, opt);
  return out;
}

// The values register `reg` takes in `frame`, by line (a mode-2 pair as
// one word).
std::vector<std::pair<int, uint16_t>> words_of(const FrameRun &r, int frame, uint8_t reg) {
  std::vector<std::pair<int, uint16_t>> out;
  for (size_t k = 0; k + 1 < r.lines.size(); k++) {
    const hdma_lines::LineWrite &a = r.lines[k], &b = r.lines[k + 1];
    if (a.frame != frame || a.reg != reg) continue;
    out.push_back({a.line, (uint16_t)(a.value | b.value << 8)});
    k++;
  }
  return out;
}

TEST(ClockFrames, NativeAndInterpretedFramesAgree) {
  const FrameRun n = run_frames(true);
  const FrameRun i = run_frames(false);
  frame_compare::expect_healthy(n.run, kFrames);
  frame_compare::expect_healthy(i.run, kFrames);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  // The package ran natively: both layouts, every vertical shape, both
  // resets, the display set-up, placing and parking.
  for (uint32_t site : {0x2496DAu, 0x2496A1u, 0x2496C4u, 0x249038u, 0x2490ACu, 0x2490C0u, 0x249096u, 0x2490F5u,
                        0x2496FCu, 0x2498C8u, 0x249976u, 0x24976Du, 0x2497D8u, 0x24982Fu, 0x249713u})
    EXPECT_GT(frame_compare::count_sites(n.run.sites, {site}), 0) << std::hex << site;
  // The other per-frame entries ran natively in every frame.
  for (uint32_t site : {0x249AC6u, 0x249A7Au, 0x249B1Fu, 0x249456u, 0x249281u})
    EXPECT_EQ(frame_compare::count_sites(n.run.sites, {site}), kFrames) << std::hex << site;
  // The walk after frame k shows the tables built in frame k - 1: the
  // vertical-blank routine picks the half completed last before the frame
  // logic builds the other. Frame 8 (s = 8, h = 1: p = $7E lies below the
  // band) built half B and left the selector at 1; frame 7's fixed layout
  // (s = $24, a panel kind: $60 - $24 lines of $FFFF, then the band
  // clamped to $47 lines) is on show after frame 8.
  EXPECT_EQ(n.run.wram[0xEF50], 1);
  const std::vector<uint8_t> v8 = {0x20, 0xFF, 0xFF, 0x38, 0x01, 0x00, 0x0F, 0xB0, 0x00, 0x37,
                                   0x01, 0x00, 0x01, 0x81, 0x01, 0x01, 0xFF, 0xFF, 0x00};
  EXPECT_TRUE(std::equal(v8.begin(), v8.end(), n.run.wram.begin() + 0xEFC0));
  const auto v7 = words_of(n, 8, 0x10);
  const std::vector<std::pair<int, uint16_t>> v7_want = {
      {1, 0xFFFF}, {1 + 0x60 - 0x24, 0x00B0}, {1 + 0x3C + 0x47, 0xFFFF}};
  EXPECT_EQ(v7, v7_want);
  // The panel sequence's reset in frame 3 rebuilds half B, the half the
  // channels read from this vertical blank, with frame 3's words (s = $10,
  // horizontal scroll $0141): 0 on the top strip and the band, $0141 on the
  // pitch.
  const auto h2 = words_of(n, 3, 0x0F);
  const std::vector<std::pair<int, uint16_t>> h2_want = {
      {1, 0x0000}, {33, 0x0141}, {33 + 0x30, 0x0000}, {33 + 0x50, 0x0141}, {33 + 0x7F, 0x0000}};
  EXPECT_EQ(h2, h2_want);
  // The team sprites of frame 8 (team 1 in the second slot, team 2 in the
  // first) and the window table's halves.
  EXPECT_EQ(get16(n.run.wram, 0x0382), bands_cart::kSlot2);
  EXPECT_EQ(get16(n.run.wram, 0x037A), bands_cart::kSlot1);
  EXPECT_EQ(n.run.wram[0xEF10], bands_cart::window_template()[0]);
  EXPECT_EQ(n.run.wram[0xEF30 + 3], bands_cart::window_template()[3]);
  frame_compare::expect_same(n.run, i.run);
  // The HDMA-driven registers, line by line.
  hdma_lines::expect_same(n.lines, i.lines);
}

}  // namespace
