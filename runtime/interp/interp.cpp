// 65816 interpreter: the instance functions and interp_step, the core
// (runtime/interp/interp_core.h) over the instance's callbacks.
#include "runtime/interp/interp.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "runtime/interp/interp_core.h"

// Written by run_opcode before the instruction executes; steps that enter an interrupt or idle
// leave it unchanged.
uint32_t interp_pc = 0;
InterpPeaRule g_interp_pea_rule = nullptr;

// Passing null removes the rule, since PEA tests the pointer before calling it.
void interp_set_pea_rule(InterpPeaRule rule) { g_interp_pea_rule = rule; }

namespace {

// Every access through the instance's callbacks.
struct CallbackBus {
  static INTERP_INLINE uint8_t read8(InterpCpu *c, uint32_t addr) { return c->read8(c->user_data, addr); }
  static INTERP_INLINE void write8(InterpCpu *c, uint32_t addr, uint8_t v) { c->write8(c->user_data, addr, v); }
  static INTERP_INLINE bool read16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t *out) {
    // A missing callback counts as a refusal, so rd16 in the core then reads the two bytes through
    // read8.
    return c->read16 && c->read16(c->user_data, lo, hi, out);
  }
  static INTERP_INLINE bool write16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t v, uint8_t rmw) {
    return c->write16 && c->write16(c->user_data, lo, hi, v, rmw);
  }
};
using Core = InterpCore<CallbackBus>;

}  // namespace

InterpCpu *interp_cpu_new(void *user_data, InterpRead8Fn read8, InterpWrite8Fn write8) {
  // Zeroing leaves both 16-bit callbacks null and flag_e at 0, so the instance is not in its
  // power-on state until interp_cpu_reset runs.
  InterpCpu *c = (InterpCpu *)calloc(1, sizeof(InterpCpu));
  if (!c) return nullptr;
  c->user_data = user_data;
  c->read8 = read8;
  c->write8 = write8;
  c->brk_ignore = 1;
  return c;
}

void interp_cpu_free(InterpCpu *cpu) { free(cpu); }

void interp_cpu_reset(InterpCpu *c) {
  c->a = c->x = c->y = 0;
  c->s = 0x0100;
  c->d = 0;
  c->pb = c->db = 0;
  c->flag_c = c->flag_z = c->flag_v = c->flag_n = c->flag_d = 0;
  // X and Y were cleared above, which keeps the core's rule that narrow index registers have a
  // zero high byte.
  c->flag_i = c->flag_x = c->flag_m = c->flag_e = 1;
  c->irq_pending = c->nmi_pending = c->waiting = c->stopped = 0;
  c->cycles = 0;
  // The callback must be ready to serve memory by now. Low byte first: $00 at $FFFC and $80 at
  // $FFFD give pc = $8000.
  uint16_t lo = CallbackBus::read8(c, 0xFFFC);
  c->pc = (uint16_t)(lo | (CallbackBus::read8(c, 0xFFFD) << 8));
}

void interp_set_brk_ignore(InterpCpu *cpu, uint8_t value) {
  if (cpu) cpu->brk_ignore = value;
}

uint8_t interp_get_p(const InterpCpu *cpu) { return Core::pack_p(cpu); }
// In emulation mode the M and X bits are forced back to 1, so setting $00 there reads back as $30.
void interp_set_p(InterpCpu *cpu, uint8_t p) { Core::apply_p(cpu, p); }

int interp_cpu_serialize(InterpCpu *c, void *visitor) {
  uint8_t b[kInterpRegBlockSize];
  const uint16_t words[6] = {c->a, c->x, c->y, c->s, c->pc, c->d};
  for (int i = 0; i < 6; i++) {
    // Splitting by shifts fixes the byte order on any host: $1234 is stored as $34, $12.
    b[i * 2] = (uint8_t)words[i];
    b[i * 2 + 1] = (uint8_t)(words[i] >> 8);
  }
  // Six words take 12 bytes and these 16 complete the 28-byte block. The order is the saved layout
  // and must match the pointer list f below. The cycles field is left out because each step sets
  // it anew.
  const uint8_t bytes[16] = {c->pb,          c->db,      c->flag_c,  c->flag_z,    c->flag_v, c->flag_n,
                             c->flag_i,      c->flag_d,  c->flag_x,  c->flag_m,    c->flag_e, c->irq_pending,
                             c->nmi_pending, c->waiting, c->stopped, c->brk_ignore};
  memcpy(b + 12, bytes, sizeof bytes);

  // The transfer function is the record's first member, so the visitor's own address is also the
  // address of that function pointer.
  InterpVisitFn visit = *(InterpVisitFn *)visitor;
  int result = visit(visitor, b, sizeof b);

  // Loading fills the block; saving leaves it as it was, so taking it back
  // is harmless either way.
  uint16_t *w[6] = {&c->a, &c->x, &c->y, &c->s, &c->pc, &c->d};
  // Values go back as they are, without apply_p's mode rules, and whatever result the visitor
  // returned.
  for (int i = 0; i < 6; i++) *w[i] = (uint16_t)(b[i * 2] | (b[i * 2 + 1] << 8));
  uint8_t *f[16] = {&c->pb,          &c->db,      &c->flag_c,  &c->flag_z,    &c->flag_v, &c->flag_n,
                    &c->flag_i,      &c->flag_d,  &c->flag_x,  &c->flag_m,    &c->flag_e, &c->irq_pending,
                    &c->nmi_pending, &c->waiting, &c->stopped, &c->brk_ignore};
  for (int i = 0; i < 16; i++) *f[i] = b[12 + i];
  return result;
}
// step_with copies four bytes starting at irq_pending into one integer and takes the slow path
// when it is nonzero. A field placed among these four would push a request out of that test.
static_assert(offsetof(InterpCpu, nmi_pending) == offsetof(InterpCpu, irq_pending) + 1 &&
                  offsetof(InterpCpu, waiting) == offsetof(InterpCpu, irq_pending) + 2 &&
                  offsetof(InterpCpu, stopped) == offsetof(InterpCpu, irq_pending) + 3,
              "the four request bytes are tested with one load");

int interp_step(InterpCpu *c) { return Core::step(c); }
