// The interpreter-match fixture's definitions (tests/support/interp_match.h).
#include "tests/support/interp_match.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace interp_match {

const Readings &readings() {
  static const Readings r = [] {
    uint32_t n = 0;
    const ReadingFile *const *files = readings_table(&n);
    return Readings(files, n);
  }();
  return r;
}
const Readings &all_readings() { return program_readings(); }
Record *g_rec = nullptr;
BusDevices g_inner{};
BusDevices g_wrap{};
const BridgeOps *g_real_ops = nullptr;
bool recording() { return g_rec && !g_rec->frozen && !g_rec->ended; }
uint8_t rec_io_read(uint16_t addr, uint8_t) { return g_inner.io_read(addr, 0); }
bool apu_port_addr(uint16_t addr) { return addr >= 0x2140 && addr < 0x2180; }
void rec_io_write(uint16_t addr, uint8_t value) {
  if (recording() && !apu_port_addr(addr)) g_rec->writes.push_back({addr, value});
  g_inner.io_write(addr, value);
}
void rec_io_write16(uint16_t addr, uint16_t value) {
  if (recording() && !apu_port_addr(addr)) {
    g_rec->writes.push_back({addr, (uint8_t)value});
    g_rec->writes.push_back({(uint16_t)(addr + 1), (uint8_t)(value >> 8)});
  }
  g_inner.io_write16(addr, value);
}
bool g_skip_narrow = false;
void echo(uint8_t port, uint8_t value) {
  if (recording()) g_rec->writes.push_back({(uint16_t)(0x2140 + port), value});
  if (Apu *apu = apu_current()) apu->out_ports[port & 3] = value;
}
void rec_apu_port(uint8_t port, uint8_t value) {
  if (g_skip_narrow) {
    g_skip_narrow = false;
    return;
  }
  echo(port, value);
}
void rec_apu_port_wide(uint8_t port, uint16_t value, uint8_t wide) {
  if (wide) echo((uint8_t)((port + 1) & 3), (uint8_t)(value >> 8));
  echo(port, (uint8_t)value);
  g_skip_narrow = true;
}
void site_hook(CpuState *cpu, uint32_t site) {
  if (!recording()) return;
  site &= 0x7FFFFF;
  if (g_rec->hook_action && site == g_rec->hook_at) g_rec->hook_action(cpu);
  if (g_rec->stop && site == (g_rec->stop & 0x7FFFFF)) {
    // A native routine that reaches the stop (a loop that never ends) bails
    // out there; the interpreter then stops at it as the interpreted run does.
    g_bridge.bounce_level = 1;
    g_bridge.yield_budget = 1;
    g_bridge.yield_deadline = 1;
    if (g_rec->hooked.count(site)) g_rec->visits[site]++;
    g_rec->sites.push_back(site);
    g_rec->ended = true;
    // Compared here: a routine called natively by another native routine
    // does not bail out at once (the bail waits for the outermost frame),
    // and what it does after the stop does not count.
    cpu_pack_flags(cpu);
    g_rec->frozen = true;
    g_rec->at_stop = *cpu;
    g_rec->wram_at_stop.assign(cpu->wram, cpu->wram + kWramSize);
    return;
  }
  g_rec->sites.push_back(site);
  if (g_rec->hooked.count(site)) g_rec->visits[site]++;
}
void interp_visit(CpuState *cpu, uint32_t pc) {
  if (!recording()) return;
  g_rec->visits[pc & 0x7FFFFF]++;
  if (g_rec->hook_action && (pc & 0x7FFFFF) == g_rec->hook_at) g_rec->hook_action(cpu);
}
uint32_t rec_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind) {
  if (recording()) {
    g_rec->hand_overs.push_back(target & 0x7FFFFF);
    if (g_rec->stop && (target & 0x7FFFFF) == (g_rec->stop & 0x7FFFFF)) {
      // Compared here (the interpreter's hook at the stop PC fires before it
      // stops); the routine then leaves to its caller at once.
      if (g_rec->hooked.count(target & 0x7FFFFF)) g_rec->visits[target & 0x7FFFFF]++;
      cpu_pack_flags(cpu);
      g_rec->frozen = true;
      g_rec->at_stop = *cpu;
      g_rec->wram_at_stop.assign(cpu->wram, cpu->wram + kWramSize);
      cpu->s = (uint16_t)(entry_s + (entry_kind == 3 ? 3 : 2));
      return 0;
    }
  }
  if (g_rec && g_rec->frozen) {
    // Compared already at a hand-over inside a nested call: nothing after
    // it counts, so a later hand-over of the caller leaves to its own caller
    // at once instead of interpreting bytes that lie past the readings.
    cpu->s = (uint16_t)(entry_s + (entry_kind == 3 ? 3 : 2));
    return 0;
  }
  return g_real_ops->enter(cpu, target, site, entry_s, entry_kind);
}
uint32_t rec_call(CpuState *cpu, uint32_t target, uint32_t site, int size, uint32_t *exit_cell) {
  return g_real_ops->call(cpu, target, site, size, exit_cell);
}
uint32_t rec_miss(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s) {
  return g_real_ops->dispatch_miss(cpu, target, site, restore_s);
}
uint32_t rec_mismatch(CpuState *cpu, uint32_t target, uint32_t site) {
  return g_real_ops->return_mismatch(cpu, target, site);
}
uint32_t rec_scoped(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size) {
  return g_real_ops->scoped(cpu, target, site, entry_s, ret_size);
}
BridgeOps g_rec_ops{};
void install_own_routines() {
  static std::vector<DispatchEntry> own = [] {
    std::vector<DispatchEntry> v;
    uint32_t count = 0;
    const DispatchEntry *table = recomp_game_table(&count);
    for (uint32_t k = 0; k < count; k++)
      if (all_readings().covered(table[k].address)) v.push_back(table[k]);
    return v;
  }();
  dispatch_set_table(own.data(), (uint32_t)own.size());
}
std::vector<uint8_t> match_cartridge(const std::function<void(CartBuilder &)> &put, const char **bad) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  for (const ReadingChunk *c : all_readings().main_chunks()) {
    if (cart.put(c->at, c->bytes, c->size)) continue;
    if (bad) *bad = c->segment;
    return {};
  }
  put(cart);
  return cart.build();
}
void wrap_bus() {
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = rec_io_write;
  g_wrap.io_read = rec_io_read;
  if (g_inner.io_write16) g_wrap.io_write16 = rec_io_write16;
  bus_set_devices(&g_wrap);
}
uint32_t start_case(const Case &c, const std::vector<uint8_t> &rom, bool native) {
  // Every run starts the machine afresh, so waits on its timing (the
  // auto-joypad read) see the same machine in both runs.
  if (SnesInit(rom.data(), rom.size()) == nullptr) return 0;
  // A frame run earlier in this process (a frames test, a test that runs
  // frames itself) leaves the frame watchdog armed; its wall-clock limit
  // would fire inside a long case on a busy machine, in one run only.
  g_watchdog.armed = 0;
  wrap_bus();
  CpuState *cpu = &g_cpu;
  cpu_state_init(cpu, runtime_wram());
  g_snes->wram = cpu->wram;
  uint32_t seed = 12345;
  for (uint32_t i = 0; i < kWramSize; i++) {
    seed = seed * 1103515245u + 12345u;
    cpu->wram[i] = (uint8_t)(seed >> 16);
  }
  cpu->wram[0x3C] = 0;
  if (c.setup) c.setup(cpu->wram);
  // The same pads behind the same serial positions for both runs.
  const PadWord pads[4] = {kPadB, kPadStart, kPadA, 0};
  input_latch(g_snes, pads, 0x0F, 1);
  bus_write8(cpu, 0, 0x4205, 0x12);  // the divider's dividend high byte, as 8-bit entries find it
  pad_set_wrio(g_snes, 0xFF);
  joypad_auto_read(g_snes);
  if (c.apu && apu_current()) c.apu(apu_current());
  apu_set_port_observer(rec_apu_port);
  apu_set_port_observer_wide(rec_apu_port_wide);
  if (native) install_own_routines();
  else dispatch_set_table(nullptr, 0);
  uint8_t call[4] = {0x22, (uint8_t)c.target, (uint8_t)(c.target >> 8), (uint8_t)(c.target >> 16)};
  if (c.near) call[0] = 0x20;
  // The caller's call goes into the loaded image, where the bus reads it.
  const uint32_t caller = c.caller ? c.caller : kCaller;
  memcpy(const_cast<uint8_t *>(rom_pointer(caller)), call, c.near ? 3 : 4);
  cpu->flag_e = 0;
  cpu->flag_i = 1;
  cpu->flag_m = (uint8_t)c.m;
  cpu->flag_x = (uint8_t)c.x;
  cpu->a = c.a;
  cpu->x = c.x ? (uint8_t)c.xr : c.xr;
  cpu->y = c.x ? (uint8_t)c.y : c.y;
  cpu->d = c.d;
  cpu->db = c.db;
  cpu->pb = 0x80;
  cpu->s = 0x01AF;
  cpu->flag_n = c.negative ? 1 : 0;
  if (c.zero) cpu->flag_z = 1;
  if (c.decimal) cpu->flag_d = 1;
  if (c.carry) cpu->flag_c = 1;
  cpu_pack_flags(cpu);
  if (c.interrupt) {
    const uint8_t frame[4] = {cpu->pb, 0x80, 0xD4, cpu->p};
    for (uint8_t b : frame) bus_write8(cpu, 0, cpu->s--, b);
  } else {
    cpu->pb = (uint8_t)(caller >> 16);
  }
  return caller;
}
void expect_kit_sites_are_instruction_starts() {
  std::vector<std::string> files;
  for (const auto &e : std::filesystem::recursive_directory_iterator(source_path("recomp")))
    if (e.is_regular_file() && e.path().extension() == ".cpp") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  const std::regex site(
      R"(RK_(ENTER_HAND_OVER|ENTER_AS|ENTER|BLOCK|JSR_RET_WIDTHS|JSL_RET_WIDTHS|JSR_RET|JSL_RET|JSR|JSL|RTS|RTL|HAND_OVER|UNCOVERED|MVN|JSR_COMPUTED|YIELD_POINT)\((?:[A-Za-z_][A-Za-z_0-9]*, *)?(0x[0-9A-Fa-f]+))");
  std::set<uint32_t> entries;
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  for (uint32_t i = 0; i < count; i++) entries.insert(table[i].address);
  int checked = 0, outside = 0;
  for (const std::string &f : files) {
    std::ifstream in(f);
    ASSERT_TRUE(in.good()) << f;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Only the files of this program's own package: a neighbour's sites are
    // checked by the neighbour's own program, which has every reading they
    // lie in.
    static const std::regex routine(R"(RECOMP_ROUTINE\(([A-Za-z_0-9]+)\))");
    bool own = false;
    for (std::sregex_iterator it(text.begin(), text.end(), routine), end; it != end && !own; ++it) {
      uint32_t address = 0;
      int variant = 0;
      own = recomp_parse_name((*it)[1].str().c_str(), &address, &variant) && readings().covered(address);
    }
    if (!own) continue;
    // A file's 16-bit sites lie in the bank of its bank-qualified ones
    // (bank $85 code writes $05:xxxx entries and xxxx call sites).
    uint32_t file_bank = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), site), end; it != end && !file_bank; ++it)
      file_bank = (uint32_t)std::stoul((*it)[2], nullptr, 16) & 0x7F0000;
    for (std::sregex_iterator it(text.begin(), text.end(), site), end; it != end; ++it) {
      const std::string kind = (*it)[1];
      uint32_t a = (uint32_t)std::stoul((*it)[2], nullptr, 16) & 0x7FFFFF;
      if (a < 0x10000) a |= file_bank;
      // A site just past a reading's end, with no routine starting in
      // between, is a miscounted site of that reading.
      bool inside = all_readings().covered(a);
      for (uint32_t back = 1; back <= 16 && !inside; back++) {
        if (entries.count(a - back + 1)) break;
        inside = all_readings().covered(a - back);
      }
      if (!inside) {
        outside++;
        continue;
      }
      checked++;
      EXPECT_TRUE(all_readings().is_start_any(a))
          << f << ": RK_" << kind << " site $" << std::hex << a << " is no instruction start of its reading";
      // Returns, calls and block moves name their own instruction.
      const std::map<std::string, std::vector<int>> opcodes = {{"RTS", {0x60}},
                                                               {"RTL", {0x6B}},
                                                               {"JSR", {0x20}},
                                                               {"JSR_RET", {0x20}},
                                                               {"JSR_RET_WIDTHS", {0x20}},
                                                               {"JSL", {0x22}},
                                                               {"JSL_RET", {0x22}},
                                                               {"JSL_RET_WIDTHS", {0x22}},
                                                               {"MVN", {0x54}},
                                                               {"JSR_COMPUTED", {0xFC}}};
      auto op = opcodes.find(kind);
      if (op != opcodes.end() && all_readings().is_start_any(a)) {
        int b = all_readings().byte_at(a);
        bool ok = false;
        for (int want : op->second) ok = ok || b == want;
        EXPECT_TRUE(ok) << f << ": RK_" << kind << " site $" << std::hex << a << " holds $" << b << " in its reading";
      }
      if (kind.compare(0, 3, "JSR") == 0 || kind.compare(0, 3, "JSL") == 0) {
        uint32_t ret = a + (kind.compare(0, 3, "JSR") == 0 ? 3 : 4);
        EXPECT_TRUE(all_readings().is_start_any(ret))
            << f << ": return point $" << std::hex << ret << " of the call at $" << a << " is no instruction start";
      }
    }
  }
  if (!all_readings().main_chunks().empty()) {
    EXPECT_GT(checked, 0);
  }
  printf("[readings] %d literal sites checked, %d in routines without a reading\n", checked, outside);
}

void InterpMatchFixture::SetUp() {
    plat_setenv("ORVIK_LLE_BOUNCE", "1");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    const char *bad = "";
    rom = match_cartridge([this](CartBuilder &cart) { put_cartridge(cart); }, &bad);
    ASSERT_FALSE(rom.empty()) << bad;
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    wrap_bus();
  }

void InterpMatchFixture::TearDown() {
    g_rec = nullptr;
    interp_hook_add(0, nullptr);
    if (g_real_ops) bridge_set_ops(g_real_ops);
    g_real_ops = nullptr;
    recomp_set_site_hook(nullptr);
    bus_set_devices(nullptr);
    dispatch_set_table(nullptr, 0);
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_env_reset_cache();
  }

Snapshot InterpMatchFixture::run(const Case &c, bool native, const std::set<uint32_t> &hooked) {
    const uint32_t caller = start_case(c, rom, native);
    if (caller == 0) ADD_FAILURE() << "machine";
    CpuState *cpu = &g_cpu;
    const uint32_t stops[2] = {caller + (c.near ? 3u : 4u), c.stop};

    Snapshot snap{};
    snap.rec.hooked = hooked;
    snap.rec.stop = c.stop;
    snap.rec.hook_at = c.hook_at;
    snap.rec.hook_action = c.hook_action;
    if (c.hook_action) snap.rec.hooked.insert(c.hook_at);
    g_rec = &snap.rec;
    interp_hook_add(0, nullptr);
    for (uint32_t a : snap.rec.hooked) interp_hook_add(a, interp_visit);
    recomp_set_site_hook(site_hook);
    if (!g_real_ops) g_real_ops = bridge_get_ops();
    g_rec_ops = BridgeOps{rec_call, rec_enter, rec_miss, rec_mismatch, g_real_ops->scoped ? rec_scoped : nullptr};
    bridge_set_ops(&g_rec_ops);
    if (c.interrupt && native) {
      cpu->entry_kind = 0;
      EXPECT_EQ(dispatch_with_kind(cpu, c.target, 0), 0u);
    } else if (c.interrupt) {
      EXPECT_EQ(bridge_bounce(cpu, c.target), 0u);
    } else {
      // A run compared at its stop may go on anywhere after it (the bytes
      // past an other-width hand-over need not be code): only a run that
      // was not stopped must come back to the caller.
      int r = interp_run_at(cpu, caller, cpu->s, stops, c.stop ? 2 : 1);
      if (!snap.rec.frozen) {
        EXPECT_EQ(r, 1);
      }
    }
    bridge_set_ops(g_real_ops);
    apu_set_port_observer(nullptr);
    apu_set_port_observer_wide(nullptr);
    bridges_frame_reset();
    g_bridge.yield_budget = 0;
    g_bridge.yield_deadline = 0;
    recomp_set_site_hook(nullptr);
    interp_hook_add(0, nullptr);
    g_rec = nullptr;
    cpu_pack_flags(cpu);
    const CpuState &end = snap.rec.frozen ? snap.rec.at_stop : *cpu;
    if (snap.rec.frozen) snap.wram.swap(snap.rec.wram_at_stop);
    else snap.wram.assign(cpu->wram, cpu->wram + kWramSize);
    snap.a = end.a;
    snap.x = end.x;
    snap.y = end.y;
    snap.s = end.s;
    snap.d = end.d;
    snap.db = end.db;
    snap.p = end.p;
    return snap;
  }

void InterpMatchFixture::check_up_to_first_hand_over(const Case &c) {
    Case stopped = c;
    Snapshot probe;
    {
      ::testing::TestPartResultArray ignored;
      ::testing::ScopedFakeTestPartResultReporter quiet(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &ignored);
      probe = run(c, true, {});
    }
    if (!probe.rec.hand_overs.empty()) stopped.stop = 0x800000u | probe.rec.hand_overs.front();
    check(stopped);
  }

void InterpMatchFixture::check(const Case &c) {
    SCOPED_TRACE(c.name);
    const uint32_t entry = c.target & 0x7FFFFF;
    // A first native run finds the block sites and hand-over PCs; every one
    // must start an instruction of the reading, and all of them, with the
    // routines' entries, are hooked in the two runs compared.
    Snapshot probe = run(c, true, {});
    std::set<uint32_t> hooked = {entry};
    // The interpreter's hook table holds kInterpHookMax addresses: where a
    // long chain of calls visits more, the program's own sites go first.
    std::vector<uint32_t> wanted(probe.rec.sites.begin(), probe.rec.sites.end());
    wanted.insert(wanted.end(), probe.rec.hand_overs.begin(), probe.rec.hand_overs.end());
    std::stable_partition(wanted.begin(), wanted.end(), [](uint32_t a) { return readings().covered(a); });
    for (uint32_t a : wanted)
      if (hooked.size() < (size_t)kInterpHookMax) hooked.insert(a);
    uint32_t count = 0;
    const DispatchEntry *table = recomp_game_table(&count);
    for (uint32_t k = 0; k < count && hooked.size() < (size_t)kInterpHookMax; k++) hooked.insert(table[k].address);
    // The native variant ran: its entry block first, or (a variant that
    // hands its routine over at its own entry) a hand-over at the entry.
    if (!probe.rec.sites.empty()) {
      EXPECT_EQ(probe.rec.sites.front(), entry) << "the native entry block did not run first";
    } else {
      EXPECT_FALSE(probe.rec.hand_overs.empty()) << "no native block ran";
      if (!probe.rec.hand_overs.empty()) {
        EXPECT_EQ(probe.rec.hand_overs.front(), entry);
      }
    }
    for (uint32_t s : std::set<uint32_t>(probe.rec.sites.begin(), probe.rec.sites.end()))
      EXPECT_TRUE(all_readings().is_start(s, c.m, c.x))
          << "block site $" << std::hex << s << " is no instruction start";
    // A hand-over into a routine of another package that has no reading
    // here yet is allowed where the case stops and compares there.
    for (uint32_t h : probe.rec.hand_overs) {
      if (c.stop && h == (c.stop & 0x7FFFFF) && !all_readings().covered(c.stop)) continue;
      if (foreign_entries.count(h) && !all_readings().covered(h)) continue;
      EXPECT_TRUE(all_readings().is_start(h, c.m, c.x))
          << "hand-over PC $" << std::hex << h << " is no instruction start";
    }

    Snapshot i = run(c, false, hooked);
    Snapshot n = run(c, true, hooked);
    EXPECT_TRUE(i.rec.sites.empty());
    EXPECT_EQ(n.a, i.a);
    EXPECT_EQ(n.x, i.x);
    EXPECT_EQ(n.y, i.y);
    EXPECT_EQ(n.s, i.s);
    EXPECT_EQ(n.d, i.d);
    EXPECT_EQ(n.db, i.db);
    EXPECT_EQ(n.p, i.p);
    int shown = 0;
    for (uint32_t k = 0; k < kWramSize; k++) {
      if (std::find(c.ignore.begin(), c.ignore.end(), k) != c.ignore.end()) continue;
      if (n.wram[k] != i.wram[k] && shown++ < 4) {
        ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $"
                      << (int)i.wram[k];
      }
    }
    EXPECT_EQ(n.rec.writes.size(), i.rec.writes.size()) << "register writes";
    for (size_t k = 0; k < std::min(n.rec.writes.size(), i.rec.writes.size()); k++) {
      if (!(n.rec.writes[k] == i.rec.writes[k])) {
        ADD_FAILURE() << "register write " << k << ": native $" << std::hex << n.rec.writes[k].addr << "=$"
                      << (int)n.rec.writes[k].value << ", interpreted $" << i.rec.writes[k].addr << "=$"
                      << (int)i.rec.writes[k].value;
        break;
      }
    }
    for (uint32_t a : hooked) {
      int vi = i.rec.visits.count(a) ? i.rec.visits.at(a) : 0;
      int vn = n.rec.visits.count(a) ? n.rec.visits.at(a) : 0;
      EXPECT_EQ(vn, vi) << "hook at $" << std::hex << a << ": native visits " << std::dec << vn << ", interpreted "
                        << vi;
    }
    // Every native block site starts an instruction the interpreter ran
    // (of the sites the hook table holds).
    for (uint32_t s : std::set<uint32_t>(n.rec.sites.begin(), n.rec.sites.end())) {
      if (hooked.count(s)) {
        EXPECT_GT(i.rec.visits.count(s) ? i.rec.visits.at(s) : 0, 0)
            << "block site $" << std::hex << s << " was never reached by the interpreter";
      }
    }
  }

void InterpMatchFixture::expect_every_variant_has_a_case(const std::vector<Case> &cases, const std::set<uint32_t> &exempt) {
    uint32_t count = 0;
    const DispatchEntry *table = recomp_game_table(&count);
    for (uint32_t i = 0; i < count; i++) {
      for (int v = 0; v < 4; v++) {
        if (!table[i].variants[v]) continue;
        if (!readings().covered(table[i].address) || exempt.count(table[i].address)) continue;
        int m = v >> 1, x = v & 1;
        bool found = false;
        for (const Case &c : cases)
          found = found || ((c.target & 0x7FFFFF) == table[i].address && c.m == m && c.x == x);
        EXPECT_TRUE(found) << "no case for " << table[i].names[v];
      }
    }
  }

}  // namespace interp_match
