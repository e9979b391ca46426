// The campaign entries on the canary-WRAM fixture: the block copy and the
// scratch clear with their edges, the cup's slot conversion by kind and by
// the saved kind copy, the divide by 6 on a divider that answers like the
// hardware, the wrap of the two-step look-up, the team look-up chain with
// the carry set and the self-calling entries handed over with it clear,
// and what the short screen entries leave at their hand-overs.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/campaign/campaign.h"
#include "tests/recomp_campaign/campaign_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class CampaignEntriesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    campaign_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t jsl85(RecompFn fn, int m, int x) {
    native(m, x);
    cpu->pb = 0x85;
    return call_long(fn);
  }
  uint32_t jsr85(RecompFn fn, int m, int x) {
    native(m, x);
    cpu->pb = 0x85;
    return call_near(fn);
  }
  // The hardware divider as the machine answers it: $4204/$4205 dividend,
  // $4206 divisor, $4214/$4216 quotient and remainder.
  void divider() {
    read_hook = [this](uint16_t addr, uint8_t *value) {
      const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0) << 8);
      const uint8_t divisor = last_write(0x4206, 0);
      const uint16_t q = divisor ? (uint16_t)(dividend / divisor) : 0xFFFF;
      const uint16_t r = divisor ? (uint16_t)(dividend % divisor) : dividend;
      switch (addr) {
        case 0x4214: *value = (uint8_t)q; return true;
        case 0x4215: *value = (uint8_t)(q >> 8); return true;
        case 0x4216: *value = (uint8_t)r; return true;
        case 0x4217: *value = (uint8_t)(r >> 8); return true;
        default: return false;
      }
    };
  }
  const BridgeEvent *hand_over() const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') return &b;
    return nullptr;
  }
};

// The block copy: $1640 + k lands at $7E:DDFF + k for the 96 bytes, the
// kind bytes at $7E:DE07-$7E:DE08, $14AA at $7E:D444; nothing past
// $7E:DE5E; the data bank back as it was; A, X and Y as the move leaves
// them.
TEST_F(CampaignEntriesTest, BlockCopyMovesTheCampaignBlock) {
  for (int k = 0; k < 0x60; k++) set8(0x1640 + k, (uint8_t)(k * 3 + 1));
  set16(0x1648, 0x0224);
  set16(0x14AA, 0x0000);
  snapshot();
  ASSERT_EQ(jsl85(CODE_85B947_M0X0, 0, 0), 0u);
  EXPECT_EQ(w16(0xDE07), 0x0224);
  EXPECT_EQ(w8(0xDDFF), w8(0x1640));
  EXPECT_EQ(w8(0xDE5E), w8(0x169F));
  for (int k = 0; k < 0x60; k++) EXPECT_EQ(w8(0xDDFF + k), w8(0x1640 + k)) << k;
  EXPECT_EQ(w16(0xD444), 0x0000);
  EXPECT_TRUE(unchanged(0xDE5F, 0xDE5F));
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->a, 0x0000);
  EXPECT_EQ(cpu->x, 0x16A0);
  EXPECT_EQ(cpu->y, 0xDE5F);
  EXPECT_EQ(cpu->s, kStartS);
  expect_changes_within({{0xDDFF, 0xDE5E}, {0xD444, 0xD445}});
}

// The scratch clear, entered with 8-bit registers as the game does: the
// twelve bytes in front of the copy only, 16-bit registers at the return,
// the data bank kept; $85:B38B clears $7E:E000-$7E:E2CF first.
TEST_F(CampaignEntriesTest, ScratchClearKeepsItsNeighbours) {
  struct Row {
    RecompFn fn;
    bool campaign_words;
  };
  for (const Row &r : {Row{CODE_85B38F_M1X1, false}, Row{CODE_85B38B_M1X1, true}}) {
    SCOPED_TRACE(r.campaign_words);
    fill(0xDDF0, 0xDE02, 0x5A);
    fill(0xE000, 0xE2D0, 0x77);
    snapshot();
    ASSERT_EQ(jsl85(r.fn, 1, 1), 0u);
    EXPECT_TRUE(all_bytes(0xDDF3, 0xDDFE, 0x00));
    EXPECT_TRUE(unchanged(0xDDF2, 0xDDF2));
    EXPECT_TRUE(unchanged(0xDDFF, 0xDDFF));
    EXPECT_EQ(all_bytes(0xE000, 0xE2CF, 0x00), r.campaign_words);
    EXPECT_TRUE(unchanged(0xE2D0, 0xE2D0));
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, 0xDDFE);
    EXPECT_EQ(cpu->y, 0xDDFF);
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// The cup's slot conversion, (n div 6) x 4 + n mod 6, by the kind in $1648
// or, while $0050 is non-zero, in its copy $7E:DE07: not one-to-one (4 and
// 6 both give 4); any other kind returns n with Y = n and X kept.
TEST_F(CampaignEntriesTest, SlotConversionByKind) {
  struct Row {
    uint16_t kind, cup_word, saved, n, result, y;
  };
  const Row kRows[] = {
      {0x0004, 0, 0x0000, 0, 0, 0},       {0x0004, 0, 0x0000, 5, 5, 5},   {0x0004, 0, 0x0000, 6, 4, 0},
      {0x0004, 0, 0x0000, 11, 9, 5},      {0x0004, 0, 0x0000, 13, 9, 1},  {0x0004, 0, 0x0000, 4, 4, 4},
      {0x0020, 0, 0x0000, 13, 13, 13},    {0x0000, 0, 0x0000, 300, 300, 300},
      {0x0004, 1, 0x0020, 13, 13, 13},    {0x0020, 1, 0x0004, 13, 9, 1},
  };
  divider();
  for (const Row &r : kRows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " $0050 " << r.cup_word << " n " << r.n);
    set16(0x1648, r.kind);
    set16(0x0050, r.cup_word);
    set16(0xDE07, r.saved);
    regs.clear();
    native(0, 0);
    cpu->a = r.n;
    cpu->x = 0x4321;
    cpu->pb = 0x85;
    ASSERT_EQ(call_long(CODE_85C113_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.result);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The divide by 6 is unsigned: $FFFF gives $2AAA remainder 3.
TEST_F(CampaignEntriesTest, DivideBySixIsUnsigned) {
  divider();
  native(0, 0);
  cpu->a = 0xFFFF;
  cpu->pb = 0x85;
  ASSERT_EQ(call_near(bank_05_C162_M0X0), 0u);
  EXPECT_EQ(cpu->a, 0x2AAA);
  EXPECT_EQ(cpu->y, 3);
  EXPECT_EQ(last_write(0x4206), 6);
}

// The two-step look-up wraps at 8 bits: $1662 = $80 doubles to index 0,
// and twice $1652 = $90 adds $20 to the table byte.
TEST_F(CampaignEntriesTest, TwoStepLookUpWrapsAtEightBits) {
  const uint8_t first = campaign_cart::table_byte(0x8BF7D4, 0);
  set8(0x1662, 0x80);
  set8(0x1652, 0x90);
  const uint8_t step2 = (uint8_t)(first + 0x20);
  set8(step2, 0x42);
  set8(0x42, 0x99);
  native(1, 1);
  cpu->db = 0x8B;
  cpu->pb = 0x85;
  ASSERT_EQ(call_near(bank_05_C231_M1X1), 0u);
  EXPECT_EQ(cpu->x, step2);
  EXPECT_EQ(cpu->y, 0x42);
  EXPECT_EQ(cpu->a & 0xFF, 0x99);
  EXPECT_EQ(cpu->flag_n, 1);
}

// With the carry set the team look-up runs the nested work block for Y = dp
// $26 (handed over in the kind test with A = 0 and Z set), the half-index
// byte for A = dp $26, and the comparison for X = dp $14 / 2 with the carry
// from that shift; dp $D0 gains the kind byte's bits.
TEST_F(CampaignEntriesTest, TeamLookUpChainWithTheCarrySet) {
  set8(0x26, 0x07);
  set8(0x14, 0xFF);
  set8(0xD0, 0x01);
  set8(0x1648, 0x24);
  set16(0x20, 0x0340);
  set16(0xC1, 0x0360);
  set8(0x0340, 0x10);
  set8(0x0367, 0x0A);
  set8(0x0DA0, (0x24 | 0x10) ^ 0x0A);
  native(1, 1);
  cpu->flag_c = 1;
  cpu->pb = 0x85;
  ASSERT_EQ(call_long(CODE_85C6F5_M1X1), 0u);
  std::vector<uint32_t> targets;
  for (const BridgeEvent &b : bridges)
    if (b.kind == 'e') targets.push_back(b.target);
  ASSERT_EQ(targets, (std::vector<uint32_t>{0x85C67A, 0x85C768, 0x85C18C, 0x85C709}));
  const BridgeEvent &kind_test = bridges[0];
  EXPECT_EQ(kind_test.a & 0xFF, 0);
  EXPECT_TRUE(kind_test.p & 0x02);  // Z
  EXPECT_EQ(w8(0x02), campaign_cart::table_byte(0x81D8C9, 7));
  EXPECT_EQ(w8(0x00), campaign_cart::table_byte(0x82F486, 7));
  EXPECT_EQ(w8(0x10), 0);
  EXPECT_EQ(w8(0x12), 0);
  // $85:C760 with A = 7: X = 3, the carry set, the byte $8B:F7AB + 3.
  const BridgeEvent *half = nullptr;
  for (const BridgeEvent &b : bridges)
    if (b.target == 0x85C768) half = &b;
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->xr, 3);
  EXPECT_TRUE(half->p & 0x01);
  EXPECT_EQ(half->a & 0xFF, campaign_cart::table_byte(0x8BF7AB, 3));
  // The comparison found its byte equal: A = 1; X = $7F from dp $14.
  const BridgeEvent &equal = bridges[bridges.size() - 2];
  EXPECT_EQ(equal.target, 0x85C18Cu);
  EXPECT_EQ(equal.a & 0xFF, 1);
  EXPECT_EQ(equal.xr, 0x7F);
  EXPECT_EQ(w8(0xD0), 0x25);
}

// The comparison alone: unequal leaves A = 0 at $85:C187; either way X's
// byte stays pushed for the screen code.
TEST_F(CampaignEntriesTest, TeamComparisonUnequal) {
  set8(0x1648, 0x04);
  set16(0x20, 0x0340);
  set16(0xC1, 0x0360);
  set8(0x0340, 0x00);
  set8(0x0362, 0x00);
  set8(0x0DA0, 0x05);
  set8(0xD0, 0x00);
  native(1, 1);
  cpu->x = 0x3C;
  cpu->y = 0x02;
  cpu->pb = 0x85;
  ASSERT_EQ(call_near(bank_05_C174_M1X1), 0u);
  const BridgeEvent *b = hand_over();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->target, 0x85C187u);
  EXPECT_EQ(b->a & 0xFF, 0);
  EXPECT_EQ(b->s, kStartS - 2 - 1);
  EXPECT_EQ(w8(kStartS - 2), 0x3C);
  EXPECT_EQ(w8(0xD0), 0x04);
}

// Entered with the carry clear, both look-up entries would call themselves
// without end: they hand over at their own entries before any instruction.
TEST_F(CampaignEntriesTest, SelfCallingEntriesHandOverWithTheCarryClear) {
  for (RecompFn fn : {CODE_85C6DF_M1X1, CODE_85C6F5_M1X1}) {
    bridges.clear();
    snapshot();
    native(1, 1);
    cpu->flag_c = 0;
    cpu->pb = 0x85;
    ASSERT_EQ(call_long(fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, fn == CODE_85C6DF_M1X1 ? 0x85C6DFu : 0x85C6F5u);
    EXPECT_EQ(bridges[0].s, kStartS - 3);
    EXPECT_TRUE(changes().empty());
  }
}

// What the short screen entries leave where the interpreter goes on.
TEST_F(CampaignEntriesTest, ShortEntriesAtTheirHandOvers) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t a, x, y;
    std::function<void(GameFixture *)> setup;
    uint32_t target;
    std::function<void(const BridgeEvent &, GameFixture *)> check;
  };
  const Row kRows[] = {
      {"B27A Y=$80", CODE_85B27A_M1X1, 0x00, 0x12, 0x80, nullptr, 0x85B28D,
       [](const BridgeEvent &b, GameFixture *f) {
         EXPECT_EQ(b.xr, 0);
         EXPECT_TRUE(b.p & 0x01);
         EXPECT_EQ(f->w8(0x1E), campaign_cart::table_byte(0x82FB0B, 0));
         EXPECT_EQ(f->w8(0x1C), campaign_cart::table_byte(0x82F817, 0));
         EXPECT_EQ(f->w8(0x18), 0x12);
         EXPECT_EQ(b.a & 0xFF, 6);
       }},
      {"C037 step 0", CODE_85C037_M1X1, 0x55, 0, 0,
       [](GameFixture *f) {
         f->set8(0x1662, 0);
         f->set8(0x1658, 0x9C);
       },
       0x85C041,
       [](const BridgeEvent &b, GameFixture *) {
         EXPECT_EQ(b.a & 0xFF, 1);
         EXPECT_EQ(b.xr, 0x9C);
       }},
      {"C037 step 2", CODE_85C037_M1X1, 0x55, 0, 0, [](GameFixture *f) { f->set8(0x1662, 2); }, 0x85C046,
       [](const BridgeEvent &b, GameFixture *) { EXPECT_EQ(b.p & 0x03, 0x03); }},
      {"C037 step 1", CODE_85C037_M1X1, 0x55, 0, 0, [](GameFixture *f) { f->set8(0x1662, 1); }, 0x85C046,
       [](const BridgeEvent &b, GameFixture *) { EXPECT_EQ(b.p & 0x01, 0); }},
      {"C001 A=2", CODE_85C001_M1X1, 0x02, 0, 0, nullptr, 0x85C003,
       [](const BridgeEvent &b, GameFixture *) { EXPECT_EQ(b.p & 0x01, 0); }},
      {"C001 A=3", CODE_85C001_M1X1, 0x03, 0, 0, nullptr, 0x85C003,
       [](const BridgeEvent &b, GameFixture *) { EXPECT_EQ(b.p & 0x03, 0x03); }},
      {"C058", CODE_85C058_M1X1, 0, 0, 0, [](GameFixture *f) { f->set8(0x1648, 0x84); }, 0x85C05D,
       [](const BridgeEvent &b, GameFixture *) {
         EXPECT_EQ(b.p & 0x82, 0x82);  // N from $84, Z set all the same
       }},
      {"C549 bit 1", CODE_85C549_M1X1, 0, 0, 0, [](GameFixture *f) { f->set8(0x30, 0x02); }, 0x85C54D,
       [](const BridgeEvent &b, GameFixture *) { EXPECT_EQ(b.p & 0x02, 0); }},
      {"C5EA bit 1 only", CODE_85C5EA_M1X1, 0, 0, 0, [](GameFixture *f) { f->set8(0x30, 0x02); }, 0x85C5EE,
       [](const BridgeEvent &b, GameFixture *) { EXPECT_EQ(b.p & 0x02, 0x02); }},
      {"C7E4 $F0", CODE_85C7E4_M1X1, 0x5A, 0x40, 0,
       [](GameFixture *f) {
         f->set8(0x0C, 0x66);
         f->set8(0x08, 0xF0);
       },
       0x85C7F1,
       [](const BridgeEvent &b, GameFixture *f) {
         EXPECT_EQ(b.a & 0xFF, 0x08);
         EXPECT_TRUE(b.p & 0x01);
         EXPECT_EQ(f->w8(0x40), 0x5A);
         EXPECT_EQ(f->w8(0x4C), 0x66);
       }},
      {"B2DE", CODE_85B2DE_M1X1, 0, 0, 0,
       [](GameFixture *f) {
         f->set8(0x1648, 0x24);
         f->set8(0xD0, 0x41);
         f->set8(0x89, 0x81);
       },
       0x85B2E5,
       [](const BridgeEvent &b, GameFixture *f) {
         EXPECT_EQ(f->w8(0xD0), 0x65);
         EXPECT_EQ(f->w8(0x89), 0x02);
         EXPECT_TRUE(b.p & 0x01);
       }},
  };
  for (const Row &r : kRows) {
    SCOPED_TRACE(r.name);
    bridges.clear();
    native(1, 1);
    if (r.setup) r.setup(this);
    cpu->a = r.a;
    cpu->x = r.x;
    cpu->y = r.y;
    cpu->pb = 0x85;
    ASSERT_EQ(call_long(r.fn), 0u);
    const BridgeEvent *b = hand_over();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->target, r.target);
    r.check(*b, this);
  }
}

// The bare return changes nothing but S and the program counter, at either
// width.
TEST_F(CampaignEntriesTest, BareReturnChangesOnlyTheStack) {
  for (RecompFn fn : {CODE_85C230_M0X0, CODE_85C230_M1X1}) {
    const int m = fn == CODE_85C230_M0X0 ? 0 : 1;
    native(m, m);
    cpu->a = 0x1234;
    cpu->x = m ? 0x56 : 0x5678;
    cpu->y = m ? 0x9A : 0x9ABC;
    cpu->flag_c = 1;
    cpu->flag_z = 1;
    cpu->pb = 0x85;
    snapshot();
    ASSERT_EQ(call_long(fn), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->a, 0x1234);
    EXPECT_EQ(cpu->x, m ? 0x56 : 0x5678);
    EXPECT_EQ(cpu->y, m ? 0x9A : 0x9ABC);
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_EQ(cpu->flag_z, 1);
    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(bridges.empty());
  }
}

}  // namespace
