// Element drawing: the frame's tiles in the buffer, its four queue entries
// with their data words, degenerate widths and heights, and element 0.
#include "tests/recomp_text/text_fixture.h"

namespace {

class ElementsTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // Elements 1-3: corner, w, h.
    rom_put(0x87AC84, {0x00, 0xE0, 0x02, 0x00, 0x42, 0xE0, 0x05, 0x03, 0x10, 0xE1, 0x01, 0x40});
  }
  void element(uint16_t n) {
    native(0, 0);
    cpu->d = 0x1234;
    cpu->db = 0x81;
    cpu->a = n;
    ASSERT_EQ(call_long(CODE_8591D5_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0x1234);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
  // The data words of queue entry n.
  std::vector<uint16_t> words(int n) const {
    std::vector<uint16_t> v;
    const QueueEntry q = queued(n);
    for (uint16_t i = 0; i < q.count; i += 2) v.push_back(w16((uint32_t)(q.source + i)));
    return v;
  }
};

TEST_F(ElementsTest, SmallFrameTilesAndItsFourQueueEntries) {
  element(1);
  const uint16_t top[] = {0x1C07, 0x1C08, 0x5C07}, bottom[] = {0x9C07, 0x9C08, 0xDC07};
  for (int c = 0; c < 3; c++) {
    EXPECT_EQ(buf((uint16_t)(0xE000 + 2 * c)), top[c]);
    EXPECT_EQ(buf((uint16_t)(0xE080 + 2 * c)), bottom[c]);
  }
  EXPECT_EQ(buf(0xE040), 0x1C09);
  EXPECT_EQ(buf(0xE044), 0x5C09);
  EXPECT_TRUE(all_bytes(0x1E042, 0x1E043, kCanary));  // the inside stays
  ASSERT_EQ(entries(), 4);
  struct Want {
    uint8_t vmain;
    uint16_t vram;
    std::vector<uint16_t> data;
  };
  const Want want[] = {{0x80, 0x0800, {0x1C07, 0x1C08, 0x5C07}},
                       {0x81, 0x0820, {0x1C09}},
                       {0x81, 0x0822, {0x5C09}},
                       {0x80, 0x0840, {0x9C07, 0x9C08, 0xDC07}}};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(queued(i).vmain, want[i].vmain);
    EXPECT_EQ(queued(i).bank, 0x7E);
    EXPECT_EQ(queued(i).vram, want[i].vram);
    EXPECT_EQ(words(i), want[i].data);
  }
}

TEST_F(ElementsTest, FrameAtRowOneColumnOne) {
  element(2);
  ASSERT_EQ(entries(), 4);
  EXPECT_EQ(queued(0).vram, 0x0821);
  EXPECT_EQ(queued(0).count, 12);
  EXPECT_EQ(queued(1).count, 8);
  EXPECT_EQ(queued(2).count, 8);
  EXPECT_EQ(queued(3).vram, 0x08C1);
  EXPECT_EQ(buf(0xE042 + 5 * 0x40 + 10), 0xDC07);
}

// w = 1: the edges are their left corners alone, the right side stands in
// column 1; h = $40: the sides queue no data and the bottom is at row $42.
TEST_F(ElementsTest, NarrowFrameWithTallSides) {
  element(3);
  ASSERT_EQ(entries(), 4);
  EXPECT_EQ(words(0), std::vector<uint16_t>{0x1C07});
  EXPECT_EQ(queued(1).count, 0);
  EXPECT_EQ(queued(2).count, 0);
  EXPECT_EQ(words(3), std::vector<uint16_t>{0x9C07});
  EXPECT_EQ(buf(0xE110), 0x1C07);
  EXPECT_EQ(buf(0xE110 + 0x42 * 0x40), 0x9C07);
  EXPECT_EQ(buf(0xE152), kCanary * 0x101);  // no side tiles
}

TEST_F(ElementsTest, ElementZeroDrawsNothing) {
  element(0);
  EXPECT_EQ(cpu->x, 0);
  expect_changes_within({});
}

}  // namespace
