// The routine kit's operand helpers against the interpreter: for every
// addressing mode, a 16-bit LDA through the kit's effective address must
// read the same two bytes as the interpreter's LDA, with D, S, the index
// registers and the operands chosen around the places where the 65816
// wraps (the direct page and the stack at the end of bank 0, indexed and
// indirect addresses across a bank boundary); the direct-page modes cost
// one cycle more while the low byte of D is non-zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/kit_operand.h"
#include "runtime/interp/interp.h"
#include "tests/kit_alu/xorshift.h"

namespace {

// The instruction lives in work RAM at $7F:FF00, where both sides see its
// bytes; fetching it leaves the open-bus byte alone. Every other read goes
// through the bus, as the recompiled code's does.
constexpr uint32_t kCodeAt = 0x7FFF00;
uint8_t interp_read(void *user, uint32_t a) {
  CpuState *cpu = static_cast<CpuState *>(user);
  if (a >= kCodeAt && a < kCodeAt + 4) return cpu->wram[0x10000 + (a & 0xFFFF)];
  return bus_read8(cpu, (uint8_t)(a >> 16), (uint16_t)a);
}
void interp_write(void *user, uint32_t a, uint8_t v) {
  bus_write8(static_cast<CpuState *>(user), (uint8_t)(a >> 16), (uint16_t)a, v);
}

struct Mode {
  const char *name;
  uint8_t opcode;
  int operand_bytes;
  bool direct_page;  // pays the penalty for an unaligned D
  std::function<RkEa(CpuState *, uint32_t operand)> ea;
};

const std::vector<Mode> &modes() {
  static const std::vector<Mode> k = {
      {"dp", 0xA5, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dp(c, (uint8_t)o); }},
      {"dp,X", 0xB5, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dpx(c, (uint8_t)o); }},
      {"abs", 0xAD, 2, false, [](CpuState *c, uint32_t o) { return rk_ea_abs(c, (uint16_t)o); }},
      {"abs,X", 0xBD, 2, false, [](CpuState *c, uint32_t o) { return rk_ea_absx(c, (uint16_t)o); }},
      {"abs,Y", 0xB9, 2, false, [](CpuState *c, uint32_t o) { return rk_ea_absy(c, (uint16_t)o); }},
      {"long", 0xAF, 3, false, [](CpuState *, uint32_t o) { return rk_ea_long(o); }},
      {"long,X", 0xBF, 3, false, [](CpuState *c, uint32_t o) { return rk_ea_longx(c, o); }},
      {"(dp)", 0xB2, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dpind(c, (uint8_t)o); }},
      {"(dp),Y", 0xB1, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dpindy(c, (uint8_t)o); }},
      {"(dp,X)", 0xA1, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dpxind(c, (uint8_t)o); }},
      {"[dp]", 0xA7, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dpindl(c, (uint8_t)o); }},
      {"[dp],Y", 0xB7, 1, true, [](CpuState *c, uint32_t o) { return rk_ea_dpindly(c, (uint8_t)o); }},
      {"sr,S", 0xA3, 1, false, [](CpuState *c, uint32_t o) { return rk_ea_sr(c, (uint8_t)o); }},
      {"(sr,S),Y", 0xB3, 1, false, [](CpuState *c, uint32_t o) { return rk_ea_srindy(c, (uint8_t)o); }},
  };
  return k;
}

// LDX dp,Y is the only reader of dp,Y: checked on its own below.
TEST(KitOperandsMatchInterpreter, EveryAddressingModeReadsTheSameBytes) {
  static std::vector<uint8_t> wram(kWramSize);
  CpuState cpu{};
  cpu_state_init(&cpu, wram.data());
  bus_set_devices(nullptr);
  InterpCpu *ic = interp_cpu_new(&cpu, interp_read, interp_write);
  ASSERT_NE(ic, nullptr);
  XorShift32 rnd{0x13579BDFu};
  for (uint32_t i = 0; i < kWramSize; i++) wram[i] = (uint8_t)rnd();
  // Pointers in the low page point into bank $7E/$7F work RAM near its ends.
  static const uint16_t kD[] = {0x0000, 0x0001, 0x00FF, 0x1F80, 0xFFF8, 0xFF01};
  static const uint16_t kS[] = {0x01FF, 0x1FF0, 0xFFF8, 0xFFFF};
  static const uint16_t kIndex[] = {0x0000, 0x0001, 0x00FF, 0x0100, 0x8000, 0xFFFF, 0x0010};
  static const uint8_t kDb[] = {0x7E, 0x7F, 0x00};
  int failures = 0;
  for (const Mode &m : modes()) {
    for (int t = 0; t < 4000; t++) {
      uint16_t d = kD[rnd() % 6], s = kS[rnd() % 4], x = kIndex[rnd() % 7], y = kIndex[rnd() % 7];
      uint8_t db = kDb[rnd() % 3];
      uint32_t operand = rnd();
      if (m.operand_bytes == 2) operand = (rnd() & 1) ? (0xFFF0u | (operand & 0xF)) : (operand & 0x1FFF);
      if (m.operand_bytes == 3)
        operand =
            ((rnd() & 1) ? 0x7E0000u : 0x7F0000u) | ((rnd() & 1) ? (0xFFF0u | (operand & 0xF)) : (operand & 0xFFFF));
      // Pointers read in bank 0 low work RAM: aim them at the ends of bank $7E.
      for (int p = 0; p < 0x200; p += 3) {
        uint16_t v = (rnd() & 1) ? (uint16_t)(0xFFF0 | (rnd() & 0xF)) : (uint16_t)rnd();
        wram[p] = (uint8_t)v;
        wram[p + 1] = (uint8_t)(v >> 8);
        wram[p + 2] = (rnd() & 1) ? 0x7E : 0x7F;
      }
      uint8_t *code = &wram[0x10000 + (kCodeAt & 0xFFFF)];
      code[0] = m.opcode;
      code[1] = (uint8_t)operand;
      code[2] = (uint8_t)(operand >> 8);
      code[3] = (uint8_t)(operand >> 16);

      // Interpreter: 16-bit A, 16-bit index registers.
      ic->flag_e = 0;
      interp_set_p(ic, 0x00);
      ic->a = 0;
      ic->x = x;
      ic->y = y;
      ic->s = s;
      ic->d = d;
      ic->db = db;
      ic->pb = (uint8_t)(kCodeAt >> 16);
      ic->pc = (uint16_t)kCodeAt;
      cpu.open_bus = 0x5A;
      interp_step(ic);
      uint16_t want = ic->a;

      // Kit: the same registers.
      cpu.flag_e = 0;
      cpu.flag_m = 0;
      cpu.flag_x = 0;
      cpu.x = x;
      cpu.y = y;
      cpu.s = s;
      cpu.d = d;
      cpu.db = db;
      cpu.open_bus = 0x5A;
      uint64_t before = cpu.cpu_cycles;
      uint32_t o = m.operand_bytes == 1   ? (uint8_t)operand
                   : m.operand_bytes == 2 ? (uint16_t)operand
                                          : operand & 0xFFFFFF;
      uint16_t got = rk_rd16(&cpu, m.ea(&cpu, o));
      uint64_t penalty = cpu.cpu_cycles - before;
      uint64_t want_penalty = m.direct_page && (d & 0xFF) ? 1 : 0;
      if ((got != want || penalty != want_penalty) && failures++ < 12) {
        ADD_FAILURE() << m.name << std::hex << ": D=$" << d << " S=$" << s << " X=$" << x << " Y=$" << y << " DB=$"
                      << (int)db << " operand=$" << o << " -> interpreter $" << want << ", kit $" << got << " (penalty "
                      << penalty << ")";
      }
    }
  }
  EXPECT_EQ(failures, 0);

  // LDX dp,Y (8-bit index registers would hide the wrap: 16-bit here).
  for (uint16_t d : kD) {
    for (uint16_t y : kIndex) {
      wram[0x10000 + (kCodeAt & 0xFFFF)] = 0xB6;
      wram[0x10001 + (kCodeAt & 0xFFFF)] = 0xF0;
      ic->flag_e = 0;
      interp_set_p(ic, 0x00);
      ic->x = 0;
      ic->y = y;
      ic->d = d;
      ic->pb = (uint8_t)(kCodeAt >> 16);
      ic->pc = (uint16_t)kCodeAt;
      interp_step(ic);
      cpu.d = d;
      cpu.y = y;
      EXPECT_EQ(rk_rd16(&cpu, rk_ea_dpy(&cpu, 0xF0)), ic->x) << std::hex << d << " " << y;
    }
  }
  interp_cpu_free(ic);
}

// A 16-bit read-modify-write stores its high byte first, a 16-bit store its
// low byte first: a register pair of the I/O window sees the same writes in
// the same order from the kit as from the interpreter (INC $2118 and
// STA $2118 with a 16-bit accumulator), and the open bus keeps the last byte.
std::vector<std::pair<uint16_t, uint8_t>> g_io_writes;
TEST(KitOperandsMatchInterpreter, WordWriteBacksReachARegisterPairInTheSameOrder) {
  static std::vector<uint8_t> wram(kWramSize);
  CpuState cpu{};
  cpu_state_init(&cpu, wram.data());
  static BusDevices devices{};
  devices.io_read = [](uint16_t addr, uint8_t) { return (uint8_t)(addr == 0x2118 ? 0xFF : 0x12); };
  devices.io_write = [](uint16_t addr, uint8_t value) { g_io_writes.push_back({addr, value}); };
  bus_set_devices(&devices);
  InterpCpu *ic = interp_cpu_new(&cpu, interp_read, interp_write);
  ASSERT_NE(ic, nullptr);
  for (uint8_t opcode : {(uint8_t)0xEE, (uint8_t)0x8D}) {  // INC abs, STA abs
    SCOPED_TRACE(opcode == 0xEE ? "INC" : "STA");
    uint8_t *code = &wram[0x10000 + (kCodeAt & 0xFFFF)];
    code[0] = opcode;
    code[1] = 0x18;
    code[2] = 0x21;
    ic->flag_e = 0;
    interp_set_p(ic, 0x00);
    ic->a = 0x3456;
    ic->db = 0x00;
    ic->pb = (uint8_t)(kCodeAt >> 16);
    ic->pc = (uint16_t)kCodeAt;
    g_io_writes.clear();
    interp_step(ic);
    const std::vector<std::pair<uint16_t, uint8_t>> want = g_io_writes;
    const uint8_t want_open_bus = cpu.open_bus;

    cpu.flag_e = 0;
    cpu.flag_m = 0;
    cpu.db = 0x00;
    g_io_writes.clear();
    const RkEa e = rk_ea_abs(&cpu, 0x2118);
    if (opcode == 0xEE) rk_wr16_rmw(&cpu, e, (uint16_t)(rk_rd16(&cpu, e) + 1));
    else rk_wr16(&cpu, e, 0x3456);
    EXPECT_EQ(g_io_writes, want);
    EXPECT_EQ(cpu.open_bus, want_open_bus);
    ASSERT_EQ(want.size(), 2u);
    EXPECT_EQ(want[0].first, opcode == 0xEE ? 0x2119 : 0x2118);
  }
  bus_set_devices(nullptr);
  interp_cpu_free(ic);
}

}  // namespace
