// Screen-object creation on the canary-WRAM fixture: the fields of a new
// record for the script opcodes' three kinds of call, and the block at
// $0F40 that an empty pool leaves to be written.
#include <gtest/gtest.h>

#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"
#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kPoolTakeSite = 0x24D4A3;
constexpr uint16_t kCreator = 0x1900;  // record 43 of the pool's table
constexpr int kCreatorRecord = 43;
const uint16_t kFirstFree = pool_cart::record(0);  // the head of the free list

class ScreenObjectsTest : public GameFixture {
 protected:
  // The object pool laid out with the creator's record in use: it gives the
  // first free record (carry clear) or, with every record taken, $0F40
  // with the carry set.
  void begin(bool empty = false) {
    native(0, 0);
    cpu->d = kCreator;
    cpu->db = 0x80;
    ASSERT_EQ(pool_cart::record(kCreatorRecord), kCreator);
    pool_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    pool_cart::lay(wram.data(), pool_cart::creator_in_use(kCreatorRecord, empty));
    takes = 0;
    stop_at_block(0x7FFFFF);
    on_block = [this](uint32_t site) {
      if (site != kPoolTakeSite) return;
      takes++;
      EXPECT_EQ(cpu->a, kObjHandler);
      EXPECT_EQ(cpu->x, kObjHandlerBank);
    };
    snapshot();
  }
  int takes = 0;
  void expect_record(uint16_t r, uint16_t a, uint16_t x, uint16_t y) {
    const uint16_t want[][2] = {{0x02, 0}, {0x04, 0xB000}, {0x06, x}, {0x0A, y},      {0x10, 0},      {0x12, y},
                                {0x14, 0}, {0x16, a},      {0x1A, a}, {0x1C, x},      {0x1E, y},      {0x20, 0x9C2E},
                                {0x22, 0}, {0x24, 0},      {0x26, 0}, {0x2C, 0x991C}, {0x30, 0x0910}, {0x34, 0}};
    for (const auto &f : want) EXPECT_EQ(w16(r + f[0]), f[1]) << "field +$" << std::hex << f[0];
    // The fields the creation leaves alone (+$00 and +$32 on are the
    // take's).
    for (uint16_t off : {0x08, 0x0C, 0x0E, 0x18, 0x28, 0x2A, 0x2E})
      EXPECT_EQ(w16(r + off), 0xA5A5) << "field +$" << std::hex << off;
    EXPECT_EQ(takes, 1);
    const WramRange fields[] = {
        {(uint32_t)(r + 0x02), (uint32_t)(r + 0x07)}, {(uint32_t)(r + 0x0A), (uint32_t)(r + 0x0B)},
        {(uint32_t)(r + 0x10), (uint32_t)(r + 0x17)}, {(uint32_t)(r + 0x1A), (uint32_t)(r + 0x27)},
        {(uint32_t)(r + 0x2C), (uint32_t)(r + 0x2D)}, {(uint32_t)(r + 0x30), (uint32_t)(r + 0x31)},
        {(uint32_t)(r + 0x32), (uint32_t)(r + 0x3F)}, {0x01A8, 0x01AF}};
    // And the pool's own: the record's first word, the creator's links, the
    // root's, the count, the free list and the runner's next record.
    const WramRange pool[] = {{(uint32_t)r, (uint32_t)(r + 1)}, {kCreator + 0x3C, kCreator + 0x3F},
                              {0x143C, 0x143F},
                              {0x1428, 0x1429},
                              {0x1430, 0x1431},
                              {pool_cart::kCursorWord, pool_cart::kCursorWord + 1u}};
    expect_changes_within({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7],
                           pool[0], pool[1], pool[2], pool[3], pool[4], pool[5]});
  }
};

TEST_F(ScreenObjectsTest, CreationWordsLandInTheirCopies) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t a, x, y;  // at the call
    uint16_t wx, wy;   // the X and Y words the record gets
  };
  const Row rows[] = {
      {"opcode $38 ($8000)", CODE_868000_M0X0, 0x1234, 0x7777, 0x8888, 0, 0},
      {"opcode $3A ($8006)", CODE_868006_M0X0, 1, 2, 3, 2, 3},
      {"$8006 high words", CODE_868006_M0X0, 0xFFFF, 0x8000, 0x7FFF, 0x8000, 0x7FFF},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    begin();
    cpu->a = r.a;
    cpu->x = r.x;
    cpu->y = r.y;
    ASSERT_EQ(call_long(r.fn), 0u);
    expect_record(kFirstFree, r.a, r.wx, r.wy);
    EXPECT_EQ(cpu->x, kFirstFree);
    EXPECT_EQ(cpu->y, r.y == 0x8888 ? 0 : r.y);
    EXPECT_EQ(cpu->a, 0x0910);
    EXPECT_FALSE(cpu->flag_c);
    EXPECT_EQ(cpu->d, kCreator);
    EXPECT_EQ(cpu->db, 0x80);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// An empty pool: the fields still go to the 64 bytes at $0F40, and the carry
// the pool set comes back.
TEST_F(ScreenObjectsTest, EmptyPoolWritesTheBlockAt0F40AndKeepsTheCarry) {
  begin(true);
  cpu->a = 0x4321;
  ASSERT_EQ(call_long(CODE_868000_M0X0), 0u);
  expect_record(0x0F40, 0x4321, 0, 0);
  EXPECT_EQ(cpu->x, 0x0F40);
  EXPECT_TRUE(cpu->flag_c);
}

// The stores go through the data bank at record + field, not the direct
// page: with D at the creator's record, nothing of it changes.
TEST_F(ScreenObjectsTest, StoresUseTheDataBankNotTheCreatorsPage) {
  begin();
  cpu->db = 0x7E;
  cpu->a = 0x0101;
  ASSERT_EQ(call_long(CODE_868006_M0X0), 0u);
  EXPECT_EQ(w16(kFirstFree + 0x30), 0x0910);
  // The creator's page keeps all but its pool links (+$3C on).
  for (uint16_t off = 0; off < 0x3C; off += 2) EXPECT_EQ(w16(kCreator + off), 0xA5A5) << std::hex << off;
}

}  // namespace
