// The floor's shared instance of the interpreter core, in a unit of its own:
// one expansion of the instruction switch with the floor's bus inlined is a
// large function, and each further copy in a unit adds to its compile time.
#include "runtime/host/floor_bus.h"

namespace floor_detail {

INTERP_OUTLINE int floor_run_opcode(InterpCpu *in, uint32_t at, uint8_t op) {
  return FloorCore::run_opcode(in, at, op);
}

}  // namespace floor_detail
