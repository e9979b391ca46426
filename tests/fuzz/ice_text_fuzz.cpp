// Fuzz target for the ICE texts the peer sends through the lobby: session
// descriptions go through the relay-only and candidate-free filters,
// candidate lines through the kind and address readers. The peer's text is
// outside input, so nothing may read or write past a buffer, whatever its
// lines, blanks or lengths, and a filtered text must still hold only what
// the filter keeps.
//
// Input: the first byte picks the output room (1 to 4,096 bytes), the rest
// is the text (at most 4,095 bytes, as a signal holds at most 2,047).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/lockstep/rnet_ice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const size_t cap = 1 + (size_t)data[0] * 16;
  std::vector<char> text(data + 1, data + size);
  if (text.size() > ICE_DESCRIPTION_CAP - 1) text.resize(ICE_DESCRIPTION_CAP - 1);
  text.push_back('\0');
  std::vector<char> out(cap);  // exactly `cap` bytes: ASan sees any overrun

  for (int keep_relay = 0; keep_relay < 2; keep_relay++) {
    if (rnet_ice_filter_sdp(text.data(), out.data(), cap, keep_relay != 0) != 0) continue;
    const size_t n = strlen(out.data());
    if (n >= cap) abort();
    // Every kept line ends with LF and no candidate line survives that the
    // filter drops.
    if (n > 0 && out[n - 1] != '\n') abort();
    for (const char *line = out.data(); *line;) {
      const char *end = strchr(line, '\n');
      std::string l(line, (size_t)(end - line));
      const size_t skip = l.find_first_not_of(" \t");
      const std::string rest = skip == std::string::npos ? "" : l.substr(skip);
      const bool candidate = rest.rfind("a=candidate:", 0) == 0 || rest.rfind("candidate:", 0) == 0;
      if (candidate && (!keep_relay || l.find(" typ relay") == std::string::npos)) abort();
      line = end + 1;
    }
  }
  const char *kind = rnet_ice_candidate_kind(text.data());
  if (!kind || !*kind) abort();
  const int cls = rnet_ice_candidate_address_class(text.data());
  if (cls != ICE_ADDR_OTHER && cls != ICE_ADDR_PRIVATE && cls != ICE_ADDR_PUBLIC) abort();
  return 0;
}
