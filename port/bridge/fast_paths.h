// Native bodies the recompiled game calls at the entry of two routines:
// the graphics block-list loader ($80:B527), which unpacks the cartridge's
// compressed blocks straight into WRAM or VRAM, and the recorder in front of
// the sound request routine ($80:BFAE), which notes the voice line asked for.
#pragma once
#include <cstdint>

struct CpuState;

// Game addresses.
constexpr uint32_t kGfxBlockListRoutine = 0x80B527;
constexpr uint32_t kSoundRequestRoutine = 0x80BFAE;
constexpr uint8_t kGfxBlockListBank = 0x82;
// The game's deferred-load words its own loader consults on entry.
constexpr uint16_t kWramDeferMode = 0x0100;
constexpr uint16_t kWramDeferScene = 0x1F00;
constexpr uint16_t kWramDeferredDescriptors = 0x0130;

// Called by CODE_80B527_M0X0 / CODE_80B527_M1X1 at entry: loads the list at
// $82:0000 | X. True: the routine returns to its caller at once (popping its
// three-byte return address as its RTL would). False (null state, unknown
// list format): the routine runs its own code.
bool gfx_block_list_hook(CpuState *cpu);
// Loads the block list at a 24-bit address (format 0 to VRAM, format 1 to
// WRAM), then leaves the deferred-load words and the CPU state as the game's
// routine does. False, with nothing changed, for any other format byte.
bool gfx_block_list_load(CpuState *cpu, uint32_t list);
// Tests only: the lines of lists that run to the end of their bank, said
// for the first four of a process, are counted again from none.
void gfx_block_list_reset_for_tests(void);

// Called by CODE_80BFAE_M0X0 at entry; the routine always continues with its
// own code. Records the name of the sound number in A.
int voice_line_hook(CpuState *cpu);
// Name of a sound number (0..74), "Unknown Voice Line" for any other.
const char *voice_line_name(uint32_t number);
// The most recent recorded name (null before the first) and the call count.
const char *voice_line_last(void);
uint64_t voice_line_calls(void);
