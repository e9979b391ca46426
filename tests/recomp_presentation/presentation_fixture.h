// The canary-WRAM fixture of the team presentation's tests: the cartridge
// data of presentation_cart.h, the hardware multiplier answering from the
// last factors written, the colour and goal words of a scene, and readers of
// the colour buffer and the VRAM transfer queue.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_presentation/cutscene_presentation.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "tests/recomp_presentation/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace presentation_test {

namespace pc = presentation_cart;

constexpr uint16_t kQueueStart = 0x3200;
constexpr uint16_t kDataStart = 0x3600;
constexpr uint16_t kTeam1 = 0x0010, kTeam2 = 0x0024;

// The set-A and set-B destination entries of the eight copies, and the
// table (0-6 for copies 1-6 and 8) each copy reads; copy 7 reads none.
constexpr uint16_t kSetA[8] = {0x10, 0x4E, 0x12, 0x50, 0x14, 0x52, 0x54, 0x16};
constexpr uint16_t kSetB[8] = {0x1A, 0x60, 0x1C, 0x62, 0x1E, 0x64, 0x66, 0x18};
constexpr int kTableOf[8] = {0, 1, 2, 3, 4, 5, -1, 6};

struct QueueEntry {
  uint8_t vmain, bank;
  uint16_t control, vram, source, bytes;
};

class PresentationFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pc::put_all([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The multiplier: the product of the last factors written.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t product = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = addr == 0x4216 ? (uint8_t)product : (uint8_t)(product >> 8);
      return true;
    };
    snapshot();
  }

  // Native registers for a routine of bank $0B (the JSL or JSR sets PB).
  void enter(int m, int x, uint8_t db = 0x81) {
    native(m, x);
    cpu->pb = 0x8B;
    cpu->db = db;
  }

  // Both team records, their set-up words, the squad records' appearance
  // words and the colour-upload words.
  void teams() {
    set16(kTeam1Id, kTeam1);
    set16(kTeam2Id, kTeam2);
    set16(kTeam1Control, 0x8018);
    set16(kTeam2Control, 0x0008);
    set16(kSideSetup1, 0x0002);
    set16(kSideSetup2, 0x0000);
    for (int n = 0; n < 20; n++) {
      set16(0x3E06 + 10 * n, (uint16_t)(0x3300 | (0x5A + 0x13 * n)));
      set16(0x3ECE + 10 * n, (uint16_t)(0x4400 | (0x27 + 0x21 * n)));
    }
    set16(0x0040, 0x0000);
    set16(0x0042, pc::kColourBuffer);
    set16(0x0048, kQueueStart);
    set16(0x004A, kDataStart);
  }
  void goal(uint16_t side, uint16_t own, uint16_t squad, uint16_t kind, uint16_t override = 0, uint16_t value = 2) {
    teams();
    set16(kGoalSide, side);
    set16(kOwnGoal, own);
    set16(kGoalSquadIndex, squad);
    set16(kGoalSceneKind, kind);
    set16(kGoalOverride, override);
    set16(kGoalOverrideValue, value);
  }

  // True when the colour buffer at destination entry `entry` holds block n
  // (the fixed block is n = -1).
  bool holds(uint16_t entry, int n) const {
    for (int j = 0; j <= pc::kBlockLength; j++)
      if (w8(pc::destination(entry) + j) != pc::block_byte(n, j)) return false;
    return true;
  }
  // The block each copy must have made for offsets X1 and X2.
  static int block_of_copy(int copy, uint16_t x1, uint16_t x2) {
    if (kTableOf[copy] < 0) return -1;
    return pc::table_word(kTableOf[copy], copy < 2 ? x1 : x2);
  }
  // Copies 0 to `count` - 1 at the entries of `set` hold their blocks, the
  // rest are untouched.
  void expect_copies(const uint16_t (&set)[8], uint16_t x1, uint16_t x2, int count = 8) const {
    for (int c = 0; c < 8; c++) {
      const uint16_t at = pc::destination(set[c]);
      if (c < count) {
        EXPECT_TRUE(holds(set[c], block_of_copy(c, x1, x2))) << "copy " << c + 1;
      } else {
        EXPECT_TRUE(unchanged(at, at + pc::kBlockLength)) << "copy " << c + 1;
      }
    }
  }
  // The ranges a full sequence to `set` writes.
  std::vector<WramRange> copy_ranges(const uint16_t (&set)[8]) const {
    std::vector<WramRange> v;
    for (uint16_t e : set) v.push_back({pc::destination(e), (uint32_t)pc::destination(e) + pc::kBlockLength});
    return v;
  }
  void expect_only(std::vector<WramRange> allowed) const {
    for (const WramChange &c : changes()) {
      bool ok = false;
      for (const WramRange &r : allowed) ok = ok || (c.offset >= r.first && c.offset <= r.last);
      EXPECT_TRUE(ok) << "WRAM $" << std::hex << c.offset << " changed";
    }
  }

  std::vector<QueueEntry> queue() const {
    std::vector<QueueEntry> v;
    for (uint16_t at = kQueueStart; at < w16(0x0048); at += 10)
      v.push_back({w8(at), w8(at + 1), w16(at + 2), w16(at + 4), w16(at + 6), w16(at + 8)});
    return v;
  }
  int count_bridges(char kind, uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.kind == kind && b.target == target;
    return n;
  }
};

}  // namespace presentation_test
