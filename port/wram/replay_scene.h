// Work-RAM cells owned by the replay scene that the port reads or writes as
// well (port/wram/wram.h); the cells only the routines use are named in
// recomp/replay_scene/.
#pragma once
#include "port/wram/wram.h"

namespace replay_scene_wram {
constexpr WramField kSideTwoFlag = 0x1700;  // byte: non-zero takes team 2's control word ($98:F703)
}  // namespace replay_scene_wram
