// Machine save states: the whole emulated machine in one "SLTR" blob
// (versions 4 to 8 are read, 8 is written), followed by the host's own
// section. Loads are checked by a dry run first and rolled back when they do
// not fit, so a refused blob leaves the machine exactly as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "runtime/machine/machine.h"

constexpr uint32_t kStateVersion = 8;
constexpr size_t kStateMinSize = 8;
constexpr size_t kStateMaxSize = 16u * 1024 * 1024;

// Visitor kinds: the first member is the visit operation (StateVisitFn).
enum StateVisitorKind : int { kVisitFile = 0, kVisitMemory = 1, kVisitCheck = 2 };
struct StateVisitor {
  StateVisitFn visit;
  int kind;
  FILE *file;
  uint8_t *buffer;  // memory: the blob (null: size counting when saving)
  size_t capacity;
  size_t position;
  int direction;  // 1 save, 0 load
  int error;
};
void state_visitor_file(StateVisitor *v, FILE *f, int direction);
void state_visitor_memory(StateVisitor *v, uint8_t *buffer, size_t capacity, size_t position, int direction);
void state_visitor_check(StateVisitor *v, const uint8_t *blob, size_t capacity, size_t position);

// The walk over the machine in the blob's section order.
void machine_serialize(Snes *m, StateVisitor *v);

// Writes the state file through the platform's durable writer: a failed
// save leaves the previous file as it was.
bool state_save_file(const char *path);
size_t state_save_memory(uint8_t *buffer, size_t capacity);
bool state_load_file(const char *path);
bool state_load_memory(const uint8_t *blob, size_t size);
bool state_validate_memory(const uint8_t *blob, size_t size);
bool state_parse_check(const uint8_t *blob, size_t size, uint32_t version);

// Why the last save, load or validation failed ("" when it did not).
const char *state_last_error(void);
