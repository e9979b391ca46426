/*
 * Runs one routine at a time on a simulated CPU, with work RAM and a ROM image owned by the
 * fixture, and records what the routine does to the outside. SetUp installs a bus whose register
 * accesses go to regs, and bridge operations that log calls in bridges instead of running the
 * target. A test then fills ROM and work RAM, takes a snapshot, enters the routine through one of
 * the call_ methods and checks the logs and the changed bytes. The bus and bridge callbacks are
 * plain functions that reach the fixture through the static current, so only one fixture can be
 * active at a time.
 */
#include "tests/support/game_fixture.h"

#include <cstdio>
#include <cstring>

#include "runtime/core/dispatch.h"

GameFixture *GameFixture::current = nullptr;

std::ostream &operator<<(std::ostream &os, const RegAccess &r) {
  char buf[32];
  snprintf(buf, sizeof buf, "%c $%04X=$%02X", r.kind, r.addr, r.value);
  return os << buf;
}

namespace {

constexpr uint32_t kRomSize = 0x400000;

// Each bank contributes its upper 32 KB, and bit 7 of the bank is dropped: $81:8010 and $01:8010
// both give offset $8010. The highest result, $3FFFFF, is the last byte of the image.
uint32_t lorom_offset(uint32_t a) {
  uint8_t bank = (uint8_t)((a >> 16) & 0x7F);
  return ((uint32_t)bank << 15) | (a & 0x7FFF);
}

// The value comes from the first source that answers: read_hook, then the forwarded device, then
// reg_value. A hook that returns false passes the read on. The log holds the value the routine
// received.
uint8_t dev_io_read(uint16_t addr, uint8_t open_bus) {
  GameFixture *f = GameFixture::current;
  uint8_t v;
  if (f->read_hook && f->read_hook(addr, &v)) {
  } else if (f->inner && f->inner->io_read) {
    v = f->inner->io_read(addr, open_bus);
  } else {
    v = f->reg_value[addr - 0x2000];
  }
  f->regs.push_back({'r', addr, v});
  return v;
}

// Without a forwarded device a write is only logged; reg_value keeps its preset, so reading the
// register back does not show the write.
void dev_io_write(uint16_t addr, uint8_t value) {
  GameFixture *f = GameFixture::current;
  f->regs.push_back({'w', addr, value});
  if (f->inner && f->inner->io_write) f->inner->io_write(addr, value);
}

// A wide read is logged as two byte reads, low address first, and the low byte serves as open bus
// for the second.
uint16_t dev_io_read16(uint16_t addr) {
  GameFixture *f = GameFixture::current;
  uint8_t lo = dev_io_read(addr, 0);
  uint8_t hi = dev_io_read((uint16_t)(addr + 1), lo);
  (void)f;
  return (uint16_t)(lo | hi << 8);
}

const uint8_t *dev_cart_map(uint32_t a) {
  GameFixture *f = GameFixture::current;
  if ((a & 0xFFFF) < 0x8000) return nullptr;
  uint8_t bank = (uint8_t)(a >> 16);
  if (bank == 0x7E || bank == 0x7F) return nullptr;
  return f->rom.data() + lorom_offset(a);
}

// The flags are packed first so that the recorded P agrees with the separate width flags.
BridgeEvent event(CpuState *cpu, char kind, uint32_t target, uint32_t site, int size, uint16_t entry_s) {
  cpu_pack_flags(cpu);
  return BridgeEvent{
      kind,   target & 0xFFFFFF, site,  size, entry_s, cpu->flag_m, cpu->flag_x, cpu->a, cpu->x, cpu->y, cpu->d,
      cpu->s, cpu->db,           cpu->p};
}

// The event is recorded before the effect runs, so it shows the registers as the callee would
// receive them. An effect must leave S as it found it, because the return size is added to the
// current S.
uint32_t rec_call(CpuState *cpu, uint32_t target, uint32_t site, int size, uint32_t *) {
  GameFixture *f = GameFixture::current;
  f->bridges.push_back(event(cpu, 'c', target, site, size, cpu->s));
  auto it = f->callee_effect.find(target & 0xFFFFFF);
  // An effect registered at $00:957B also serves a call to $80:957B, but one registered at
  // $80:957B does not serve a call to $00:957B.
  if (it == f->callee_effect.end()) it = f->callee_effect.find(target & 0x7FFFFF);
  if (it != f->callee_effect.end()) it->second(cpu);
  cpu->s = (uint16_t)(cpu->s + size);  // the callee's return pulls what the call pushed
  return 0;
}

uint32_t rec_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind) {
  GameFixture *f = GameFixture::current;
  // The event's size field holds the entry kind here.
  f->bridges.push_back(event(cpu, 'e', target, site, entry_kind, entry_s));
  // An interpreted continuation has its effect too (a jump into a routine
  // that the interpreter runs).
  auto it = f->callee_effect.find(target & 0xFFFFFF);
  if (it == f->callee_effect.end()) it = f->callee_effect.find(target & 0x7FFFFF);
  if (it != f->callee_effect.end()) it->second(cpu);
  // The routine's own return leaves to its caller.
  cpu->s = (uint16_t)(entry_s + (entry_kind == 3 ? 3 : entry_kind == 2 ? 2 : 0));
  return 0;
}

uint32_t rec_miss(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s) {
  GameFixture::current->bridges.push_back(event(cpu, 'm', target, site, 0, restore_s));
  return 0;
}

uint32_t rec_mismatch(CpuState *cpu, uint32_t target, uint32_t site) {
  GameFixture::current->bridges.push_back(event(cpu, 'x', target, site, 0, cpu->s));
  return 0;
}

// A routine handed whole to the interpreter within its own frame: recorded
// like a call (its entry S and return-address size), its effect applied,
// and its return taken.
uint32_t rec_scoped(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size) {
  GameFixture *f = GameFixture::current;
  f->bridges.push_back(event(cpu, 's', target, site, ret_size, entry_s));
  auto it = f->callee_effect.find(target & 0xFFFFFF);
  if (it == f->callee_effect.end()) it = f->callee_effect.find(target & 0x7FFFFF);
  if (it != f->callee_effect.end()) it->second(cpu);
  // S is computed from the entry value, so whatever the effect did to it is discarded.
  cpu->s = (uint16_t)(entry_s + ret_size);
  return 0;
}

const BridgeOps kRecorders = {rec_call, rec_enter, rec_miss, rec_mismatch, rec_scoped};

void stop_hook(CpuState *, uint32_t site) {
  GameFixture *f = GameFixture::current;
  if (!f) return;
  if (f->on_block) f->on_block(site);
  // The visit that brings stop_pass to zero sets the bridge fields; later visits count below zero
  // and no longer match. on_block has already seen the stopping block by then.
  if (site == f->stop_site && --f->stop_pass == 0) {
    g_bridge.bounce_level = 1;
    g_bridge.yield_budget = 1;
    g_bridge.yield_deadline = 1;
  }
}

}  // namespace

void GameFixture::SetUp() {
  current = this;
  // The buffers are sized before the bus and the CPU take their addresses. Resizing wram or rom
  // later in a test could leave those pointers dangling.
  wram.assign(kWramSize, kCanary);
  rom.assign(kRomSize, 0);
  memset(reg_value, 0, sizeof reg_value);
  regs.clear();
  bridges.clear();
  callee_effect.clear();
  read_hook = nullptr;
  inner = nullptr;
  stop_site = 0xFFFFFFFF;
  stop_pass = 0;
  on_block = nullptr;
  dev = BusDevices{};
  dev.io_read = dev_io_read;
  dev.io_write = dev_io_write;
  dev.io_read16 = dev_io_read16;
  dev.cart_type = kCartLoRom;
  dev.cart_map = dev_cart_map;
  dev.rom = rom.data();
  dev.rom_size = kRomSize;
  bus_set_devices(&dev);
  cpu_state_init(&g_cpu, wram.data());
  dispatch_set_table(nullptr, 0);
  bridge_set_ops(&kRecorders);
  recomp_set_site_hook(nullptr);
  watchdog_reset();
  // The frame watchdog's wall-clock limit is the frame runner's: a long
  // table of calls on a busy machine is no frame (after a test that ran
  // frames in this process it would fire inside one).
  g_watchdog.armed = 0;
  recomp_depth = 0;
  g_bridge = BridgeContext{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  native(0, 0);
  snapshot();
}

// The callbacks are removed before current is cleared, since most of them use it without a check.
void GameFixture::TearDown() {
  bridge_set_ops(nullptr);
  recomp_set_site_hook(nullptr);
  bus_set_devices(nullptr);
  g_bridge = BridgeContext{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  recomp_depth = 0;
  current = nullptr;
}

// Resets S, D and the banks but not A or the arithmetic flags, so a test sets its registers after
// this call.
void GameFixture::native(int m, int x) {
  cpu->flag_e = 0;
  cpu->flag_i = 1;
  cpu->flag_d = 0;
  cpu->d = 0;
  cpu->db = 0x81;
  cpu->pb = 0x80;
  cpu->s = kStartS;
  set_widths(m, x);
}

void GameFixture::set_widths(int m, int x) {
  cpu->flag_m = (uint8_t)m;
  cpu->flag_x = (uint8_t)x;
  // As on the 65816, 8-bit index registers lose their high bytes, while an 8-bit A keeps its
  // hidden one.
  if (x) {
    cpu->x &= 0xFF;
    cpu->y &= 0xFF;
  }
  cpu_pack_flags(cpu);
}

// JSL pushes the bank and the address of its own last byte: four bytes at $9000 give $9003, and
// RTL adds one. The entry kind equals the three bytes pushed, which rec_enter relies on.
uint32_t GameFixture::call_long(RecompFn fn) {
  const uint16_t ret = 0x9003;  // JSL at $80:9000
  bus_write8(cpu, 0, cpu->s--, 0x80);
  bus_write8(cpu, 0, cpu->s--, (uint8_t)(ret >> 8));
  bus_write8(cpu, 0, cpu->s--, (uint8_t)ret);
  cpu->entry_kind = 3;
  return fn(cpu);
}

uint32_t GameFixture::call_near(RecompFn fn) {
  const uint16_t ret = 0x9002;  // JSR at $80:9000
  bus_write8(cpu, 0, cpu->s--, (uint8_t)(ret >> 8));
  bus_write8(cpu, 0, cpu->s--, (uint8_t)ret);
  cpu->entry_kind = 2;
  return fn(cpu);
}

// Builds the native-mode interrupt frame, with P on top and the idle loop's $80D4 as return
// address. The flags are packed first so the pushed P is current.
uint32_t GameFixture::call_interrupt(RecompFn fn) {
  cpu_pack_flags(cpu);
  const uint8_t frame[4] = {cpu->pb, 0x80, 0xD4, cpu->p};
  for (uint8_t b : frame) bus_write8(cpu, 0, cpu->s--, b);
  cpu->entry_kind = 0;
  return fn(cpu);
}

void GameFixture::rom_put(uint32_t addr24, std::initializer_list<uint8_t> bytes) {
  uint32_t a = addr24;
  // A run may cross a bank: $80:FFFF is offset $7FFF, and the next address, $81:0000, gives $8000,
  // the same byte as $81:8000.
  for (uint8_t b : bytes) rom[lorom_offset(a++)] = b;
}

void GameFixture::rom_put(uint32_t addr24, const std::vector<uint8_t> &bytes) {
  uint32_t a = addr24;
  for (uint8_t b : bytes) rom[lorom_offset(a++)] = b;
}

void GameFixture::rom_word(uint32_t addr24, uint16_t value) {
  rom_put(addr24, {(uint8_t)value, (uint8_t)(value >> 8)});
}

void GameFixture::fill(uint32_t first, uint32_t last, uint8_t v) {
  for (uint32_t i = first; i <= last; i++) wram[i] = v;
}

// Take it again after preparing work RAM, or the test's own values count as changes.
void GameFixture::snapshot() { before = wram; }

// A write that stores the value already there goes unnoticed, and the stack zone is skipped
// because calls push there.
std::vector<WramChange> GameFixture::changes() const {
  std::vector<WramChange> out;
  for (uint32_t i = 0; i < kWramSize; i++) {
    if (i >= stack_zone.first && i <= stack_zone.last) continue;
    if (wram[i] != before[i]) out.push_back({i, before[i], wram[i]});
  }
  return out;
}

// Both ends of a range are included, and an empty list allows no change at all. Reports stop after
// sixteen.
void GameFixture::expect_changes_within(std::initializer_list<WramRange> allowed) const {
  int reported = 0;
  for (const WramChange &c : changes()) {
    bool ok = false;
    for (const WramRange &r : allowed) ok = ok || (c.offset >= r.first && c.offset <= r.last);
    if (!ok && reported++ < 16) {
      ADD_FAILURE() << "stray write at $" << std::hex << c.offset << ": $" << (int)c.before << " -> $" << (int)c.after;
    }
  }
}

bool GameFixture::all_bytes(uint32_t first, uint32_t last, uint8_t v) const {
  for (uint32_t i = first; i <= last; i++)
    if (wram[i] != v) return false;
  return true;
}

bool GameFixture::unchanged(uint32_t first, uint32_t last) const {
  for (uint32_t i = first; i <= last; i++)
    if (wram[i] != before[i]) return false;
  return true;
}

std::vector<RegAccess> GameFixture::writes() const {
  std::vector<RegAccess> out;
  for (const RegAccess &r : regs)
    if (r.kind == 'w') out.push_back(r);
  return out;
}

std::vector<RegAccess> GameFixture::writes_in(uint16_t first, uint16_t last) const {
  std::vector<RegAccess> out;
  for (const RegAccess &r : regs)
    if (r.kind == 'w' && r.addr >= first && r.addr <= last) out.push_back(r);
  return out;
}

// The whole log is walked, so the latest write wins. Choose a missing value the routine would not
// write, or the two cases look alike.
uint8_t GameFixture::last_write(uint16_t addr, uint8_t missing) const {
  uint8_t v = missing;
  for (const RegAccess &r : regs)
    if (r.kind == 'w' && r.addr == addr) v = r.value;
  return v;
}

int GameFixture::count_writes(uint16_t addr) const {
  int n = 0;
  for (const RegAccess &r : regs) n += r.kind == 'w' && r.addr == addr;
  return n;
}

// Only the pointer is kept, so the device must outlive its use; accesses are still logged.
void GameFixture::forward_to(BusDevices *in) { inner = in; }

void GameFixture::install_recorders() { bridge_set_ops(&kRecorders); }

// Pass 1 stops at the first visit, 2 at the second. It also installs the hook that calls on_block,
// which SetUp leaves out.
void GameFixture::stop_at_block(uint32_t site, int pass) {
  stop_site = site;
  stop_pass = pass;
  recomp_set_site_hook(stop_hook);
}
