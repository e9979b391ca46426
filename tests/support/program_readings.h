// The test program's readings with its neighbours' as one set (kept apart
// from readings.h, which every generated reading file includes).
#pragma once
#include <vector>

#include "tests/support/readings.h"

inline const Readings &program_readings() {
  static const Readings all = [] {
    std::vector<const ReadingFile *> files;
    uint32_t n = 0;
    const ReadingFile *const *own = readings_table(&n);
    files.assign(own, own + n);
    const ReadingFile *const *nb = neighbour_readings_table(&n);
    files.insert(files.end(), nb, nb + n);
    return Readings(files.data(), (uint32_t)files.size());
  }();
  return all;
}
