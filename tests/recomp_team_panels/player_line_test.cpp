// The team-panel player line on the canary-WRAM fixture: the booking count,
// the name rows at the panel's place and the picture, label and marks
// entries for either side.
#include "tests/recomp_team_panels/line_fixture.h"

namespace {

using namespace line_test;

class PlayerLineTest : public LineFixture {
 protected:
  void SetUp() override {
    LineFixture::SetUp();
    for (int k = 0; k < 4; k++) rom_word(0x819419 + 2 * k, (uint16_t)(0xA000 + 0x40 * k));
    for (int k = 0; k < 32; k++) rom_word(0x819421 + 2 * k, (uint16_t)(0x2400 + k));
    // The booking-mark words (another package): three words appended.
    callee_effect[0x80CCE2] = [](CpuState *c) {
      for (int k = 0; k < 3; k++) {
        uint16_t at = (uint16_t)(c->wram[0x4A] | c->wram[0x4B] << 8);
        c->wram[at] = 0x77;
        c->wram[at + 1] = 0x21;
        at = (uint16_t)(at + 2);
        c->wram[0x4A] = (uint8_t)at;
        c->wram[0x4B] = (uint8_t)(at >> 8);
      }
    };
  }
};

// The count is the sum of the two 4-bit halves of byte 7; byte 8 (the high
// byte of A) counts for nothing; D+$18 keeps the low half; carry clear.
TEST_F(PlayerLineTest, BookingCountAddsTheTwoHalves) {
  struct Row {
    uint16_t a, count;
  };
  for (const Row &r : {Row{0x0000, 0}, Row{0xFF21, 3}, Row{0x0080, 8}, Row{0x3312, 3}, Row{0x00FF, 30}}) {
    SCOPED_TRACE(r.a);
    native(0, 0);
    cpu->a = r.a;
    cpu->flag_c = 1;
    snapshot();
    ASSERT_EQ(call_near(bank_00_CB6B_M0X0), 0u);
    EXPECT_EQ(w16(kPanelBookings), r.count);
    EXPECT_EQ(cpu->a, r.count);
    EXPECT_EQ(w16(kPanelDpUpper), r.a & 0x0F);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0018, 0x0019}, {0x16C2, 0x16C3}});
  }
}

// The name goes to row 24 and 25 of the panel's side, and the routine
// returns with the carry set.
TEST_F(PlayerLineTest, NameRowsGoToThePanelsSide) {
  const uint8_t name[9] = {0x6F, 0x88, 0x8D, 0x8D, 0x82, 0x8C, 0x00, 0x00, 0x00};
  struct Row {
    uint16_t side, vram;
  };
  for (const Row &r : {Row{0, 0x5B02}, Row{2, 0x5B16}, Row{0xFFFE, 0x5B16}}) {
    SCOPED_TRACE(r.side);
    native(0, 0);
    reset_queue();
    put_name(kSquadBlock1, 0x0004, name, r.side);
    cpu->flag_c = 0;
    ASSERT_EQ(call_long(CODE_80CB80_M0X0), 0u);
    const std::vector<QueueEntry> q = queue();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].vram, r.vram);
    EXPECT_EQ(q[1].vram, r.vram + 0x20);
    EXPECT_EQ(data(q[0].source, 1)[0], 0x2000 | upper(0x6F));
    EXPECT_EQ(data(q[1].source, 1)[0], 0x2000 | lower(0x6F));
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The picture: bits 0-1 of byte +$31 of the page pick the entry of $81:9419
// (the other bits do not matter); 32 bytes from bank $9A go to $5580 or
// $5590. Then one entry at $5B45 or $5B59 with the label's two tile words
// and the three mark words.
TEST_F(PlayerLineTest, PictureLabelAndMarksForEitherSide) {
  struct Row {
    uint16_t side;
    uint8_t byte31;
    uint16_t label;
    uint16_t picture_vram, label_vram;
    int picture;
  };
  const Row rows[] = {{0, 0x00, 0, 0x5580, 0x5B45, 0},      {2, 0x03, 5, 0x5590, 0x5B59, 3},
                      {2, 0x07, 1, 0x5590, 0x5B59, 3},      {0, 0xFF, 2, 0x5580, 0x5B45, 3},
                      {0x8002, 0x06, 4, 0x5590, 0x5B59, 2}, {0x0001, 0x01, 3, 0x5580, 0x5B45, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.side * 256 + r.byte31);
    native(0, 0);
    reset_queue();
    set16(kPanelPage, 0x0900);
    set8(0x0930, 0x5A);
    set8(0x0931, r.byte31);
    set16(kPanelSide, r.side);
    set16(kPanelLabel, r.label);
    ASSERT_EQ(call_long(CODE_80CC8B_M0X0), 0u);
    const std::vector<QueueEntry> q = queue();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].vmain, 0x80);
    EXPECT_EQ(q[0].bank, 0x9A);
    EXPECT_EQ(q[0].vram, r.picture_vram);
    EXPECT_EQ(q[0].source, 0xA000 + 0x40 * r.picture);
    EXPECT_EQ(q[0].bytes, 32);
    EXPECT_EQ(q[1].bank, 0x7E);
    EXPECT_EQ(q[1].vram, r.label_vram);
    EXPECT_EQ(q[1].bytes, 10);
    EXPECT_EQ(data(q[1].source, 2),
              (std::vector<uint16_t>{(uint16_t)(0x2400 + 2 * r.label), (uint16_t)(0x2401 + 2 * r.label)}));
    EXPECT_EQ(w16(kPanelScratch), 2 * r.picture);
    EXPECT_EQ(w16(kPanelDpSource), 0x009A);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

}  // namespace
