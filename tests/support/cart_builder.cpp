// Synthetic cartridge images.
#include "tests/support/cart_builder.h"

#include <cstring>

// The image is sized before any header write, because raw_header drops bytes that fall outside it.
// The minimum keeps the header and vectors inside the image: LoROM ends them at $7FFF, HiROM at
// $FFFF.
CartBuilder::CartBuilder(Map map, uint32_t rom_size) : map_(map) {
  uint32_t min = map == kLoRom ? 0x8000u : 0x10000u;
  rom_.assign(rom_size < min ? min : rom_size, 0);
  title("BRELVAR TEST");
  map_mode(map == kLoRom ? 0x20 : 0x21);
  chipset(0);
  ram_size_byte(0);
  region(1);
  maker(0x01);
  version(0);
  vector(kVecReset, 0x8000);
  put(0x008000, {0x78, 0xDB});  // SEI; STP
}

// A write outside the image is silently ignored. The sum is signed 64-bit, so a negative index
// cannot wrap.
CartBuilder &CartBuilder::raw_header(int index, uint8_t value) {
  int64_t at = (int64_t)header_offset() + index;
  if (at >= 0 && at < (int64_t)rom_.size()) rom_[(size_t)at] = value;
  return *this;
}

CartBuilder &CartBuilder::title(const char *text) {
  size_t n = text ? strlen(text) : 0;
  // Longer text is cut at 21 characters; null gives an all-blank title.
  for (int i = 0; i < 21; i++) raw_header(i, i < (int)n ? (uint8_t)text[i] : (uint8_t)' ');
  return *this;
}
CartBuilder &CartBuilder::map_mode(uint8_t v) { return raw_header(21, v); }
CartBuilder &CartBuilder::chipset(uint8_t v) { return raw_header(22, v); }
CartBuilder &CartBuilder::rom_size_byte(uint8_t v) {
  // Tells build to keep this value instead of deriving one.
  rom_size_set_ = true;
  return raw_header(23, v);
}
CartBuilder &CartBuilder::ram_size_byte(uint8_t v) { return raw_header(24, v); }
CartBuilder &CartBuilder::region(uint8_t v) { return raw_header(25, v); }
CartBuilder &CartBuilder::maker(uint8_t v) { return raw_header(26, v); }
CartBuilder &CartBuilder::version(uint8_t v) { return raw_header(27, v); }
CartBuilder &CartBuilder::keep_checksum(bool keep) {
  keep_checksum_ = keep;
  return *this;
}

// Stored low byte first. The reset vector $FFFC gives index 60, so file offset $7FFC in LoROM and
// $FFFC in HiROM.
CartBuilder &CartBuilder::vector(CartVector which, uint16_t target) {
  int index = (int)which - 0xFFC0;
  raw_header(index, (uint8_t)target);
  raw_header(index + 1, (uint8_t)(target >> 8));
  return *this;
}

int64_t CartBuilder::rom_offset(Map map, uint32_t rom_size, uint32_t addr24) {
  uint8_t bank = (uint8_t)(addr24 >> 16);
  uint16_t off = (uint16_t)addr24;
  // Banks $7E and $7F are work RAM.
  if (bank == 0x7E || bank == 0x7F) return -1;
  bool system = !(bank & 0x40);
  int64_t at;
  if (map == kLoRom) {
    if (system && off < 0x8000) return -1;
    // Each bank holds 32 KB and bit 7 is dropped: $81:8000 and $01:8000 both give $8000.
    at = ((int64_t)(bank & 0x7F) << 15) | (off & 0x7FFF);
  } else {
    if (system && off < 0x8000) return -1;
    at = ((int64_t)(bank & 0x3F) << 16) | off;
  }
  // Addresses past the end are refused, not mirrored.
  return at < (int64_t)rom_size ? at : -1;
}

int64_t CartBuilder::rom_offset(uint32_t addr24) const { return rom_offset(map_, size(), addr24); }

bool CartBuilder::put(uint32_t addr24, const uint8_t *bytes, size_t n) {
  // Check the whole run first so a refused put writes nothing.
  std::vector<int64_t> at(n);
  uint32_t a = addr24;
  for (size_t i = 0; i < n; i++) {
    at[i] = rom_offset(a);
    if (at[i] < 0) return false;
    uint16_t off = (uint16_t)(a + 1);
    uint8_t bank = (uint8_t)(a >> 16);
    if (off == 0) {
      bank++;
      // LoROM resumes at $8000 in every bank, since offset $0000 there would name the same ROM
      // byte.
      off = (!(bank & 0x40) || map_ == kLoRom) ? 0x8000 : 0x0000;
    }
    a = ((uint32_t)bank << 16) | off;
  }
  for (size_t i = 0; i < n; i++) rom_[(size_t)at[i]] = bytes[i];
  return true;
}

bool CartBuilder::put(uint32_t addr24, std::initializer_list<uint8_t> bytes) {
  return put(addr24, bytes.begin(), bytes.size());
}

std::vector<uint8_t> CartBuilder::build(bool copier_header) {
  if (!rom_size_set_) {
    // Smallest power of two that holds the image: $20000 bytes give 7. It is written before the
    // sum, which includes it.
    uint8_t b = 0;
    while (b < 15 && (1024u << b) < rom_.size()) b++;
    raw_header(23, b);
  }
  if (!keep_checksum_) {
    // These placeholders add 510, as do any checksum and its complement, so storing the real
    // values leaves the sum unchanged.
    raw_header(28, 0xFF);
    raw_header(29, 0xFF);
    raw_header(30, 0x00);
    raw_header(31, 0x00);
    uint32_t sum = 0;
    for (uint8_t v : rom_) sum += v;
    uint16_t checksum = (uint16_t)sum;
    uint16_t complement = (uint16_t)~checksum;
    raw_header(28, (uint8_t)complement);
    raw_header(29, (uint8_t)(complement >> 8));
    raw_header(30, (uint8_t)checksum);
    raw_header(31, (uint8_t)(checksum >> 8));
  }
  std::vector<uint8_t> image;
  if (copier_header) image.assign(512, 0);
  image.insert(image.end(), rom_.begin(), rom_.end());
  return image;
}
