// Work RAM of the special match types and the number panels.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace special_matches_wram {

}  // namespace special_matches_wram
