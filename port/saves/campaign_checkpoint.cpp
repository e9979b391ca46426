/*
 * Recognises the points at which a cup or series campaign has come to rest in WRAM and names each
 * new one once. campaign_summary_text reads a View per call, recognise turns it into a kind from 1
 * to 6, and setup_step takes over on set-up screens when no kind is found. Either way a copy of
 * the campaign data must pass confirmed, so a text comes back only after two matching calls in a
 * row, and g_det carries what was seen and reported between calls. campaign_checkpoint_settled
 * asks a similar question of a single view without touching g_det.
 */
#include "port/saves/campaign_checkpoint.h"
#include "port/common/le_bytes.h"
#include "port/wram/campaign.h"
#include "port/wram/kernel.h"
#include "port/wram/replay_scene.h"
#include "port/wram/script.h"
#include "port/wram/tasks.h"
#include "port/wram/team_panels.h"
#include "port/wram/team_presentation.h"

#include <cstddef>
#include <cstring>

using namespace campaign_wram;
using replay_scene_wram::kSideTwoFlag;

namespace {

// Resume points of the waiting screen task ($1448:$1446) on the cup and
// series screens.
constexpr uint32_t kCupResult = 0x85C37C;  // also arms the cup set-up
constexpr uint32_t kCupStage = 0x85D32E;
constexpr uint32_t kCupFinal = 0x8BC8C0;
constexpr uint32_t kCupSetup = 0xA4BEB6;
constexpr uint32_t kCupPassword = 0x8B953C;
constexpr uint32_t kSeriesArming = 0x8B9431;
constexpr uint32_t kSeriesResult = 0x8B9496;
constexpr uint32_t kSeriesComplete = 0x8B94EE;
constexpr uint32_t kSeriesSetup = 0x86C3EB;
constexpr uint32_t kSeriesPassword = 0x8B9414;

// The competition block, the campaign variables, the rule settings and both
// sides' team ids: what the game's password routines carry.
constexpr size_t kRecordSize = 768 + 88 + 38 + 2 + 2;

// Indexed by the result of recognise; 0 means nothing was recognised and has no text.
const char *const kKindText[7] = {nullptr,
                                  "International Cup result",
                                  "World Series result",
                                  "World Series complete",
                                  "International Cup complete",
                                  "International Cup password",
                                  "World Series password"};

// All-zero is the starting state. Reported results (last_*) and reported set-ups (reference) are
// kept apart, because a result is compared by key and kind and a set-up by its full record.
struct Detector {
  bool started;
  // 0 means no candidate. Set-up sightings store the competition number, 1 or 2, here as well, so
  // the field shares values with the result kinds.
  uint32_t pending_kind;
  uint8_t candidate[kRecordSize];
  bool last_valid;
  uint64_t last_key;
  uint32_t last_kind;
  uint32_t setup_kind;
  bool setup_reported;
  bool has_reference;
  uint8_t reference[kRecordSize];
  bool import_pending;
};
Detector g_det;

// What the screens are made of, read once per call.
struct View {
  uint32_t competition;  // 1 cup, 2 series, 0 none
  uint8_t kind;
  uint32_t resume;
  bool busy;
  uint16_t stage, progress, w165e, w1660;
  bool at_main_loop;  // top state 6, game mode 12
};

View read_view(const uint8_t *w) {
  View v;
  v.kind = w[kCompKind];
  const uint8_t bits = v.kind & 0x24;
  // Exactly one of the two bits must be set: $05 is a cup, $21 a series, and $24 counts as no
  // competition.
  v.competition = bits == 0x04 ? 1 : bits == 0x20 ? 2 : 0;
  v.resume = (uint32_t)w[kTaskResumeBank] << 16 | le_get16(w + kTaskResumePoint);
  v.busy = le_get16(w + kTaskYieldKind) != 0 || le_get16(w + kYieldAux) != 0;
  v.stage = le_get16(w + kCampaignBlock);
  v.progress = le_get16(w + kCampaignProgress);
  v.w165e = le_get16(w + kBracketTable);
  v.w1660 = le_get16(w + kBracketSlot);
  v.at_main_loop = le_get16(w + kTopState) == 6 && le_get16(w + kGameMode) == 12;
  return v;
}

uint64_t campaign_key(const View &v) {
  return (uint64_t)v.stage << 48 | (uint64_t)v.progress << 32 | (uint64_t)v.w165e << 16 | v.w1660;
}

void build_record(const uint8_t *w, uint8_t out[kRecordSize]) {
  memcpy(out, w + wram_index(kCampaignValues), 768);
  memcpy(out + 768, w + kCampaignBlock, 88);
  memcpy(out + 856, w + kMatch1E4A, 38);
  memcpy(out + 894, w + kTeam1Id, 2);
  memcpy(out + 896, w + kTeam2Id, 2);
}

bool stage_settled(const View &v) { return v.stage >= 5 && v.stage <= 8; }

// The cup's last stage: completed when the final's winner is the player's team.
bool cup_final_won(const uint8_t *w, const View &v) {
  if (v.stage != 9 || v.progress != 0 || v.resume != kCupFinal || le_get16(w + kMatchWordA8) != 3) return false;
  const uint8_t s1 = w[wram_index(kTieBreakHome)], s2 = w[wram_index(kTieBreakAway)];
  if (s1 == s2) return false;
  // Beyond the scores, the winner's id must be the player's, and the side flag must be 2 when side
  // two won or 0 when side one did.
  const bool side2 = s2 > s1;
  const uint16_t team = le_get16(w + (side2 ? kTeam2Id : kTeam1Id));
  const uint8_t ddce = w[kCupPlayerTeam];
  return ddce % 2 == 0 && ddce < 0x47 && ddce == (uint8_t)team && le_get16(w + kSideTwoFlag) == (side2 ? 2 : 0);
}

uint32_t recognise(const uint8_t *w, const View &v) {
  const uint32_t c = v.competition;
  uint32_t e = 0;
  // A series with bit 0 of the kind set yields no result here, which leaves it to setup_step.
  if (!(c == 2 && (v.kind & 1)) && v.progress != 0 && !v.busy) {
    if (c == 1 && v.resume == kCupResult) e = 1;
    if (c == 2 && v.resume == kSeriesResult) e = 2;
    if (c == 2 && v.resume == kSeriesComplete && v.progress == 0x23) e = 3;
  }
  if (!v.busy && c == 1 && (v.kind & 8)) {
    if (v.resume == kCupStage) {
      if (stage_settled(v)) e = 1;
      const uint8_t ddce = w[kCupPlayerTeam];
      if (v.stage == 9 && v.progress == 0 && ddce % 2 == 0 && ddce < 0x47) e = 4;
    }
    if (cup_final_won(w, v)) e = 4;
  }
  if (!v.busy && g_det.import_pending) {
    if (c == 1 && v.resume == kCupPassword) e = 5;
    if (c == 2 && v.resume == kSeriesPassword) e = 6;
  }
  return e;
}

// Two consecutive sightings of the same kind and state confirm a
// checkpoint; a first sighting becomes the candidate.
bool confirmed(uint32_t kind, const uint8_t record[kRecordSize]) {
  // A changed byte anywhere in the 898 restarts the wait with the new record as candidate. On true
  // the candidate stays, and the caller must clear pending_kind.
  if (g_det.pending_kind != kind || memcmp(record, g_det.candidate, kRecordSize) != 0) {
    memcpy(g_det.candidate, record, kRecordSize);
    g_det.pending_kind = kind;
    return false;
  }
  return true;
}

const char *setup_step(const uint8_t *w, const View &v, bool had_started) {
  const uint32_t c = v.competition;
  uint8_t record[kRecordSize];
  // A set-up has made no progress yet, so any of these words being non-zero drops what was armed.
  if (v.progress != 0 || v.w165e != 0 || v.w1660 != 0) {
    g_det.setup_kind = 0;
    g_det.pending_kind = 0;
    return nullptr;
  }
  const uint32_t arming = c == 1 ? kCupResult : kSeriesArming;
  const uint32_t setup = c == 1 ? kCupSetup : kSeriesSetup;
  if (v.resume == arming) {
    build_record(w, record);
    // Coming back to the arming screen re-arms the report unless this very set-up was already
    // reported. Clearing last_valid lets a result with an old key be reported again in the new
    // campaign.
    const bool same = !g_det.has_reference || memcmp(record, g_det.reference, kRecordSize) == 0;
    if (!(g_det.setup_reported && same)) {
      g_det.setup_reported = false;
      g_det.setup_kind = c;
      g_det.last_valid = false;
    }
  } else if (v.resume == setup && !v.busy) {
    uint32_t armed;
    if (g_det.import_pending) {
      armed = c;
      g_det.setup_kind = c;
    } else if (had_started) {
      armed = g_det.setup_kind;
    } else {
      // Started at a set-up: that state is the reference, not a report.
      build_record(w, g_det.reference);
      g_det.has_reference = true;
      g_det.setup_reported = true;
      g_det.setup_kind = 0;
      g_det.pending_kind = 0;
      return nullptr;
    }
    if (!g_det.setup_reported && armed == c) {
      build_record(w, record);
      if (g_det.import_pending || !g_det.has_reference || memcmp(record, g_det.reference, kRecordSize) != 0) {
        // The early return skips the clearing of pending_kind below; without it no second sighting
        // could ever match.
        if (!confirmed(c, record)) return nullptr;
        g_det.setup_reported = true;
        g_det.has_reference = true;
        memcpy(g_det.reference, record, kRecordSize);
        g_det.import_pending = false;
        g_det.setup_kind = 0;
        g_det.pending_kind = 0;
        return c == 1 ? "International Cup setup" : "World Series setup";
      }
      g_det.setup_reported = true;
      g_det.setup_kind = 0;
    }
  }
  g_det.pending_kind = 0;
  return nullptr;
}

}  // namespace

void checkpoint_state_reset(void) { memset(&g_det, 0, sizeof g_det); }

// With started set, the first state seen is not taken as a baseline to be kept silent, so the
// imported campaign gets reported.
void password_state_reset(void) {
  checkpoint_state_reset();
  g_det.started = true;
  g_det.import_pending = true;
}

const char *campaign_summary_text(const uint8_t *wram, bool healthy) {
  // The two sightings must be consecutive calls, so a gap drops the candidate but keeps what was
  // reported.
  if (!wram || !healthy) {
    g_det.pending_kind = 0;
    return nullptr;
  }
  const bool had_started = g_det.started;
  g_det.started = true;
  const View v = read_view(wram);
  const uint32_t c = v.competition;
  if (c == 0) {
    g_det.pending_kind = 0;
    g_det.setup_kind = 0;
    g_det.setup_reported = false;
    g_det.has_reference = false;
    return nullptr;
  }
  if (!v.at_main_loop) {
    g_det.pending_kind = 0;
    return nullptr;
  }
  const uint32_t e = recognise(wram, v);
  if (e != 0) {
    const uint64_t key = campaign_key(v);
    // A state already there at the first call is recorded as reported, so the test below stays
    // silent about it.
    if (!had_started) {
      g_det.last_valid = true;
      g_det.last_key = key;
      g_det.last_kind = e;
    }
    // After a completed series (3) the same key seen as a plain result (2) is not reported; a 3
    // after a 2 still is.
    if (g_det.last_valid && key == g_det.last_key && (e == g_det.last_kind || (g_det.last_kind == 3 && e == 2))) {
      g_det.pending_kind = 0;
      return nullptr;
    }
    uint8_t record[kRecordSize];
    build_record(wram, record);
    if (!confirmed(e, record)) return nullptr;
    g_det.last_valid = true;
    g_det.last_key = key;
    g_det.last_kind = e;
    // c is also the number of that competition's plain result, so storing it keeps a result with
    // the same key from being reported again.
    if (e == 5 || e == 6) {
      // A password lands the campaign on its set-up: that state is reported.
      g_det.last_kind = c;
      g_det.setup_reported = true;
      g_det.has_reference = true;
      memcpy(g_det.reference, record, kRecordSize);
      g_det.setup_kind = 0;
    }
    g_det.pending_kind = 0;
    g_det.import_pending = false;
    return kKindText[e];
  }
  if (v.kind & 1) return setup_step(wram, v, had_started);
  g_det.setup_kind = 0;
  g_det.pending_kind = 0;
  return nullptr;
}

// Needs neither two sightings nor a pending import, so it can be true while campaign_summary_text
// returns null.
bool campaign_checkpoint_settled(const uint8_t *wram) {
  if (!wram) return false;
  const View v = read_view(wram);
  if (!v.at_main_loop || v.busy) return false;
  const uint32_t c = v.competition;
  if ((c == 1 && v.resume == kCupPassword) || (c == 2 && v.resume == kSeriesPassword)) return true;
  if (c == 1 && (v.kind & 8) && v.resume == kCupStage) {
    const uint8_t ddce = wram[kCupPlayerTeam];
    return stage_settled(v) || (v.stage == 9 && v.progress == 0 && ddce % 2 == 0 && ddce <= 0x46);
  }
  if (v.progress != 0) {
    if (c == 1 && v.resume == kCupResult) return true;
    if (c == 2 && !(v.kind & 1) && v.resume == kSeriesResult) return true;
    if (c == 2 && !(v.kind & 1) && v.resume == kSeriesComplete && v.progress == 0x23) return true;
    return false;
  }
  const uint32_t setup = c == 1 ? kCupSetup : c == 2 ? kSeriesSetup : 0;
  // Progress is 0 by now. The c != 0 test keeps a zero resume point from matching a setup value of
  // 0.
  return c != 0 && (v.kind & 1) && v.w165e == 0 && v.w1660 == 0 && v.resume == setup;
}
