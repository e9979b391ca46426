// The six corrections of faults in the game's own logic. Each acts only when
// every condition holds; otherwise WRAM is left untouched.
#include "port/bridge/gameplay.h"
#include "port/bridge/gameplay_wram.h"
#include "port/common/le_bytes.h"

using namespace gw;

namespace {

uint8_t g_latch = 0;

// Pitch x outside the field by more than the goal-line margin.
bool beyond_goal_lines(int32_t x, int32_t length) { return x < -4 || x > length + 3; }

}  // namespace

void keeper_event_latch_reset(void) { g_latch = 0; }
uint8_t keeper_event_latch(void) { return g_latch; }

// A ball that left the pitch over a goal line both now and at the start of
// the frame while open play still runs: the goal check must take it.
bool fix_goal(const uint8_t *w, bool enabled) {
  if (!enabled || !w) return false;
  if (!in_play(w) || le_get16(w + kStoppageWord) != 0 || le_get16(w + kRestartKind) != 0 || !pitch_plausible(w))
    return false;
  const int32_t L = le_get16(w + kPitchLength);
  const int16_t start_x = (int16_t)(uint16_t)((le_get16(w + kPrevBallX) + le_get16(w + kViewOriginX)) -
                                              (le_get16(w + kPrevBallY) + le_get16(w + kViewOriginY)));
  return beyond_goal_lines(rds16(w, kBallPitchX), L) && beyond_goal_lines(start_x, L);
}

// The same keeper event reported more than once in one latch period: only
// the first passes, later ones are answered as not negative.
bool fix_keeper(const uint8_t *w, uint16_t d, bool enabled) {
  if (!enabled || !w || (d != kFirstPlayerPage && d != kTeam2FirstPage)) return false;
  const uint16_t record = le_get16(w + kPadOffset);
  bool known = false;
  for (int k = 0; k < kPoolCount; k++) known |= record == kLinkRecords + k * kPoolStride;
  if (!known || le_get16(w + (record + 0x2C)) != d || (w[record + 0x2F] & 0x80)) return false;
  const uint8_t bit = d == kFirstPlayerPage ? 1 : 2;
  const bool seen = (g_latch & bit) != 0;
  g_latch |= bit;
  return seen;
}

// The panel showing a player's skills: fills the nine skill digits from the
// squad record the game forgot to read.
bool fix_skills(uint8_t *w, uint16_t d, bool enabled) {
  if (!enabled || !w || d != kScreenObjectPage) return false;
  if (le_get16(w + (kScreenObjectPage + kPanelStep)) != 1 || le_get16(w + (kScreenObjectPage + kPanelWord1C)) != 0 ||
      le_get16(w + (kScreenObjectPage + kPanelWord1E)) != 1 || le_get16(w + (kScreenObjectPage + kPanelWord46)) != 0)
    return false;
  const uint16_t side = le_get16(w + (kScreenObjectPage + kPanelSide));
  if (side > 1) return false;
  const uint8_t roster = w[kSideLineup[side]] & 0x1F;
  if (roster > 19) return false;
  const uint8_t *r = w + kSideSquad[side] + 10 * roster;
  for (int i = 0; i < 4; i++) {
    if ((r[i] & 15) > 9 || (r[i] >> 4) > 9) return false;
  }
  if ((r[4] & 15) > 9) return false;
  for (int i = 0; i < 9; i++) w[kScreenObjectPage + kPanelDigits + i] = (uint8_t)((i & 1) ? r[i / 2] >> 4 : r[i / 2] & 15);
  for (int i = 0; i < 9; i++) w[wram_index(campaign_wram::kSkillsPanelValues) + i] = w[wram_index(campaign_wram::kCampaignValuesCopy) + i];
  wr16(w, kScreenObjectPage + kPanelWord9E, 0);
  return true;
}

// Scores are shown with two digits: a score word of 100 or more stays at 99.
bool fix_score(uint8_t *w, uint16_t page, bool enabled) {
  if (!enabled || !w || (page != kTeam1Page && page != kTeam2Page)) return false;
  if (le_get16(w + (page + kTeamScore)) < 100) return false;
  wr16(w, page + kTeamScore, 99);
  return true;
}

// A restart placed off the pitch is moved back 4 units inside it.
bool fix_restart(uint8_t *w, bool enabled) {
  if (!enabled || !w) return false;
  if (!in_play(w) || le_get16(w + kRestartKind) != 3 || !pitch_plausible(w)) return false;
  const int32_t L = le_get16(w + kPitchLength), W = le_get16(w + kPitchWidth);
  // The restart point: x in $00CA, y in $00CE (and the copies at $11F0, $11F2).
  const int32_t x = rds16(w, kPointerValueTable), y = rds16(w, kAimByteCE);
  if (x >= 0 && x <= L && y >= 0 && y <= W) return false;
  const int32_t nx = x < 0 ? 4 : x > L ? L - 4 : x;
  const int32_t ny = y < 0 ? 4 : y > W ? W - 4 : y;
  wr16(w, kRestartPointX, (uint16_t)nx);
  wr16(w, kPointerValueTable, (uint16_t)nx);
  wr16(w, kRestartPointY, (uint16_t)ny);
  wr16(w, kAimByteCE, (uint16_t)ny);
  w[kPhaseBits] = nx >= le_get16(w + kPitchHalfLength) ? 2 : 0;
  w[kPhaseBits + 1] = 0;
  return true;
}

// The name panel with a name index of 3 or more skips the faulty print.
bool fix_name(const uint8_t *w, uint16_t d, bool enabled) {
  if (!enabled || !w) return false;
  return d == kScreenObjectPage && le_get16(w + (kScreenObjectPage + kPanelNameIndex)) >= 3;
}
