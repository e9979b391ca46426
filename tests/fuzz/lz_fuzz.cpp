// Fuzz target for the cartridge's LZ decoder. The decoder also unpacks
// scenery from mod packs, so a block is outside input: whatever the bytes,
// it must stay inside its source and destination buffers, report a count
// within the limit, and decode the same bytes the same way every time.
//
// Input: two bytes of destination limit (0..65,535, little-endian), then
// the block. Both buffers are heap copies of exactly their size, so the
// address sanitizer sees any access past either end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/bridge/lz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const size_t limit = (size_t)(data[0] | data[1] << 8);
  std::vector<uint8_t> src(data + 2, data + size);
  std::vector<uint8_t> dst(limit), again(limit);
  size_t count = 0, count_again = 0;
  bool flag = false;
  const bool ok = lz_decode(src.empty() ? nullptr : src.data(), src.size(), dst.empty() ? nullptr : dst.data(), limit,
                            &count, &flag);
  if (!ok) return 0;
  if (count > limit) abort();
  if (!lz_decode(src.data(), src.size(), again.data(), limit, &count_again, nullptr)) abort();
  if (count_again != count || memcmp(dst.data(), again.data(), count) != 0) abort();
  if (flag) lz_interleave_groups(dst.data(), count);
  return 0;
}
