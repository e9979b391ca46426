// The routines of the special match types and the number panels that other
// code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The special match sequence, countdown clocks, digits and score panels.

// Bank $0C: computed-jump entries, the special-match frame step, kick-off,
// situations, play step and presentation roll.
