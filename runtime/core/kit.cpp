// The routine kit's out-of-line paths.
#include "runtime/core/kit.h"

uint32_t rk_return_rest(CpuState *cpu, const RkFrame *f, uint32_t site, int size, uint16_t e, uint32_t t) {
  uint16_t r = f->entry_s;
  int k = f->entry_kind;
  // An RTS out of a frame entered by JSL stays in this routine's bank: it
  // reaches the caller's return point only when the caller shares the bank.
  // From another bank it lands elsewhere, as any return that misses its
  // frame's target does.
  const bool near_out_of_long = k == 3 && size == 2 && f->has_expected && ((t ^ f->expected) & 0x7F0000) != 0;
  if ((k == size || near_out_of_long) && e == r) {
    // (A return to the expected address never gets here.)
    if (!dispatch_has_native(cpu, t)) {
      recomp_leave();
      return bridge_return_mismatch(cpu, t, site);
    }
  }
  if (e != r) {
    int32_t n = recomp_find_frame_by_s(e);
    if (n >= 0) {
      recomp_leave();
      return (uint32_t)n;
    }
    if (bridge_return_escapes(e, cpu->s)) {
      recomp_leave();
      return recomp_bail(cpu, t);
    }
    if ((int16_t)(uint16_t)(e - r) >= 0 && bridge_should_bail()) {
      recomp_leave();
      return bridge_return_mismatch(cpu, t, site);
    }
    if (cpu->s == r && bridge_should_bail()) {
      recomp_leave();
      return bridge_return_mismatch(cpu, t, site);
    }
    if ((int16_t)(uint16_t)(r - e) > 0) {
      if ((int16_t)(uint16_t)(cpu->s - r) > 0) {
        recomp_leave();
        return bridge_return_mismatch(cpu, t, site);
      }
      if (!dispatch_has_native(cpu, t)) {
        recomp_leave();
        return bridge_dispatch_miss(cpu, t, site, (uint16_t)(r + size));
      }
    }
  }
  recomp_leave();
  return dispatch_indirect(cpu, t, (uint16_t)(r + size), site);
}
