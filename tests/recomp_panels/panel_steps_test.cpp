// The panel steps (mode helpers, cursor steps, repeat timers, small steps):
// the game enters them with 16-bit registers, and every 8-bit entry hands
// its routine to the interpreter at the routine's own address.
#include <gtest/gtest.h>

#include "tests/recomp_panels/panel_test_support.h"

namespace {

class PanelStepsTest : public GameFixture {};

TEST_F(PanelStepsTest, PanelStepEntriesHandOverAtTheirEntry) {
  expect_handed_over_at_entry(
      *this, {0x86A659, 0x86A68D, 0x86A88C, 0x86A95D, 0x86A96E, 0x86A991, 0x86ABA1, 0x86ABB2, 0x86ABD0, 0x86ABD1,
              0x86ABD6, 0x86ABE7, 0x86AC01, 0x869CA6, 0x869D2B, 0x869EDA, 0x869F7E, 0x869F8F, 0x86A027, 0x86AE7D,
              0x869EE5, 0x869EEE, 0x869F67, 0x869F89, 0x869FBB, 0x86AA89, 0x86AB4F, 0x86B0B2, 0x86B12C, 0x86B178,
              0x869C17, 0x869CE5, 0x86A05B, 0x86A0CF, 0x86A1C2, 0x86A1DB, 0x86A268, 0x86A30D, 0x86A362, 0x86A3CC,
              0x86A3F3, 0x86A420, 0x86A45F, 0x86A4A4, 0x86A69E, 0x86AB74, 0x86AE20, 0x86B112, 0x86A1DF, 0x86A26C,
              0x86A437, 0x86A6A2, 0x86A6F5, 0x86A754});
}

}  // namespace
