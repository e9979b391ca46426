// A call site that links only some of its callee's native variants: a call
// in a flag combination outside that set goes through bridge_call even when
// the callee has a native variant for it.
#pragma once
#include "runtime/core/kit.h"

constexpr RkCallee rk_linked(const RkCallee &c, bool m0x0, bool m0x1, bool m1x0, bool m1x1) {
  return RkCallee{c.address, RkVariants{{m0x0 ? c.variants.v[0] : nullptr, m0x1 ? c.variants.v[1] : nullptr,
                                         m1x0 ? c.variants.v[2] : nullptr, m1x1 ? c.variants.v[3] : nullptr}}};
}
