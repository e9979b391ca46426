// Routine hooks and the gameplay identity.
//
// The port changes the game's behaviour at fixed game addresses without
// touching the recompiled routines: every block of a recompiled routine
// reports its address to the per-site hook, and the interpreter floor calls
// a pre-opcode hook at registered addresses. Both end in one dispatch (the
// replay cache, the stadium hooks and trace, the native gameplay changes),
// so a hook fires the same way whichever runs the routine.
//
// The gameplay identity is the option bits below plus the stadium-profile
// digest; it is part of every save's and password's identity, so changing
// the meaning of a bit orphans every save made before.
#pragma once
#include <cstddef>
#include <cstdint>

struct CpuState;
struct GameplaySettings;

// The PEA operand after which the game's code expects Y to be 0: the game's
// rule on PEA, which register_game_hooks gives the interpreter.
constexpr uint16_t kPeaClearsYOperand = 0xC2AE;

// GameplayOptionBits.
enum : uint32_t {
  kOptionDebugUnhooked = 1u << 0,    // debug_unhooked_code
  kOptionGoalkeeperAi = 1u << 1,     // gameplay_goalkeeper_ai
  kOptionPlayerAi = 1u << 2,         // gameplay_player_ai
  kOptionBugFixes = 1u << 3,         // gameplay_bug_fixes
  kOptionStadiumProfiles = 1u << 4,  // a stadium slot holds a profile
};

// Where the settings come from: called at every apply to refresh the
// settings in force (the shell copies its settings record). Null: none.
typedef void (*GameplaySettingsSource)(GameplaySettings *out);
void gameplay_set_settings_source(GameplaySettingsSource source);
// The untouched and the live (patched) cartridge images; the identity is
// applied only once both are set.
void gameplay_set_roms(const uint8_t *base_rom, size_t base_size, uint8_t *live_rom, size_t live_size);
// What ends the program when a stadium view cannot be built (the shell's
// fatal_error); without one the bridge prints the message and exits with 1.
typedef void (*BridgeFatalFn)(const char *message);
void bridge_set_fatal_handler(BridgeFatalFn fn);
// Called at the end of restore_stadium_view: the shell drops held input,
// re-reads the controllers, re-arms touch and marks the frame unhealthy.
typedef void (*BridgeInputRearmFn)(void);
void bridge_set_input_rearm(BridgeInputRearmFn fn);

// The bits a set of settings gives.
uint32_t gameplay_option_bits(const GameplaySettings *settings, bool any_stadium_profile);
// The identity last applied: bits (-1 before the first) and digest.
int32_t gameplay_applied_bits(void);
const uint8_t *gameplay_applied_digest(void);
// True while an online match runs: the settings in force do not change.
bool gameplay_options_frozen(void);

// Refreshes the settings (unless frozen), derives the bits and digest,
// installs the per-site hook and, when the identity changed and both ROM
// images are known, re-registers the hooks and hands the new identity to
// the saves and passwords (clearing the match snapshots made under the old).
void apply_gameplay_options(void);
// Installs the per-site hook and rebuilds the interpreter hook table.
void register_game_hooks(void);
// The per-site hook: every block start of every recompiled routine (bit 23 clear).
void routine_entry_hook(CpuState *cpu, uint32_t address);
// The interpreter floor's pre-opcode hook for the registered addresses.
void address_hook(CpuState *cpu, uint32_t address);
// After a snapshot load or a password import: rebuilds the stadium view and
// the state that depends on it.
void restore_stadium_view(void);

// Addresses currently registered with the interpreter (tests).
int game_hooks_registered(uint32_t *out, int capacity);
// Forgets the applied identity, the sources and callbacks (tests only).
void game_hooks_reset_for_tests(void);
