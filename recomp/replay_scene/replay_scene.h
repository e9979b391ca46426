// The routines of the replay scene, the extra-object sprites and the player
// steps of bank $98 that other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The replay scene: snapshot, entering and leaving, drawing one frame.

// Extra-object records, pre-match scene, home-ground and colour-clash flags.

// Byte-width entries, the sprite-tile upload budget and the player steps.
