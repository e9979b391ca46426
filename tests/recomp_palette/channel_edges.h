// The colour words of the palette tests' channel edge tables: every
// combination of the values 0, 1, 30 and 31 in red, green and blue, first
// without and then with bit 15 (128 words).
#pragma once
#include <cstdint>
#include <vector>

inline std::vector<uint16_t> edge_colours() {
  const int edges[4] = {0, 1, 30, 31};
  std::vector<uint16_t> v;
  for (int top = 0; top < 2; top++)
    for (int r : edges)
      for (int g : edges)
        for (int b : edges) v.push_back((uint16_t)(top << 15 | b << 10 | g << 5 | r));
  return v;
}
