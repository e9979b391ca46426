// The condition step of a player page on the canary-WRAM fixture: what
// each condition byte does to `speed` and `inverse`, and the clamps.
#include <gtest/gtest.h>

#include "recomp/match_setup/setup_pages.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;
constexpr uint32_t kRecord = 0x3E32;

class ConditionStepTest : public GameFixture {};

TEST_F(ConditionStepTest, SpeedAndInverseByCondition) {
  struct Row {
    const char *what;
    uint8_t condition, speed, inverse;  // before
    uint8_t want_speed, want_inverse;
    bool step;                          // +$40 written
  };
  // The step is twice the condition less 4, kept to eight bits, and counts only when bit 7 is set:
  // condition 1 gives $FE (-2), so speed 2 drops to 0 and inverse 6 rises to 8, while $41 gives
  // $7E and moves neither.
  const Row rows[] = {
      {"condition 0 with byte 0 = $32: 2 - 4 clamps to 0, 6 + 4 to 9", 0, 2, 6, 0, 9, true},
      {"condition 1: speed 0, inverse 8", 1, 2, 6, 0, 8, true},
      {"condition 2: nothing changes", 2, 2, 6, 2, 6, false},
      {"condition 7: nothing changes", 7, 2, 6, 2, 6, false},
      {"condition 0 with room: 9 - 4, 3 + 4", 0, 9, 3, 5, 7, true},
      {"condition $42: step $80", 0x42, 9, 0, 0, 9, true},
      {"condition $C2: step $80", 0xC2, 5, 5, 0, 9, true},
      {"condition $41: step $7E, positive", 0x41, 5, 5, 5, 5, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    for (int x = 0; x < 2; x++) {
      native(1, x);
      // An 8-bit X cannot hold $3E32, so that pass puts the record at $0070, within reach of one
      // byte.
      const uint32_t record = x ? 0x0070 : kRecord;
      cpu->d = kPage;
      cpu->db = 0x7E;
      cpu->x = (uint16_t)record;
      cpu->a = 0xAB00;
      set8(record + 8, r.condition);
      set8(kPage + 0x62, r.speed);
      set8(kPage + 0x66, r.inverse);
      snapshot();
      ASSERT_EQ(call_long(x ? CODE_83CA8F_M1X1 : CODE_83CA8F_M1X0), 0u);
      EXPECT_EQ(w8(kPage + 0x62), r.want_speed);
      EXPECT_EQ(w8(kPage + 0x66), r.want_inverse);
      EXPECT_EQ(cpu->a >> 8, 0xAB);  // B stays
      if (r.step) {
        // The cast drops the carry: $C2 doubled is $184, less 4 is $180, stored as $80, just as
        // for $42.
        EXPECT_EQ(w8(kPage + 0x40), (uint8_t)(2 * r.condition - 4));
      }
      // Anything else that differs from the snapshot fails the row, the record's own condition
      // byte included.
      expect_changes_within({{kPage + 0x40u, kPage + 0x40u}, {kPage + 0x62u, kPage + 0x62u},
                             {kPage + 0x66u, kPage + 0x66u}});
    }
  }
}

}  // namespace
