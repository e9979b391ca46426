// The cartridge of the flow step and flow script tests: what the flow
// step's callees read (the sub-step table and the presentation's tables,
// the state blocks' frame tables and pictures, the display records' list,
// tables and jump tables), the flow scripts of the two start routines in
// bank $81 and their effect entries in bank $A4, and stand-ins for the
// routines no reading holds: the slot fill $A4:B7AF as the flow helpers'
// tests model it, the caption transfer $A4:A974 and the other callees of
// the sub-steps (RTL). Every stand-in goes only where no reading holds
// bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_flow_choice/choice_cart.h"
#include "tests/recomp_flow_step/scripts_cart.h"
#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/recomp_scene_objects/scene_cart.h"
#include "tests/support/bytes.h"

namespace flow_step_cart {

using Covered = std::function<bool(uint32_t)>;

using scripts_cart::entry;
using scripts_cart::entry_data;
using scripts_cart::entry_task;
using scripts_cart::put_entries;
using scripts_cart::put_scripts;
using scripts_cart::script;

inline void put_stand_ins(const Put &put, const Covered &covered) {
  for (uint32_t a : {0xA4A974u, 0xA4BFC7u, 0xA4BFF5u, 0x8B85E3u})
    if (!covered(a)) put(a, {0x6B});
  if (!covered(0x86D4F3))
    put(0x86D4F3, {0xAD, (uint8_t)substeps_cart::kCommentaryAnswer, (uint8_t)(substeps_cart::kCommentaryAnswer >> 8), 0x6B});
}

inline void put(const Put &put, const Covered &covered) {
  substeps_cart::put_tables(put);
  blocks_cart::put(put);
  scene_cart::put_list(put, 3);
  scene_cart::put_walk_tables(put);
  scripts_cart::put(put, covered);
  put_stand_ins(put, covered);
}

}  // namespace flow_step_cart
