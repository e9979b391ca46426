// The frame-compare fixture's definitions (tests/support/frame_compare.h).
#include "tests/support/frame_compare.h"

namespace frame_compare {

std::vector<RegWrite> *g_log = nullptr;
BusDevices g_inner{};
BusDevices g_wrap{};
bool g_echo = false;
// In echo mode the range $2140-$217F is left out, because echo() logs those writes itself and each
// would otherwise appear twice. A null g_log turns logging off while the write still reaches the
// device.
bool logged_here(uint16_t addr) { return g_log && !(g_echo && addr >= 0x2140 && addr < 0x2180); }
void log_write(uint16_t addr, uint8_t v) {
  if (logged_here(addr)) g_log->push_back({addr, v});
  g_inner.io_write(addr, v);
}
// The log gets two byte entries, low address first, so a wide store reads the same as two byte
// stores: $1234 to $2116 gives $2116=$34, then $2117=$12. The device still receives one 16-bit
// write.
void log_write16(uint16_t addr, uint16_t v) {
  if (logged_here(addr)) {
    g_log->push_back({addr, (uint8_t)v});
    g_log->push_back({(uint16_t)(addr + 1), (uint8_t)(v >> 8)});
  }
  g_inner.io_write16(addr, v);
}
bool g_skip_narrow = false;
bool g_boot_rom = false;
void echo(uint8_t port, uint8_t v) {
  if (g_log) g_log->push_back({(uint16_t)(0x2140 + (port & 3)), v});
  // This comes before the boot ROM test below, so the $CC that ends the boot ROM state is itself
  // echoed.
  if ((port & 3) == 0 && v == 0xCC) g_boot_rom = false;
  if (g_boot_rom || (port & 3) >= 2) return;
  if (Apu *apu = apu_current()) apu->out_ports[port & 3] = v;
}
// Drops the one narrow report that follows a wide one, since echo_wide() has already logged and
// answered it. The flag clears itself, so the next narrow report counts again.
void echo_narrow(uint8_t port, uint8_t v) {
  if (g_skip_narrow) {
    g_skip_narrow = false;
    return;
  }
  echo(port, v);
}
void echo_wide(uint8_t port, uint16_t v, uint8_t wide) {
  // A wide $1234 on port 0 is logged as $2141=$12, then $2140=$34. A game loop that sees port 0
  // answered therefore finds port 1 answered too.
  if (wide) echo((uint8_t)(port + 1), (uint8_t)(v >> 8));
  echo(port, (uint8_t)v);
  g_skip_narrow = true;
}
void park_sound_cpu() {
  Apu *apu = apu_current();
  if (!apu) return;
  // The branch is two bytes long and its offset $FE is -2, so it lands on itself. The sound CPU
  // then never writes its ports, and the values echo() puts there stay.
  apu->ram[0x0300] = 0x2F;  // BRA $0300
  apu->ram[0x0301] = 0xFE;
  apu->spc->pc = 0x0300;
  for (int p = 0; p < 4; p++) apu->out_ports[p] = 0;
}
// run() clears g_boot_rom just before the reset routine, so this takes effect only from a later
// hook such as after_reset or before.
void sound_cpu_to_boot_rom() {
  if (Apu *apu = apu_current()) {
    apu->out_ports[0] = 0xAA;
    apu->out_ports[1] = 0xBB;
  }
  g_boot_rom = true;
}
void patterned_wram(uint8_t *wram) {
  // The low byte of i * 31 repeats every 256 bytes; the second term shifts it by one every 512.
  // Offset $001 holds 31 and offset $201 holds 32.
  for (uint32_t i = 0; i < kWramSize; i++) wram[i] = (uint8_t)(i * 31 + (i >> 9));
}
std::vector<uint32_t> *g_sites = nullptr;
void note_site(CpuState *, uint32_t site) {
  // Clearing bit 23 folds the mirrored banks together: $80:80E0 is kept as $00:80E0. Addresses
  // looked up in visits() or count_sites() need the same form.
  if (g_sites) g_sites->push_back(site & 0x7FFFFF);
}
std::vector<const ReadingChunk *> main_chunks(
    const std::function<bool(const ReadingChunk &, bool own)> &keep) {
  // The pointers lead into the readings tables themselves; no chunk is copied.
  std::vector<const ReadingChunk *> out;
  uint32_t n = 0;
  for (int own = 1; own >= 0; own--) {
    const ReadingFile *const *files = own ? readings_table(&n) : neighbour_readings_table(&n);
    for (uint32_t f = 0; f < n; f++)
      for (uint32_t c = 0; c < files[f]->chunk_count; c++) {
        const ReadingChunk &k = files[f]->chunks[c];
        if (k.m == 255 && (!keep || keep(k, own == 1))) out.push_back(&k);
      }
  }
  return out;
}
void put_readings(CartBuilder &cart, const std::function<bool(const ReadingChunk &, bool own)> &keep) {
  for (const ReadingChunk *k : main_chunks(keep)) cart.put(k->at, k->bytes, k->size);
}
bool covered(uint32_t address) { return program_readings().covered(address); }
Run run(const std::vector<uint8_t> &rom, bool native, int frames, const Options &opt) {
  static const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                                   nullptr, nullptr,     nullptr,    nullptr, nullptr};
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  // The frame runner's host and its armed frame watchdog are ours only for
  // this run: a test that runs next in the same process (an interpreter-match
  // table) must find the machine without them, as it would alone.
  const RecompHost *const before = runtime_host();
  // The interpreted run gets an empty table, so no native routine can be dispatched.
  if (!native) dispatch_set_table(nullptr, 0);
  else if (opt.install_native) opt.install_native();
  else recomp_install_dispatch_table();
  runtime_register_host(&kHost);
  Run out;
  if (!SnesInit(rom.data(), rom.size())) {
    ADD_FAILURE() << "machine";
    return out;
  }
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  memset(g_cpu.wram, 0, kWramSize);
  if (opt.wram) opt.wram(g_cpu.wram);
  g_cpu.s = 0x01FF;
  // The copy has to be taken before g_wrap is installed; otherwise g_inner.io_write would be
  // log_write, which would call itself without end. Reads keep the machine's own entries.
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = log_write;
  // log_write16 calls the inner entry unchecked, so it is installed only where the machine has
  // one.
  if (g_inner.io_write16) g_wrap.io_write16 = log_write16;
  bus_set_devices(&g_wrap);
  g_echo = opt.echo_sound;
  g_skip_narrow = false;
  g_boot_rom = false;
  if (opt.echo_sound) {
    park_sound_cpu();
    apu_set_port_observer(echo_narrow);
    apu_set_port_observer_wide(echo_wide);
  }
  // Logging starts here, so the writes belong to the reset routine and the frames, not to the
  // machine's own set-up.
  g_log = &out.writes;
  if (opt.record_sites) {
    g_sites = &out.sites;
    recomp_set_site_hook(note_site);
  }
  out.reset = run_reset_vector();
  if (opt.after_reset) opt.after_reset();
  for (int i = 0; i < frames; i++) {
    // The pads are asked before the before hook runs, so a hook that changes what pads returns
    // acts from the next frame on.
    const uint16_t p[4] = {opt.pads ? opt.pads(i) : (uint16_t)0, 0, 0, 0};
    if (opt.before) opt.before(i);
    run_frame(p, 1, 1);
    out.healthy.push_back(bridge_frame_healthy());
    if (opt.after) opt.after(i);
  }
  if (opt.record_sites) {
    recomp_set_site_hook(nullptr);
    g_sites = nullptr;
  }
  // g_log points into the local result and must not outlive this call.
  g_log = nullptr;
  if (opt.echo_sound) {
    apu_set_port_observer(nullptr);
    apu_set_port_observer_wide(nullptr);
  }
  g_echo = false;
  g_boot_rom = false;
  // The memories are copied out because the second run of a comparison sets the machine up again.
  out.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  out.cgram.assign(g_snes->ppu->mem.cgram, g_snes->ppu->mem.cgram + 256);
  out.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 32768);
  bus_set_devices(nullptr);
  dispatch_set_table(nullptr, 0);
  runtime_register_host(before);
  g_watchdog.armed = 0;  // its wall-clock limit belongs to the frames above
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return out;
}
Run run(const std::vector<uint8_t> &rom, bool native, int frames,
               const std::function<uint16_t(int frame)> &pads,
               const std::function<void(int frame)> &after, bool echo_sound) {
  Options opt;
  opt.pads = pads;
  opt.after = after;
  opt.echo_sound = echo_sound;
  return run(rom, native, frames, opt);
}
void expect_healthy(const Run &r, int frames) {
  EXPECT_EQ(r.reset, 0);
  // Comparing whole vectors also catches a run that recorded fewer frames than expected.
  EXPECT_EQ(r.healthy, std::vector<bool>((size_t)frames, true));
}
void run_both(const std::vector<uint8_t> &rom, int frames, const Options &opt, Run *n, Run *i) {
  *n = run(rom, true, frames, opt);
  Options interpreted = opt;
  interpreted.record_sites = false;
  *i = run(rom, false, frames, interpreted);
  expect_healthy(*n, frames);
  expect_healthy(*i, frames);
}
void put_words(CartBuilder &cart, uint32_t at, const uint16_t *words, int n) {
  for (int k = 0; k < n; k++) cart.put(at + 2 * k, {(uint8_t)words[k], (uint8_t)(words[k] >> 8)});
}
std::map<uint32_t, int> visits(const Run &r) {
  std::map<uint32_t, int> v;
  for (uint32_t s : r.sites) v[s]++;
  return v;
}
// A site is counted once per matching entry, so an address listed twice counts double.
int count_sites(const std::vector<uint32_t> &sites, std::initializer_list<uint32_t> entries) {
  int n = 0;
  for (uint32_t s : sites)
    for (uint32_t e : entries) n += s == e;
  return n;
}
void expect_same(const Run &n, const Run &i, const std::function<bool(uint32_t)> &compared) {
  // The size checks are fatal because the loop below indexes both memories up to kWramSize; a run
  // whose machine failed to start has empty ones.
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  ASSERT_EQ(i.wram.size(), (size_t)kWramSize);
  // At most four differing bytes are reported. The counter comes last in the condition, so equal
  // or excluded bytes do not use it up.
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    if ((!compared || compared(k)) && n.wram[k] != i.wram[k] && shown++ < 4)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $"
                    << (int)i.wram[k];
  EXPECT_TRUE(n.cgram == i.cgram);
  EXPECT_TRUE(n.vram == i.vram);
  // A length mismatch does not end the check: the common part is still compared, to name the first
  // write that differs. The loop stops there, since one extra write would shift all the later
  // ones.
  EXPECT_EQ(n.writes.size(), i.writes.size());
  for (size_t k = 0; k < std::min(n.writes.size(), i.writes.size()); k++) {
    if (!(n.writes[k] == i.writes[k])) {
      ADD_FAILURE() << "register write " << k << ": native $" << std::hex << n.writes[k].addr << "=$"
                    << (int)n.writes[k].value << ", interpreted $" << i.writes[k].addr << "=$"
                    << (int)i.writes[k].value;
      break;
    }
  }
}

}  // namespace frame_compare
