// The gameplay dispatcher and the two native behaviours: the goalkeeper that
// steps toward where the ball will cross its goal line, and the outfield
// player pulled toward its formation position.
#include "port/bridge/gameplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "port/bridge/gameplay_wram.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/host/floor.h"
#include "port/common/le_bytes.h"

using namespace gw;

namespace {

GameplaySettings g_settings = {};
GameplayCounters g_counters = {};
// Indexed by (page - first page) >> 8, so the players' pages must stay within 22 consecutive $100
// steps.
uint8_t g_player_trace_lines[22];  // changed player lines printed per page slot (0..2)

// Hooked game addresses (bit 23 clear).
constexpr uint32_t kAtGoalCheck = 0x038DAB;
constexpr uint32_t kAtLatchReset = 0x048048;
constexpr uint32_t kAtKeeperEvent = 0x0485D1;
constexpr uint32_t kAtPlayerTarget = 0x04C638;
constexpr uint32_t kAtPlayerTargetMirrored = 0x04C63D;
constexpr uint32_t kAtKeeper = 0x04DEDE;
constexpr uint32_t kAtSkillsPanel = 0x06B12C;
constexpr uint32_t kAtScore = 0x06DBBE;
constexpr uint32_t kAtNamePanel = 0x0AB3FE;
constexpr uint32_t kNamePanelSkip = 0x8AB3FD;
constexpr uint32_t kAtRestart = 0x24DBF6;

// Only the variable's presence counts, not its text.
bool trace_on(void) { return plat_env("ZOLT_GAMEPLAY_TRACE") != nullptr; }

// The status flags and the packed status byte always change together.
void set_carry(CpuState *cpu) {
  cpu->flag_c = 1;
  cpu->p |= 0x01;
}
void clear_negative(CpuState *cpu) {
  cpu->flag_n = 0;
  cpu->p &= (uint8_t)~0x80;
}

// Conditions shared by both behaviours.
bool eligible(const uint8_t *w, uint16_t d) {
  // Evaluated left to right up to the first failure, so the scan of the pool records is made only
  // for an active page with flag $0200 clear.
  return in_play(w) && le_get16(w + kRestartKind) == 0 && le_get16(w + (d + kPageActive)) != 0 &&
         !(le_get16(w + (d + kPageFlags)) & 0x0200) && !object_in_pool_record(w, d) &&
         le_get16(w + kCandidatePage) != d && pitch_plausible(w);
}

template <typename T>
T clamp_to(T v, T lo, T hi) {
  // The lower bound is tested first and wins if the bounds ever cross.
  return v < lo ? lo : v > hi ? hi : v;
}

void trace_keeper(const uint8_t *w, uint16_t d) {
  // The velocities are 16.16 with the fraction word first; + 2 picks the whole part.
  fprintf(stderr,
          "[GameplayKeeper] D=%04X modes=%u/%u BC=%04X special=%04X flags=%04X control=%04X ball=%04X "
          "target=%u/%u pos=%u/%u vel=%d/%d\n",
          d, le_get16(w + kTopState), le_get16(w + kGameMode), le_get16(w + kRestartKind),
          le_get16(w + (d + kPageSpecial)), le_get16(w + (d + kPageFlags)), le_get16(w + (d + kPageControl)),
          le_get16(w + kBallFlags), le_get16(w + (d + kPageTargetX)), le_get16(w + (d + kPageTargetY)),
          le_get16(w + kBallPitchX), le_get16(w + kBallPitchY), rds16(w, kGroundVelXFrac + 2),
          rds16(w, kGroundVelYFrac + 2));
}

void trace_player(const uint8_t *w, uint16_t d, uint16_t old_x, uint16_t old_y, bool changed) {
  const uint16_t team = le_get16(w + (d + kPageTeam)), slot = le_get16(w + (d + kPageSlot));
  // -1 is printed for whatever cannot be looked up, for instance the roster number when the lineup
  // byte has bit $20 set.
  int roster = -1, formation = -1, condition = -1, role = -1;
  const int side = team == kTeam1Page ? 0 : team == kTeam2Page ? 1 : -1;
  if (side >= 0 && slot <= 10) {
    const uint8_t lineup = w[kSideLineup[side] + slot];
    if (!(lineup & 0x20)) roster = lineup & 0x1F;
    formation = w[team + kTeamFormation];
    if (roster >= 0 && roster < 20) condition = w[kSideSquad[side] + 10 * roster + 8];
    if (slot >= 1 && formation <= 15) role = w[kFormationRoles[side] + 10 * formation + slot - 1];
  }
  fprintf(stderr,
          "[GameplayPlayer] D=%04X modes=%u/%u BC=%04X status=%04X flags=%04X team=%04X slot=%u target=%u/%u "
          "updated=%u/%u applied=%u roster=%d formation=%d condition=%d role=%d speed=%u inverse=%u skill=%u\n",
          d, le_get16(w + kTopState), le_get16(w + kGameMode), le_get16(w + kRestartKind),
          le_get16(w + (d + kPageStatus)), le_get16(w + (d + kPageFlags)), team, slot, old_x, old_y,
          le_get16(w + (d + kPageTargetX)), le_get16(w + (d + kPageTargetY)), changed ? 1u : 0u, roster, formation,
          condition, role, w[d + kPageSpeed], w[d + kPageInverse], w[d + kPageSkill]);
}

// The fix addresses, with the fixes setting on. Returns whether it changed
// something.
bool run_fix(CpuState *cpu, uint32_t pc, int native) {
  uint8_t *w = cpu->wram;
  const uint16_t d = cpu->d;
  switch (pc) {
    case kAtGoalCheck:  // the goal check found no goal: let it find one
      // Carry is the routine's answer. If it is already set, a goal was found and fix_goal is not
      // consulted.
      if (cpu->flag_c || !fix_goal(w, true)) return false;
      set_carry(cpu);
      g_counters.fix_goal++;
      return true;
    case kAtLatchReset: keeper_event_latch_reset(); return false;
    case kAtKeeperEvent:
      // Works on the negative flag the game has just computed: it is cleared only if it was set
      // and fix_keeper agrees.
      if (!cpu->flag_n || !fix_keeper(w, d, true)) return false;
      clear_negative(cpu);
      g_counters.fix_keeper++;
      return true;
    case kAtSkillsPanel:
      if (!fix_skills(w, d, true)) return false;
      g_counters.fix_skills++;
      return true;
    case kAtScore:
      if (!fix_score(w, bus_read16(cpu, 0, kGoalSide), true)) return false;
      g_counters.fix_score++;
      return true;
    case kAtNamePanel:  // only the interpreter can be sent elsewhere
      if (native || !fix_name(w, d, true)) return false;
      interp_request(kNamePanelSkip);
      g_counters.fix_name++;
      return true;
    case kAtRestart:
      if (!fix_restart(w, true)) return false;
      g_counters.fix_restart++;
      return true;
    default: return false;
  }
}

// The game has the player's new target in X and Y (mirrored at $04:C63D).
// The behaviour sees it in the page's target words, which are put back after.
bool run_player_target(CpuState *cpu, uint32_t pc, int native) {
  const uint16_t d = cpu->d;
  // Accepts whole $100 pages after the first one. Team 2's first page, a goalkeeper's, gets
  // through here but is turned away in player_formation_target.
  if (d < kFirstPlayerPage + 0x100 || d > kTeam2LastPage || (d & 0xFF)) return false;
  // Reads the return address on top of the stack. JSR pushes the address of its own last byte, so
  // $C497 stands for a JSR at $C495. Calls from elsewhere keep the game's target.
  const uint16_t caller = bus_read16(cpu, 0, (uint16_t)(cpu->s + 1));
  if (caller != 0xC497 && caller != 0xBC40) return false;
  const bool mirrored = pc == kAtPlayerTargetMirrored;
  const uint16_t L = bus_read16(cpu, 0, kPitchLength), W = bus_read16(cpu, 0, kPitchWidth);
  const uint16_t kept_x = bus_read16(cpu, 0, d + kPageTargetX), kept_y = bus_read16(cpu, 0, d + kPageTargetY);
  const uint16_t old_x = cpu->x, old_y = cpu->y;
  // Undoes the mirroring for the page words, and the same subtraction restores it afterwards. With
  // L = 1000 and X = 300 the page gets 700; if the behaviour makes that 712, X becomes 288.
  bus_write16(cpu, 0, d + kPageTargetX, mirrored ? (uint16_t)(L - cpu->x) : cpu->x);
  bus_write16(cpu, 0, d + kPageTargetY, mirrored ? (uint16_t)(W - cpu->y) : cpu->y);
  (native ? g_counters.native_hits : g_counters.interpreted_hits)++;
  GameplayPlayer(cpu);
  const uint16_t nx = bus_read16(cpu, 0, d + kPageTargetX), ny = bus_read16(cpu, 0, d + kPageTargetY);
  cpu->x = mirrored ? (uint16_t)(L - nx) : nx;
  cpu->y = mirrored ? (uint16_t)(W - ny) : ny;
  // The new target travels in X and Y alone, so the page words go back to what the game had. The
  // speed, inverse and skill bytes written by the behaviour are not restored.
  bus_write16(cpu, 0, d + kPageTargetX, kept_x);
  bus_write16(cpu, 0, d + kPageTargetY, kept_y);
  return cpu->x != old_x || cpu->y != old_y;
}

}  // namespace

const GameplaySettings *gameplay_settings(void) { return &g_settings; }
// Null switches everything off.
void gameplay_settings_store(const GameplaySettings *s) { g_settings = s ? *s : GameplaySettings{}; }
const GameplayCounters *gameplay_counters(void) { return &g_counters; }

void gameplay_print_counters(void) {
  const GameplayCounters &c = g_counters;
  printf("[BugFixes] keeper=%llu skills=%llu goal=%llu score=%llu restart=%llu name=%llu\n",
         (unsigned long long)c.fix_keeper, (unsigned long long)c.fix_skills, (unsigned long long)c.fix_goal,
         (unsigned long long)c.fix_score, (unsigned long long)c.fix_restart, (unsigned long long)c.fix_name);
  printf("[Gameplay] goalkeeper=%llu/%llu player=%llu/%llu native=%llu interpreted=%llu (changes/calls)\n",
         (unsigned long long)c.goalkeeper_changes, (unsigned long long)c.goalkeeper_calls,
         (unsigned long long)c.player_changes, (unsigned long long)c.player_calls, (unsigned long long)c.native_hits,
         (unsigned long long)c.interpreted_hits);
}

// Leaves the settings in force as they are.
void gameplay_reset_for_tests(void) {
  g_counters = GameplayCounters{};
  memset(g_player_trace_lines, 0, sizeof g_player_trace_lines);
  keeper_event_latch_reset();
}

bool object_in_pool_record(const uint8_t *w, uint16_t d) {
  for (int k = 0; k < kPoolCount; k++) {
    // A record claims the page by holding its address at +$2C, unless bit 7 of the byte at +$2F is
    // set.
    const uint16_t record = (uint16_t)(kLinkRecords + k * kPoolStride);
    if (le_get16(w + (record + 0x2C)) == d && !(w[record + 0x2F] & 0x80)) return true;
  }
  return false;
}

bool GameplayKeeper(CpuState *cpu, uint32_t pc, int native) {
  // Interpreter hooks carry bit 23 and recompiled blocks do not; after the mask $84DEDE and
  // $04DEDE are the same place.
  pc &= 0x7FFFFF;
  // This is reached for each block the recompiled code enters, so unrelated addresses leave before
  // the CPU or the settings are looked at.
  switch (pc) {
    case kAtGoalCheck:
    case kAtLatchReset:
    case kAtKeeperEvent:
    case kAtPlayerTarget:
    case kAtPlayerTargetMirrored:
    case kAtKeeper:
    case kAtSkillsPanel:
    case kAtScore:
    case kAtNamePanel:
    case kAtRestart: break;
    default: return false;
  }
  if (!cpu || !cpu->wram || g_watchdog.fired) return false;
  const GameplaySettings &s = g_settings;
  if (!s.gameplay_goalkeeper_ai && !s.gameplay_player_ai && s.gameplay_bug_fixes != 1) return false;
  if (native && recomp_yield_due(cpu)) return false;
  // With the fixes off, their addresses fall through to the final return, whether or not a
  // behaviour is on.
  if (s.gameplay_bug_fixes == 1) {
    switch (pc) {
      case kAtGoalCheck:
      case kAtLatchReset:
      case kAtKeeperEvent:
      case kAtSkillsPanel:
      case kAtScore:
      case kAtNamePanel:
      case kAtRestart: return run_fix(cpu, pc, native);
      default: break;
    }
  }
  if (pc == kAtKeeper && s.gameplay_goalkeeper_ai == 1) {
    (native ? g_counters.native_hits : g_counters.interpreted_hits)++;
    if (g_watchdog.fired) return false;
    g_counters.goalkeeper_calls++;
    if (g_counters.goalkeeper_calls <= 12 && trace_on()) trace_keeper(cpu->wram, cpu->d);
    if (!keeper_track_ball(cpu->wram, cpu->d, true)) return false;
    g_counters.goalkeeper_changes++;
    return true;
  }
  if ((pc == kAtPlayerTarget || pc == kAtPlayerTargetMirrored) && s.gameplay_player_ai == 1) {
    return run_player_target(cpu, pc, native);
  }
  return false;
}

void GameplayPlayer(CpuState *cpu) {
  if (!cpu || !cpu->wram || g_settings.gameplay_player_ai != 1 || g_watchdog.fired) return;
  uint8_t *w = cpu->wram;
  const uint16_t d = cpu->d;
  g_counters.player_calls++;
  // Read before the call below, which overwrites both words in place; the trace needs the old
  // pair.
  const uint16_t old_x = le_get16(w + (d + kPageTargetX)), old_y = le_get16(w + (d + kPageTargetY));
  const bool changed = player_formation_target(w, d, true);
  if (changed) g_counters.player_changes++;
  if (!trace_on()) return;
  const int slot = (d >= kFirstPlayerPage && d <= kTeam2LastPage) ? (d - kFirstPlayerPage) >> 8 : -1;
  const bool early = g_counters.player_calls <= 12;
  // After the first 12 calls a line is printed only for a changed target, and at most while that
  // page has fewer than two such lines. Changed lines among the first 12 count toward the two.
  if (!early && !(changed && slot >= 0 && g_player_trace_lines[slot] < 2)) return;
  trace_player(w, d, old_x, old_y, changed);
  if (changed && slot >= 0 && g_player_trace_lines[slot] < 2) g_player_trace_lines[slot]++;
}

bool keeper_track_ball(uint8_t *w, uint16_t d, bool enabled) {
  // Takes the first page of either team, the two goalkeepers, and no other.
  if (!enabled || !w || (d != kFirstPlayerPage && d != kTeam2FirstPage) || !eligible(w, d)) return false;
  if (!(le_get16(w + (d + kPageStatus)) & 0x2000) || (le_get16(w + (d + kPageControl)) & 0x8000) ||
      le_get16(w + (d + kPageSpecial)) != 0 || (le_get16(w + kBallFlags) & 0x8000)) {
    return false;
  }
  const int64_t L = le_get16(w + kPitchLength), W = le_get16(w + kPitchWidth);
  const int64_t tx = le_get16(w + (d + kPageTargetX)), ty = le_get16(w + (d + kPageTargetY));
  if ((tx != 16 && tx != L - 16) || ty > W) return false;
  // All in 64 bits: the distance times 65,536 and the 16.16 velocity times a
  // distance of up to 4,096 overflow 32 bits.
  const int64_t vy = rd_fixed(w, kGroundVelYFrac);
  // Pitch x advances by ground x minus ground y, while pitch y advances by ground y alone, which
  // is why the crossing below uses vy unchanged.
  const int64_t rate = (int64_t)rd_fixed(w, kGroundVelXFrac) - vy;  // the ball's pitch-x speed, 16.16
  if (rate == 0) return false;
  const int64_t dist = tx - rds16(w, kBallPitchX);
  // Distance and speed need the same sign, or the ball is moving away from the line. A ball
  // already on it is left alone too.
  if (dist == 0 || (dist < 0) != (rate < 0)) return false;
  // Frames until the ball reaches the line: 60 away at 3.0 a frame (196608) is 60 * 65536 / 196608
  // = 20. The division truncates, so less than one frame becomes 0 and is refused.
  const int64_t frames = dist * 65536 / rate;
  if (frames < 1 || frames > 40) return false;
  // The y at which the ball meets the line. Continuing the example with vy = 1.0 and the ball at y
  // = 250: 250 + 65536 * 60 / 196608 = 270. With W = 500 the accepted band is 170..330.
  const int64_t cross = rds16(w, kBallPitchY) + vy * dist / rate;
  if (cross < W / 2 - 80 || cross > W / 2 + 80) return false;
  // Moves the target at most 12 per call: from 250 toward 270 it goes to 262 now and closes in on
  // later calls.
  const int64_t next = clamp_to<int64_t>(ty + clamp_to<int64_t>(cross - ty, -12, 12), 0, W);
  if (next == ty) return false;
  wr16(w, d + kPageTargetY, (uint16_t)next);
  return true;
}

bool player_formation_target(uint8_t *w, uint16_t d, bool enabled) {
  if (!enabled || !w || d < kFirstPlayerPage + 0x100 || d > kTeam2LastPage || (d & 0xFF) || d == kTeam2FirstPage ||
      !eligible(w, d))
    return false;
  const uint16_t team = le_get16(w + (d + kPageTeam)), slot = le_get16(w + (d + kPageSlot));
  const int side = team == kTeam1Page ? 0 : team == kTeam2Page ? 1 : -1;
  // The team word and the half of the page range must agree. Slot 0 is refused because the tables
  // below start at slot 1.
  if (side < 0 || side != (d >= kTeam2FirstPage ? 1 : 0) || slot < 1 || slot > 10) return false;
  const uint8_t formation = w[team + kTeamFormation];
  if (formation > 15) return false;
  const uint8_t lineup = w[kSideLineup[side] + slot];
  const uint8_t roster = lineup & 0x1F;
  if ((lineup & 0x20) || roster >= 20) return false;
  const uint8_t *r = w + kSideSquad[side] + 10 * roster;
  const int condition = r[8];
  // Both nibbles of r[0] must be decimal digits, which keeps speed and inverse within 0..9 before
  // any adjustment.
  if ((r[7] & 0x88) || condition > 4 || (r[0] & 15) > 9 || (r[0] >> 4) > 9) return false;
  const uint8_t role = w[kFormationRoles[side] + 10 * formation + slot - 1];
  // Divisor of the pull toward the formation: 2 moves the player most, 4 least. Roles without an
  // entry are left alone.
  int q;
  switch (role) {
    case 1: q = 2; break;
    case 3:
    case 6: q = 4; break;
    case 2:
    case 5: q = 3; break;
    default: return false;
  }
  const int32_t L = le_get16(w + kPitchLength), W = le_get16(w + kPitchWidth);
  const int32_t tx = le_get16(w + (d + kPageTargetX)), ty = le_get16(w + (d + kPageTargetY));
  // Guarantees that the mirrored coordinates below cannot be negative.
  if (tx > L || ty > W) return false;
  const bool mirrored = le_get16(w + (d + kPageFlags)) & 1;
  // The tables are written for one direction of play, so the sums are done unmirrored and turned
  // back at the end.
  const int32_t lx = mirrored ? L - tx : tx, ly = mirrored ? W - ty : ty;

  int32_t speed = r[0] & 15, inverse = 9 - (r[0] >> 4);
  if (condition <= 1) {  // tired players are slower and less sure
    // Condition 0 takes 4 off the speed and adds 4 to inverse; condition 1 does so by 2. With r[0]
    // = $63, speed 3 and inverse 9 - 6 = 3 become 0 and 7 at condition 0.
    speed = clamp_to(speed + 2 * condition - 4, 0, 9);
    inverse = inverse + 4 - 2 * condition;
    if (inverse > 9 || inverse < 0) inverse = 9;
  }
  // Largest step per axis and call, from 8 at speed 0 to 26 at speed 9.
  const int32_t m = 2 * speed + 8;
  // Ten signed (x, y) byte pairs per formation: formation 2, slot 3 starts at offset 40 + 4 = 44.
  const uint32_t row = kFormationPositions[side] + 20u * formation + 2u * (slot - 1);
  const int32_t px = (int8_t)w[row], py = (int8_t)w[row + 1];
  // Along the pitch the table gives an offset from the current target, not a place. With px = 5
  // and q = 4 it is 40 / 4 = 10; with q = 2 it is 20, cut to 14 at speed 3.
  const int32_t nx = clamp_to(lx + clamp_to(px * 8 / q, -m, m), 0, L);
  // Across the pitch the table gives a place to head for, kept 16 from either side. With W = 500
  // and py = -20 it is 170; from ly = 300 and q = 4 the step of -32 is cut to -14 at speed 3,
  // giving 286.
  const int32_t aim = clamp_to(W / 2 + py * 4, 16, W - 16);
  const int32_t ny = clamp_to(ly + clamp_to((aim - ly) / q, -m, m), 0, W);
  const int32_t x = mirrored ? L - nx : nx, y = mirrored ? W - ny : ny;
  wr16(w, d + kPageTargetX, (uint16_t)x);
  wr16(w, d + kPageTargetY, (uint16_t)y);
  // Written even when the target ends up where it was; the result speaks for the target alone.
  w[d + kPageSpeed] = (uint8_t)speed;
  w[d + kPageInverse] = (uint8_t)inverse;
  w[d + kPageSkill] = r[2] >> 4;
  return x != tx || y != ty;
}
