// Routines named in the interpreter target list while alive: a native
// variant that consults the list (the resource loader) then hands its whole
// routine over through bridge_scoped, which the fixture records, so a test
// supplies its effect as for an interpreted callee.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "runtime/host/floor.h"

class InterpretedTargets {
 public:
  explicit InterpretedTargets(const char *addresses) {
    // One file per process: test programs run side by side.
    path_ = std::string(BRELVAR_BINARY_DIR) + "/kernel_test_targets_" + std::to_string(getpid()) + ".txt";
    if (FILE *f = fopen(path_.c_str(), "w")) {
      fputs(addresses, f);
      fclose(f);
    }
    plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", path_.c_str());
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
  }
  ~InterpretedTargets() {
    plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", "");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    remove(path_.c_str());
  }

 private:
  std::string path_;
};
