/*
 * Passes hits on game addresses to the replay cache, the stadium service and the gameplay changes,
 * and tracks the option identity the game is running under. Both hook entry points end in
 * dispatch, which offers the address to the services in a fixed order. apply_gameplay_options
 * refreshes the settings and compares the new bits and digest with those last applied; a
 * difference rebuilds the hook table and hands the identity to saves and passwords. The callbacks,
 * ROM pointers and last identity live in g_hooks, and the setters merely store there, so new ROMs
 * or a new source count from the next apply.
 */
#include "port/bridge/game_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/bridge/bridge_services.h"
#include "port/bridge/gameplay.h"
#include "port/render/render.h"
#include "port/saves/save_envelope.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/interp/interp.h"
#include "runtime/host/floor.h"
#include "runtime/machine/machine.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/script.h"

namespace {

// The hooked game addresses, group by group, in registration order.
const uint32_t kWidescreenHooks[] = {0x8BA997, 0x8BAAFD, 0x8BAE80};
const uint32_t kStadiumHooks[] = {0x85A50A, 0xA4E0B3, 0x8BDB65, 0x98F205, 0xA4D7CE, 0xA4D6B2, 0xA4D6C5, 0x8B8CEC,
                                  0x8B8DC0, 0x8B8DC1, 0x80BBE4, 0x80B909, 0x80B90D, 0x808DB8, 0x8B85E3, 0x8B86E9,
                                  0x83B165, 0x83B082, 0x8B8CEB, 0x8B8CC4, 0x80B518, 0x8B8000};
const uint32_t kStadiumTraceHooks[] = {0x80B8BA, 0x80B90F};
// GameplayKeeper matches these with bit 23 masked off, so $A4DBF6 arrives there as $24DBF6. An
// address added here does nothing in the gameplay code without a case for it there.
const uint32_t kFixHooks[] = {0x848048, 0x8485D1, 0x86B12C, 0x838DAB, 0x86DBBE, 0xA4DBF6, 0x8AB3FE};
const uint32_t kGoalkeeperHooks[] = {0x84DEDE};
const uint32_t kOutfieldHooks[] = {0x84C638, 0x84C63D};
// The sum of the groups above: 3 + 22 + 2 + 7 + 1 + 2. Raise it when a group grows, or the extra
// addresses are hooked but missing from the recorded list.
constexpr int kMaxRegistered = 37;

// The ROM pointers are borrowed, not copied, so both images must outlive their use here.
struct HookState {
  GameplaySettingsSource source;
  const uint8_t *base_rom;
  size_t base_size;
  uint8_t *live_rom;
  size_t live_size;
  BridgeFatalFn fatal;
  BridgeInputRearmFn rearm;
  int32_t applied_bits;  // -1 until the first application
  uint8_t applied_digest[32];
  bool frozen;
  uint32_t registered[kMaxRegistered];
  int registered_count;
};
HookState g_hooks = {nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, -1, {}, false, {}, 0};

[[noreturn]] void fail(const char *message) {
  // A handler that returns does not let the game go on: the message is printed and the process
  // exits.
  if (g_hooks.fatal) g_hooks.fatal(message);
  fprintf(stderr, "[FATAL ERROR] %s\n", message);
  exit(1);
}

template <size_t N>
void add_group(const uint32_t (&addresses)[N]) {
  for (uint32_t a : addresses) {
    interp_hook_add(a, address_hook);
    if (g_hooks.registered_count < kMaxRegistered) g_hooks.registered[g_hooks.registered_count++] = a;
  }
}

Ppu *machine_ppu(void) { return g_snes ? g_snes->ppu : nullptr; }
Cart *machine_cart(void) { return g_snes ? g_snes->cart : nullptr; }

// One dispatch for both hook kinds: every service rejects a non-matching
// address with a few comparisons.
void dispatch(CpuState *cpu, uint32_t address, int native) {
  if (!cpu) return;
  const BridgeServices &s = *bridge_services();
  uint8_t *wram = cpu->wram;
  // Recompiled blocks report with bit 23 clear; setting it gives the cache one form of the address
  // from both kinds of hook. GameplayKeeper makes the same yield test, while the stadium calls run
  // regardless.
  if (!native || !recomp_yield_due(cpu)) s.replay.object_cache_step(wram, address | 0x800000);
  s.stadium.resource_hook(machine_ppu(), wram, address);
  // False means the profile could not be built, not that the address was of no interest, so it
  // ends the program.
  if (!s.stadium.scene_hook(machine_cart(), wram, g_hooks.live_rom, g_hooks.live_size, address)) {
    fail("Cannot construct the selected stadium profile");
  }
  s.stadium.trace_event(wram, address);
  GameplayKeeper(cpu, address, native);
}

}  // namespace

void gameplay_set_settings_source(GameplaySettingsSource source) { g_hooks.source = source; }

void gameplay_set_roms(const uint8_t *base_rom, size_t base_size, uint8_t *live_rom, size_t live_size) {
  g_hooks.base_rom = base_rom;
  g_hooks.base_size = base_size;
  g_hooks.live_rom = live_rom;
  g_hooks.live_size = live_size;
}

void bridge_set_fatal_handler(BridgeFatalFn fn) { g_hooks.fatal = fn; }
void bridge_set_input_rearm(BridgeInputRearmFn fn) { g_hooks.rearm = fn; }

// Goalkeeper AI and bug fixes alone give 2 + 8 = 10. Null settings can still yield the stadium
// bit.
uint32_t gameplay_option_bits(const GameplaySettings *s, bool any_stadium_profile) {
  uint32_t bits = 0;
  if (s && s->debug_unhooked_code) bits |= kOptionDebugUnhooked;
  if (s && s->gameplay_goalkeeper_ai) bits |= kOptionGoalkeeperAi;
  if (s && s->gameplay_player_ai) bits |= kOptionPlayerAi;
  if (s && s->gameplay_bug_fixes) bits |= kOptionBugFixes;
  if (any_stadium_profile) bits |= kOptionStadiumProfiles;
  return bits;
}

int32_t gameplay_applied_bits(void) { return g_hooks.applied_bits; }
const uint8_t *gameplay_applied_digest(void) { return g_hooks.applied_digest; }
bool gameplay_options_frozen(void) { return g_hooks.frozen; }

void apply_gameplay_options(void) {
  const BridgeServices &s = *bridge_services();
  // Both players of an online match must run the same game: while a session
  // runs, a changed setting waits until it has ended.
  const bool frozen = s.netplay.is_running();
  // Compared with the previous state so the message appears once when a match starts, not at each
  // apply.
  if (frozen && !g_hooks.frozen) printf("[Gameplay] Options frozen while the online match runs\n");
  g_hooks.frozen = frozen;
  if (!frozen && g_hooks.source) {
    GameplaySettings fresh = {};
    g_hooks.source(&fresh);
    gameplay_settings_store(&fresh);
  }

  const bool any_profile = s.stadium.any_profile();
  const uint32_t bits = gameplay_option_bits(gameplay_settings(), any_profile);
  // Stays zero without a profile, so the comparison below then depends on the bits alone.
  uint8_t digest[32] = {};
  if (bits & kOptionStadiumProfiles) s.stadium.profiles_digest(digest);
  // Installed ahead of the early returns, so recompiled blocks are dispatched even before the ROMs
  // are known.
  recomp_set_site_hook(routine_entry_hook);
  if (!g_hooks.base_rom || !g_hooks.live_rom) return;
  // Widened to 64 bits so that the initial -1 differs from any set of bits; the first apply with
  // both ROMs therefore always goes through.
  if ((int64_t)bits == g_hooks.applied_bits && memcmp(digest, g_hooks.applied_digest, 32) == 0) return;

  register_game_hooks();
  keeper_event_latch_reset();
  // The saves get the new digest and context before the old snapshots and checkpoint are dropped
  // below.
  save_set_stadium_digest((bits & kOptionStadiumProfiles) ? digest : nullptr);
  save_set_context(g_hooks.base_rom, g_hooks.base_size, g_hooks.live_rom, g_hooks.live_size, bits);
  s.saves.password_set_context(g_hooks.base_rom, g_hooks.base_size, g_hooks.live_rom, g_hooks.live_size, bits);
  g_hooks.applied_bits = (int32_t)bits;
  memcpy(g_hooks.applied_digest, digest, 32);
  // Snapshots taken under the old identity no longer apply.
  s.saves.clear_all();
  s.saves.checkpoint_reset();
  s.menu.invalidate_save_info();
}

// The game's code relies on PEA $C2AE clearing Y before the push (any other
// operand leaves Y alone); the interpreter applies the rule the bridge gives.
static void game_pea_rule(InterpCpu *cpu, uint16_t operand) {
  if (operand == kPeaClearsYOperand) cpu->y = 0;
}

void register_game_hooks(void) {
  const BridgeServices &s = *bridge_services();
  interp_set_pea_rule(game_pea_rule);
  const GameplaySettings &settings = *gameplay_settings();
  recomp_set_site_hook(routine_entry_hook);
  // Starts again from an empty table, so hooks of an option since switched off do not linger; the
  // recorded count is reset with it.
  interp_hook_add(0, nullptr);
  g_hooks.registered_count = 0;
  add_group(kWidescreenHooks);
  const bool trace = s.stadium.trace_open();
  // Tracing needs the stadium addresses even with no profile loaded. With neither, and the three
  // gameplay settings at 1, 3 + 7 + 1 + 2 = 13 addresses are registered.
  if (trace || s.stadium.any_profile()) add_group(kStadiumHooks);
  if (trace) add_group(kStadiumTraceHooks);
  if (settings.gameplay_bug_fixes == 1) add_group(kFixHooks);
  if (settings.gameplay_goalkeeper_ai == 1) add_group(kGoalkeeperHooks);
  if (settings.gameplay_player_ai == 1) add_group(kOutfieldHooks);
}

void routine_entry_hook(CpuState *cpu, uint32_t address) { dispatch(cpu, address, 1); }
void address_hook(CpuState *cpu, uint32_t address) { dispatch(cpu, address, 0); }

void restore_stadium_view(void) {
  const BridgeServices &s = *bridge_services();
  uint8_t *wram = g_cpu.wram;
  if (!s.stadium.restore_view(machine_cart(), wram, g_hooks.live_rom, g_hooks.live_size)) {
    fail("Cannot restore the stadium cartridge view");
  }
  // -1 tells the renderer and the HD set that no custom stadium is shown.
  int32_t key = -1;
  uint32_t generation = 0;
  if (wram) {
    const int32_t id = le_get16(wram + kOptStadium);
    const uint16_t mode = le_get16(wram + kGameMode);
    // A profile counts only in these four game modes and when the base layout is not 8; otherwise
    // the key stays -1 even if the slot holds one.
    if (s.stadium.profile_for(id) && wram[kBaseLayout] != 8 && (mode == 4 || mode == 6 || mode == 8 || mode == 19)) {
      key = id;
      generation = s.stadium.generation();
    }
  }
  render_set_stadium_key(key, generation);
  s.stadium.select_hd_set(key, generation);
  // The latch and the checkpoint describe play before the load, so they are dropped along with the
  // old view.
  keeper_event_latch_reset();
  if (g_hooks.rearm) g_hooks.rearm();
  s.saves.checkpoint_reset();
}

// Returns the full count whatever fits: with 13 registered and room for 5, it writes 5 and returns
// 13. A null out just asks for the count.
int game_hooks_registered(uint32_t *out, int capacity) {
  int n = g_hooks.registered_count;
  for (int i = 0; out && i < n && i < capacity; i++) out[i] = g_hooks.registered[i];
  return n;
}

void game_hooks_reset_for_tests(void) {
  g_hooks = HookState{nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, -1, {}, false, {}, 0};
  recomp_set_site_hook(nullptr);
  interp_hook_add(0, nullptr);
}
