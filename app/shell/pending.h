// Stand-ins for the services the shell calls whose components are not in the
// program yet: stadium scenery. Each keeps the real service's name and
// arguments and does what the real one does when it has nothing to do, so
// swapping one in is a matter of deleting its line here and including its
// header. They live in their own namespace so that a real service of the
// same name never clashes at link time.
#pragma once
#include <cstdint>
#include <cstdio>

namespace pending {

// ---- Stadium profiles and scenery ------------------------------------------------
// The HD entries of stadium id's scenery, in list order: up to `capacity`
// keys and resolved picture paths; the count. No profiles, no entries.
inline int stadium_scenery_hd(int32_t /*id*/, uint64_t * /*keys*/, const char ** /*paths*/, int /*capacity*/) {
  return 0;
}
inline void stadium_reset_view(void) {}

}  // namespace pending
