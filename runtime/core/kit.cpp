// The routine kit's out-of-line paths.
#include "runtime/core/kit.h"

uint32_t rk_return_rest(CpuState *cpu, const RkFrame *f, uint32_t site, int size, uint16_t e, uint32_t t) {
  uint16_t r = f->entry_s;
  int k = f->entry_kind;
  if (k == size && e == r) {
    // (A return to the expected address never gets here.)
    if (!dispatch_has_native(cpu, t)) {
      rk_leave(f);
      return bridge_return_mismatch(cpu, t, site);
    }
  }
  if (e != r) {
    int32_t n = recomp_find_frame_by_s(e);
    if (n >= 0) {
      rk_leave(f);
      return (uint32_t)n;
    }
    if (bridge_return_escapes(e, cpu->s)) {
      rk_leave(f);
      return recomp_bail(cpu, t);
    }
    if ((int16_t)(uint16_t)(e - r) >= 0 && bridge_should_bail()) {
      rk_leave(f);
      return bridge_return_mismatch(cpu, t, site);
    }
    if (cpu->s == r && bridge_should_bail()) {
      rk_leave(f);
      return bridge_return_mismatch(cpu, t, site);
    }
    if ((int16_t)(uint16_t)(r - e) > 0) {
      if ((int16_t)(uint16_t)(cpu->s - r) > 0) {
        rk_leave(f);
        return bridge_return_mismatch(cpu, t, site);
      }
      if (!dispatch_has_native(cpu, t)) {
        rk_leave(f);
        return bridge_dispatch_miss(cpu, t, site, (uint16_t)(r + size));
      }
    }
  }
  rk_leave(f);
  return dispatch_indirect(cpu, t, (uint16_t)(r + size), site);
}
