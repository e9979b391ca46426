// Readings: the 65816 instruction sequences that native routines follow,
// assembled at build time from ca65 sources beside their tests
// (cmake/Readings.cmake). A chunk is one run of bytes read at one set of
// widths: the main reading of its address, or an other-width reading of the
// same bytes (m/x 0 or 1; 255 for the main one). Addresses are 24-bit
// bank-$80 addresses; compare sites with bit 23 cleared.
#pragma once
#include <cstdint>
#include <vector>

struct ReadingChunk {
  const char *segment;
  uint32_t at;
  uint8_t m, x;  // widths of an other-width reading; 255 for the main one
  const uint8_t *bytes;
  uint32_t size;
  const uint32_t *starts;  // instruction starts, ascending
  uint32_t start_count;
};

struct ReadingLabel {
  const char *name;
  uint32_t address;
};

struct ReadingFile {
  const char *name;
  const ReadingChunk *chunks;
  uint32_t chunk_count;
  const ReadingLabel *labels;
  uint32_t label_count;
};

// Every reading file of the test program (generated per program).
const ReadingFile *const *readings_table(uint32_t *count);
// The reading files of neighbouring packages the program also carries
// (their routines are called by its own; generated per program).
const ReadingFile *const *neighbour_readings_table(uint32_t *count);

// Lookups over a set of reading files.
class Readings {
 public:
  explicit Readings(const ReadingFile *const *files, uint32_t count);
  // The chunk that reads `address` at the widths m, x: an other-width chunk
  // for exactly those widths when there is one, else the main chunk.
  const ReadingChunk *chunk_for(uint32_t address, int m, int x) const;
  // True when `address` (bit 23 ignored) starts an instruction of the main
  // reading or of an other-width reading for exactly m, x (readings of one
  // address at other widths from different entries may overlap).
  bool is_start(uint32_t address, int m, int x) const;
  // True when some chunk covers the address.
  bool covered(uint32_t address) const;
  // True when any chunk starts an instruction at `address` (the address
  // just past a chunk counts: the next instruction starts there).
  bool is_start_any(uint32_t address) const;
  // The main reading's byte at `address`, or -1 outside every main chunk.
  int byte_at(uint32_t address) const;
  // Address of a label (bank $80), or 0.
  uint32_t label(const char *name) const;
  // Every label of every file.
  std::vector<ReadingLabel> labels() const;
  // The main chunks (the bytes to put on a cartridge).
  std::vector<const ReadingChunk *> main_chunks() const;

 private:
  std::vector<const ReadingFile *> files_;
};
