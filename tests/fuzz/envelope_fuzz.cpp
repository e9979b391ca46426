// Fuzz target for the save envelopes: the header checks in front of every
// quicksave slot, campaign generation and favourite match, the description
// the listings show, and the listings' reads of those files. A save file is
// outside input (copied between machines, edited, cut short), so no bytes
// may crash the checks or the listings, read past the file, or pass as
// valid without the digest, identity and payload checks.
//
// Input: byte 0 picks what the harness repairs before the checks, so the
// later checks are reached too: bit 0 the payload size field, bit 1 the
// identity and option bits, bit 2 the digest; bit 3 set, the payload
// checker refuses the payload unless bit 4 is set; bits 5-6 where the bytes go: memory, a slot file,
// the favourite file or a campaign generation (bit 7: with the other
// generation also present, a valid one). The rest is the envelope.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "port/saves/save_campaign.h"
#include "port/saves/save_envelope.h"
#include "port/saves/save_favorite.h"
#include "port/saves/save_slots.h"
#include "runtime/core/sha256.h"
#include "tests/support/temp_dir.h"

namespace {

std::string g_dir;
uint8_t g_rom[65536];
bool g_payload_ok;

bool payload_check(const uint8_t *, size_t) { return g_payload_ok; }

void setup(void) {
  g_dir = make_temp_dir("brelvar_envelope_fuzz");
  if (g_dir.empty()) abort();
  atexit([] { remove_temp_dir(g_dir); });
  for (size_t i = 0; i < sizeof g_rom; i++) g_rom[i] = (uint8_t)(i * 31 + 7);
}

void put_u64(uint8_t *p, uint64_t v) {
  for (int i = 0; i < 8; i++) p[i] = (uint8_t)(v >> (8 * i));
}

void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
  if (fclose(f) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (g_dir.empty()) setup();
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  save_state_reset();
  if (!save_set_context(g_rom, sizeof g_rom, g_rom, sizeof g_rom, 0)) abort();
  g_payload_ok = !(mode & 8) || (mode & 16);
  set_snapshot_validator(payload_check);
  std::vector<uint8_t> b(data + 1, data + size);
  if (b.size() >= SAVE_ENVELOPE_HEADER_SIZE) {
    if (mode & 1) put_u64(b.data() + SAVE_OFF_PAYLOAD_SIZE, b.size() - SAVE_ENVELOPE_HEADER_SIZE);
    if (mode & 2) {
      memcpy(b.data() + SAVE_OFF_IDENTITY, save_identity(), 32);
      memset(b.data() + SAVE_OFF_OPTION_BITS, 0, 4);
    }
    if (mode & 4) {
      uint8_t digest[32];
      if (envelope_digest(b.data(), b.size(), digest)) memcpy(b.data() + SAVE_OFF_DIGEST, digest, 32);
    }
  }
  const bool valid = envelope_validate(b.empty() ? nullptr : b.data(), b.size());
  if (!valid && save_message()[0] == '\0') abort();  // every refusal says why
  if (valid) {
    // A valid envelope passed every check, the digest's among them.
    uint8_t digest[32];
    if (!envelope_digest(b.data(), b.size(), digest) || memcmp(digest, b.data() + SAVE_OFF_DIGEST, 32) != 0) abort();
    if (memcmp(b.data() + SAVE_OFF_IDENTITY, save_identity(), 32) != 0) abort();
    if (envelope_generation(b.data()) == 0) abort();
    char text[160];
    envelope_describe(b.data(), text, sizeof text);
    if (strnlen(text, sizeof text) >= sizeof text) abort();
  }
  const int where = (mode >> 5) & 3;
  if (where == 0) return 0;
  // The listings read the same bytes from the save folder.
  if (!save_set_folder(g_dir.c_str())) abort();
  char text[256];
  if (where == 1) {
    char path[SAVE_PATH_CAP];
    if (!slot_path(1, path)) abort();
    write_file(path, b);
    (void)slot_info(1, text, sizeof text);
    remove(path);
  } else if (where == 2) {
    char path[SAVE_PATH_CAP];
    if (!favorite_path(path, true)) abort();
    write_file(path, b);
    (void)favorite_info_text(text, sizeof text);
    uint8_t *payload = nullptr;
    size_t payload_size = 0;
    if (favorite_load(&payload, &payload_size)) free(payload);
    remove(path);
  } else {
    char paths[CAMPAIGN_FILES][SAVE_PATH_CAP];
    if (!campaign_paths(paths, true)) abort();
    write_file(paths[0], b);
    if (mode & 0x80) {
      static const uint8_t payload[16] = {'S', 'L', 'T', 'R'};
      SaveBuffer other;
      if (envelope_build(payload, sizeof payload, "other", 7, SAVE_KIND_CAMPAIGN, &other)) {
        write_file(paths[1], std::vector<uint8_t>(other.bytes, other.bytes + other.size));
        free(other.bytes);
      }
    }
    CampaignCandidate list[CAMPAIGN_FILES];
    const int n = campaign_read_generations(paths, list);
    if (n < 0 || n > CAMPAIGN_FILES) abort();
    campaign_free_candidates(list, n);
    (void)campaign_save_info(text, sizeof text);
    for (auto &p : paths) remove(p);
  }
  return 0;
}
