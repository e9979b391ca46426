/*
 * Answers questions about addresses by scanning the chunks and labels of a list of files in the
 * order given, with no index. Where several entries fit, the first usually wins; chunk_for alone
 * lets an exact width match beat an earlier main chunk. The object keeps pointers to the files, so
 * their tables must outlive it.
 */
#include "tests/support/readings.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps the low 23 bits, so $808000 and $008000 compare equal.
uint32_t fold(uint32_t a) { return a & 0x7FFFFF; }

bool covers(const ReadingChunk &c, uint32_t address) {
  uint32_t a = fold(address), at = fold(c.at);
  return a >= at && a < at + c.size;
}
// Includes the end address: a chunk at $8000 of 4 bytes accepts $8004 here, while covers stops at
// $8003.
bool covers_or_ends(const ReadingChunk &c, uint32_t address) {
  uint32_t a = fold(address), at = fold(c.at);
  return a >= at && a <= at + c.size;
}

// The address just past a chunk's last instruction also starts one: a
// reading of a prefix stops where the interpreter carries on.
bool starts_at(const ReadingChunk &c, uint32_t address) {
  uint32_t a = fold(address);
  if (a == fold(c.at) + c.size) return true;
  for (uint32_t i = 0; i < c.start_count; i++)
    if (fold(c.starts[i]) == a) return true;
  return false;
}

}  // namespace

Readings::Readings(const ReadingFile *const *files, uint32_t count) {
  for (uint32_t i = 0; i < count; i++)
    if (files[i]) files_.push_back(files[i]);
}

const ReadingChunk *Readings::chunk_for(uint32_t address, int m, int x) const {
  const ReadingChunk *main = nullptr;
  for (const ReadingFile *f : files_) {
    for (uint32_t i = 0; i < f->chunk_count; i++) {
      const ReadingChunk &c = f->chunks[i];
      if (!covers(c, address)) continue;
      if (c.m == m && c.x == x) return &c;
      // Only remembered, as a later chunk or file may still read the address at exactly m, x.
      if (c.m == 255 && !main) main = &c;
    }
  }
  return main;
}

bool Readings::is_start(uint32_t address, int m, int x) const {
  for (const ReadingFile *f : files_) {
    for (uint32_t i = 0; i < f->chunk_count; i++) {
      const ReadingChunk &c = f->chunks[i];
      // A main chunk's starts count whatever m and x are asked for.
      bool widths = c.m == 255 || (c.m == m && c.x == x);
      if (widths && covers_or_ends(c, address) && starts_at(c, address)) return true;
    }
  }
  return false;
}

bool Readings::covered(uint32_t address) const {
  for (const ReadingFile *f : files_)
    for (uint32_t i = 0; i < f->chunk_count; i++)
      if (covers(f->chunks[i], address)) return true;
  return false;
}

bool Readings::is_start_any(uint32_t address) const {
  for (const ReadingFile *f : files_)
    for (uint32_t i = 0; i < f->chunk_count; i++)
      if (covers_or_ends(f->chunks[i], address) && starts_at(f->chunks[i], address)) return true;
  return false;
}

int Readings::byte_at(uint32_t address) const {
  for (const ReadingFile *f : files_)
    for (uint32_t i = 0; i < f->chunk_count; i++) {
      const ReadingChunk &c = f->chunks[i];
      // Other-width chunks are passed over. Both addresses are folded before subtracting, so
      // $008002 in a chunk at $808000 gives byte 2.
      if (c.m == 255 && covers(c, address)) return c.bytes[fold(address) - fold(c.at)];
    }
  return -1;
}

uint32_t Readings::label(const char *name) const {
  // Files are searched in order, so the first one wins when a name occurs twice; labels without a
  // name are skipped before strcmp.
  for (const ReadingFile *f : files_)
    for (uint32_t i = 0; i < f->label_count; i++)
      if (f->labels[i].name && strcmp(f->labels[i].name, name) == 0) return f->labels[i].address;
  return 0;
}

std::vector<ReadingLabel> Readings::labels() const {
  std::vector<ReadingLabel> out;
  for (const ReadingFile *f : files_)
    for (uint32_t i = 0; i < f->label_count; i++)
      if (f->labels[i].name) out.push_back(f->labels[i]);
  return out;
}

std::vector<const ReadingChunk *> Readings::main_chunks() const {
  std::vector<const ReadingChunk *> out;
  // The result points into the files' own tables and copies no bytes.
  for (const ReadingFile *f : files_)
    for (uint32_t i = 0; i < f->chunk_count; i++)
      if (f->chunks[i].m == 255) out.push_back(&f->chunks[i]);
  return out;
}
