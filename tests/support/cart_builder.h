// Synthetic cartridge images for tests: a LoROM or HiROM image with a valid
// internal header (title, map mode, chipset, sizes, checksum), the interrupt
// vectors, and 65816 bytes placed at SNES addresses. No game ROM is needed
// anywhere: every test builds the few bytes it runs.
//
//   CartBuilder cart(CartBuilder::kLoRom, 0x20000);
//   cart.title("TEST").put(0x808000, {0x78, 0xA9, 0x01, 0xDB});  // SEI; LDA #1; STP
//   std::vector<uint8_t> image = cart.build();
//
// Plain C++ (no test framework): any test or benchmark may use it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Vector addresses in bank $00.
enum CartVector : uint16_t {
  kVecNativeCop = 0xFFE4,
  kVecNativeBrk = 0xFFE6,
  kVecNativeAbort = 0xFFE8,
  kVecNativeNmi = 0xFFEA,
  kVecNativeIrq = 0xFFEE,
  kVecEmuCop = 0xFFF4,
  kVecEmuAbort = 0xFFF8,
  kVecEmuNmi = 0xFFFA,
  kVecReset = 0xFFFC,
  kVecEmuIrq = 0xFFFE,
};

class CartBuilder {
 public:
  enum Map { kLoRom, kHiRom };

  // A fresh image is zero-filled, titled "BRELVAR TEST", with map mode $20
  // (LoROM) or $21 (HiROM), chipset 0, no battery RAM, region 1, and the
  // reset vector pointing at $8000, where SEI; STP ($78 $DB) waits.
  // rom_size: at least 32 KB (HiROM: 64 KB); any size, not only powers of two.
  explicit CartBuilder(Map map = kLoRom, uint32_t rom_size = 0x20000);

  // Header fields (each returns the builder for chaining).
  CartBuilder &title(const char *text);  // up to 21 characters, blank-padded
  CartBuilder &map_mode(uint8_t value);
  CartBuilder &chipset(uint8_t value);
  CartBuilder &rom_size_byte(uint8_t value);  // default: from the image size
  CartBuilder &ram_size_byte(uint8_t value);  // battery RAM = 1 KB << value (with a chipset that has RAM)
  CartBuilder &region(uint8_t value);
  CartBuilder &maker(uint8_t value);
  CartBuilder &version(uint8_t value);
  CartBuilder &vector(CartVector which, uint16_t target);
  // Keep the checksum fields as set with raw_header instead of computing them.
  CartBuilder &keep_checksum(bool keep);

  // Bytes at a SNES address (any bank that maps ROM for this layout, e.g.
  // $00:8000 or $80:8000 for LoROM, $C0:0000 for HiROM); a run may cross
  // into the next bank. False (nothing written) when part of it is not ROM.
  bool put(uint32_t addr24, const uint8_t *bytes, size_t n);
  bool put(uint32_t addr24, std::initializer_list<uint8_t> bytes);
  // ROM offset of an address for this layout and size, or -1.
  int64_t rom_offset(uint32_t addr24) const;
  static int64_t rom_offset(Map map, uint32_t rom_size, uint32_t addr24);

  // Raw access to the image (before build fills the header and checksum).
  uint8_t *data() { return rom_.data(); }
  uint32_t size() const { return (uint32_t)rom_.size(); }
  // Offset of the 32-byte header block: $7FC0 (LoROM) or $FFC0 (HiROM).
  uint32_t header_offset() const { return map_ == kLoRom ? 0x7FC0 : 0xFFC0; }
  // Writes a header byte at header_offset() + index (index may be negative
  // for the extended header, or up to 63 for the vectors).
  CartBuilder &raw_header(int index, uint8_t value);

  // The finished image: header fields written, checksum and complement
  // computed over the whole image; with copier_header 512 zero bytes come
  // first.
  std::vector<uint8_t> build(bool copier_header = false);

 private:
  Map map_;
  std::vector<uint8_t> rom_;
  bool keep_checksum_ = false;
  bool rom_size_set_ = false;
};
