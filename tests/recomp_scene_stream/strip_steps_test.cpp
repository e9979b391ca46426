// The strip steps, their diagonal follow-ups and the replay streamer step on
// the machine fixture: which strips are streamed (both layers, the tile words
// where the world map puts them), how the accumulators move, and what the
// follow-ups and the replay commit.
#include <gtest/gtest.h>

#include "recomp/scene/scene_stream.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_scene_stream/stream_cart.h"
#include "tests/recomp_scene_stream/stream_model.h"

namespace {

using stream_cart::ws;
using stream_cart::ws_get;

class StripStepTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    stream_cart::put_tables([this](uint32_t a, uint16_t v) { rom_word(a, v); });
    stream_cart::layout(wram.data());
    stream_cart::layers(wram.data());
  }
  // Scroll (x, y) as the previous frame also left it, accumulators 0, the
  // vertical reference step r, the follow switch at $7F:00F0, the frame's
  // step words and re-basing offsets cleared, the queue empty.
  void scene(uint16_t x, uint16_t y, uint16_t r = 2, uint16_t follow = 0) {
    uint8_t *w = wram.data();
    ws(w, 0xFF98, x);
    ws(w, 0xFF9A, y);
    ws(w, 0xFFBE, x);
    ws(w, 0xFFC0, y);
    ws(w, 0xFF9E, 0);
    ws(w, 0xFFA0, 0);
    ws(w, 0xFFB2, r);
    ws(w, 0x00F0, follow);
    ws(w, 0xFFDC, 0);
    ws(w, 0xFFDE, 0);
    set16(0x00A0, 0);
    set16(0x00A2, 0);
    set16(0x13C0, x);
    set16(0x13D0, y);
    stream_cart::empty_queue(w);
  }
  uint32_t call(RecompFn fn, uint8_t db = 0x7F) {
    native(0, 0);
    cpu->db = db;
    return db == 0x7F ? call_near(fn) : call_long(fn);
  }
  uint16_t get(uint16_t ws_off) const { return ws_get(wram.data(), ws_off); }
  std::vector<stream_model::Entry> queue() const { return stream_model::entries(wram.data()); }
  // The words of the queue replayed against the strips of both layers at
  // (x, y): equal, and 96 words in all.
  void expect_both_layers(uint16_t x, uint16_t y, bool row) {
    std::map<uint16_t, uint16_t> want = stream_model::expected_strip(wram.data(), stream_model::layer(1), 192, x, y, row);
    const auto two = stream_model::expected_strip(wram.data(), stream_model::layer(2), 192, x, y, row);
    want.insert(two.begin(), two.end());
    int words = 0;
    EXPECT_EQ(stream_model::replay(wram.data(), queue(), &words), want);
    EXPECT_EQ(words, 96);
  }
};

// The direct entries stream both layers whatever the previous frame's
// position holds; the accumulator moves back by 8 toward the strip's side,
// and the workspace is left on layer 2.
TEST_F(StripStepTest, DirectEntriesStreamBothLayers) {
  struct Row {
    const char *what;
    RecompFn fn;
    bool row;
    uint16_t dx, dy, acc;  // strip offset; the accumulator afterwards
  };
  const Row rows[] = {
      {"row above", bank_0B_8460_M0X0, true, 0xFFD8, 0xFFE0, 0x0008},
      {"row below", bank_0B_84AE_M0X0, true, 0xFFD8, 0x0120, 0xFFF8},
      {"column left", bank_0B_84FC_M0X0, false, 0xFFE0, 0xFFD8, 0x0008},
      {"column right", bank_0B_8547_M0X0, false, 0x0120, 0xFFD8, 0xFFF8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0x0150, 0x0108);
    ASSERT_EQ(call(r.fn), 0u);
    expect_both_layers((uint16_t)(0x0150 + r.dx), (uint16_t)(0x0108 + r.dy), r.row);
    EXPECT_EQ(get(r.row ? 0xFF9E : 0xFFA0), r.acc);
    EXPECT_EQ(get(r.row ? 0xFFA0 : 0xFF9E), 0);
    EXPECT_EQ(get(0xFF84), 0xA000);
    EXPECT_EQ(get(0xFF86), 0xE000);
    EXPECT_EQ(get(0xFF80), r.dy);
    EXPECT_EQ(get(0xFF82), r.dx);
  }
}

// The tested entries: a column step returns at once when x is the previous
// frame's; a row step then streams nothing and keeps its accumulator but
// still runs its follow-up (here it pushes x and streams the column).
TEST_F(StripStepTest, TestedEntriesSkipAnUnmovedAxis) {
  for (RecompFn fn : {bank_0B_84F4_M0X0, bank_0B_853F_M0X0}) {
    scene(0x0150, 0x0108);
    ws(wram.data(), 0xFFA0, 0x0009);
    snapshot();
    ASSERT_EQ(call(fn), 0u);
    EXPECT_TRUE(changes().empty());
  }
  // Row above with y unmoved: x $290 is right of U($108) = $288, so the
  // follow-up moves x by r = -4 and streams the column left only.
  scene(0x0290, 0x0108, 0xFFFC, 1);
  ws(wram.data(), 0xFF9E, 0xFFF0);
  ASSERT_EQ(call(bank_0B_8458_M0X0), 0u);
  EXPECT_EQ(get(0xFF9E), 0xFFF0);
  EXPECT_EQ(get(0xFF98), 0x028C);
  EXPECT_EQ(get(0xFFDC), 0xFFFC);
  EXPECT_EQ(w16(0x00A0), 0x0004);
  EXPECT_EQ(get(0xFFA0), 0x0004);  // -4, then +8 for the column
  for (const stream_model::Entry &e : queue()) EXPECT_EQ(e.vmain, 0x81);
  expect_both_layers((uint16_t)(0x028C - 32), (uint16_t)(0x0108 - 40), false);
}

// The follow-ups: nothing with bit 0 of $7F:00F0 clear (the direct-page word
// $00F0 does not count); after a row above, nothing while U(y) >= x; after a
// row below, a push as soon as L(y) >= x, even by 0 (which streams no
// column but still commits the 0).
TEST_F(StripStepTest, FollowUpsPushAlongTheSlantedEdge) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t x, y, r, follow;
    bool push, column;
  };
  const Row rows[] = {
      {"below, switch off", bank_0B_840E_M0X0, 0x0048, 0x0108, 2, 0x0000, false, false},
      {"below, only bit 1", bank_0B_840E_M0X0, 0x0048, 0x0108, 2, 0x0002, false, false},
      {"below, L(y) = x", bank_0B_840E_M0X0, 0x0048, 0x0108, 2, 0x0001, true, true},
      {"below, L(y) < x", bank_0B_840E_M0X0, 0x0049, 0x0108, 2, 0x0001, false, false},
      {"below, push by 0", bank_0B_840E_M0X0, 0x0040, 0x0080, 0, 0x0001, true, false},
      {"above, U(y) = x", bank_0B_8433_M0X0, 0x0288, 0x0108, 0xFFFC, 0x0001, false, false},
      {"above, U(y) < x", bank_0B_8433_M0X0, 0x0289, 0x0108, 0xFFFC, 0x0001, true, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(r.x, r.y, r.r, r.follow);
    set16(0x00F0, 0x0001);  // the direct-page word is not the one tested
    ws(wram.data(), 0xFFDC, 0x5555);
    snapshot();
    ASSERT_EQ(call(r.fn), 0u);
    if (!r.push) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    EXPECT_EQ(get(0xFF98), (uint16_t)(r.x + r.r));
    EXPECT_EQ(get(0xFFDC), r.r);
    EXPECT_EQ(w16(0x00A0), (uint16_t)(0 - r.r));
    EXPECT_EQ(queue().empty(), !r.column);
  }
}

// A follow-up's push, then the frame's horizontal step: the step words hold
// only the later step, the position and the accumulator both moves.
TEST_F(StripStepTest, LaterHorizontalStepOverridesTheFollowUpsStepWords) {
  scene(0x0048, 0x0108, 2, 1);
  ASSERT_EQ(call(bank_0B_840E_M0X0), 0u);  // +2, then the column right (-8)
  native(0, 0);
  cpu->db = 0x7F;
  cpu->a = 3;
  ASSERT_EQ(call_near(bank_0B_8339_M0X0), 0u);
  EXPECT_EQ(get(0xFF98), 0x004D);
  EXPECT_EQ(get(0xFFDC), 0x0003);
  EXPECT_EQ(w16(0x00A0), 0xFFFD);
  EXPECT_EQ(get(0xFFA0), 0xFFFD);  // 2 - 8 + 3
}

// The replay streamer step: the whole difference from background 2's scroll
// committed per axis, a row and a column where it moved (vertical first).
TEST_F(StripStepTest, ReplayCommitsTheWholeDifference) {
  // Unmoved: no commit, no strip; the step words keep what they held.
  scene(0x0150, 0x0108);
  ws(wram.data(), 0xFFDC, 0x1234);
  ws(wram.data(), 0xFFDE, 0x5678);
  set16(0x00A0, 0x7777);
  set16(0x00A2, 0x7777);
  ASSERT_EQ(call(CODE_8B858A_M0X0, 0x81), 0u);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(w16(0x00A0), 0);
  EXPECT_EQ(w16(0x00A2), 0);
  EXPECT_EQ(get(0xFFDC), 0x1234);
  EXPECT_EQ(get(0xFFDE), 0x5678);
  EXPECT_TRUE(queue().empty());

  // Up by one: the accumulator -1, then +8 for the row above.
  scene(0x0150, 0x0108);
  set16(0x13D0, 0x0109);
  ASSERT_EQ(call(CODE_8B858A_M0X0, 0x81), 0u);
  EXPECT_EQ(get(0xFF9E), 0x0007);
  EXPECT_EQ(get(0xFFDE), 0xFFFF);
  EXPECT_EQ(w16(0x00A2), 0x0001);
  EXPECT_EQ(get(0xFFD4), 0xFFFF);
  EXPECT_EQ(get(0xFFD2), 0x0000);
  expect_both_layers((uint16_t)(0x0150 - 40), (uint16_t)(0x0108 - 32), true);

  // Down 3 and left 2: the rows (VMAIN $80) are queued before the columns.
  scene(0x0150, 0x0108);
  set16(0x13D0, 0x0105);
  set16(0x13C0, 0x0152);
  ASSERT_EQ(call(CODE_8B858A_M0X0, 0x81), 0u);
  EXPECT_EQ(get(0xFFD4), 0x0003);
  EXPECT_EQ(get(0xFFD2), 0xFFFE);
  EXPECT_EQ(get(0xFF9E), 0xFFFB);  // 3 - 8
  EXPECT_EQ(get(0xFFA0), 0x0006);  // -2 + 8
  EXPECT_EQ(w16(0x00A2), 0xFFFD);
  EXPECT_EQ(w16(0x00A0), 0x0002);
  const std::vector<stream_model::Entry> es = queue();
  ASSERT_GE(es.size(), 8u);
  size_t k = 0;
  while (k < es.size() && es[k].vmain == 0x80) k++;
  EXPECT_GE(k, 4u);
  for (; k < es.size(); k++) EXPECT_EQ(es[k].vmain, 0x81);
}

}  // namespace
