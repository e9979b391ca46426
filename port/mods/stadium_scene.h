// Puts a profiled stadium into the running game: hooks at the game's scene
// routines build the stadium's cartridge view (the shorter pitch) and hand
// it to the cartridge, set the game's base layout from the profile and put
// the profile's scenery over what the game decompressed into WRAM and VRAM.
// A fingerprint of the installed scenery travels with snapshots, and the
// scenery is re-installed after a load whose fingerprint differs. Game
// addresses arrive with the FastROM bit clear. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct Cart;
struct Ppu;

// At every routine entry and hooked address: builds, drops or fills in the
// view; false when a profiled stadium's view cannot be built.
bool stadium_scene_hook(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size, uint32_t address);
// At the ends of the game's scene graphics and palette loading: the
// scenery's tile blocks into VRAM and its palette into the colour buffer.
void stadium_resource_hook(Ppu *ppu, uint8_t *wram, uint32_t address);
// After a snapshot load or password import: the view for the stadium the
// loaded state shows (none outside a profiled match). False when it cannot
// be built.
bool stadium_restore_view(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size);
// Gives the cartridge its own image back and frees the view (shutdown).
void stadium_reset_view(Cart *cart);
// 128-bit fingerprint of the scenery for the stadium in WRAM $1FA2 (zero
// without scenery).
void scenery_fingerprint(const uint8_t *wram, uint8_t out[16]);
// After a snapshot load: the fingerprint it carried (present false: none).
void stadium_expect_fingerprint(const uint8_t fingerprint[16], bool present);
// Start of every rendered frame: re-installs the scenery once the loaded
// scene has settled, when the snapshot was taken with other scenery.
void stadium_restore_scenery(Ppu *ppu, uint8_t *wram);
// Whether a view is held, and for which stadium id (32 for none).
int32_t stadium_view_selected(void);
