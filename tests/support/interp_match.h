// The interpreter-match fixture every game package's tests share: the
// package's readings (tests/<name>/readings/*.s, assembled at build time) on
// a synthetic cartridge, an interpreted caller calling each routine once
// with no native code installed (the interpreter runs the bytes) and once
// with the package's native variants installed (the call bounces into the
// native variant). Both runs must leave the same registers and flags, the
// same work RAM with the stack page, the same ordered hardware register
// writes (APU port writes as the port observer sees them: the game's
// write-and-wait loop and the native synchronous exchange both write once),
// and the same hook visits at the native sites, hand-over PCs and routine
// entries; every native block site and hand-over PC must start an
// instruction of the reading that the interpreter executed.
//
// Its definitions are compiled once, in the test support library (each
// program brings its own readings tables); derive a fixture that puts the
// package's tables on the cartridge.
#pragma once
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "recomp/dispatch_table.h"
#include "runtime/apu/apu.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/machine/pads.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"
#include "tests/support/readings.h"
#include "tests/support/testdata.h"

namespace interp_match {

// The program's own readings: the routines its cases cover.
const Readings &readings();

// Its own readings with its neighbours' (the routines of other packages
// that its routines call): their bytes go on the cartridge and their native
// variants are installed, so a native caller that calls them directly and
// the interpreted caller run the same code.
const Readings &all_readings();

// ---- What a run records ------------------------------------------------------------

struct RegWrite {
  uint16_t addr;
  uint8_t value;
  bool operator==(const RegWrite &o) const { return addr == o.addr && value == o.value; }
};

struct Record {
  std::vector<RegWrite> writes;
  std::map<uint32_t, int> visits;    // hooked address -> visits (native blocks + interpreter)
  std::vector<uint32_t> sites;       // native block sites in order (bit 23 clear)
  std::vector<uint32_t> hand_overs;  // bridge_enter targets (bit 23 clear)
  std::set<uint32_t> hooked;         // the addresses counted in `visits`
  // A native run that hands over at the case's stop PC is compared there:
  // the registers and work RAM at the hand-over, and nothing after it.
  uint32_t stop = 0;
  bool frozen = false;
  bool ended = false;  // a native block at the stop: nothing after it counts
  CpuState at_stop{};
  std::vector<uint8_t> wram_at_stop;
  // A hook action at one hooked address (the case's `hook_at`), run at each
  // visit in both runs, as the game bridge acts at its hooked sites.
  uint32_t hook_at = 0;
  std::function<void(CpuState *cpu)> hook_action;
};
extern Record *g_rec;
extern BusDevices g_inner;
extern BusDevices g_wrap;
extern const BridgeOps *g_real_ops;

bool recording();

// Reads of registers pass a fixed open-bus byte: the interpreter's and the
// native code's last bus values differ, and no routine's result may depend
// on them.
uint8_t rec_io_read(uint16_t addr, uint8_t);

bool apu_port_addr(uint16_t addr);
void rec_io_write(uint16_t addr, uint8_t value);
void rec_io_write16(uint16_t addr, uint16_t value);

// The sound CPU of these runs echoes every port write at once, so the
// game's write-and-wait loops and the native exchanges both end at their
// first compare. An exchange reports itself to the wide observer first; a
// wide one writes port n + 1 before port n, as a 16-bit store does.
extern bool g_skip_narrow;
void echo(uint8_t port, uint8_t value);
void rec_apu_port(uint8_t port, uint8_t value);
void rec_apu_port_wide(uint8_t port, uint16_t value, uint8_t wide);

void site_hook(CpuState *cpu, uint32_t site);
void interp_visit(CpuState *cpu, uint32_t pc);

uint32_t rec_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind);
uint32_t rec_call(CpuState *cpu, uint32_t target, uint32_t site, int size, uint32_t *exit_cell);
uint32_t rec_miss(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s);
uint32_t rec_mismatch(CpuState *cpu, uint32_t target, uint32_t site);
uint32_t rec_scoped(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size);
extern BridgeOps g_rec_ops;

inline constexpr uint32_t kCaller = 0x80FE00;

struct Snapshot {
  std::vector<uint8_t> wram;
  uint16_t a, x, y, s, d;
  uint8_t db, p;
  Record rec;
};

// A case's action: a plain function for a lambda that captures nothing (most
// of them, and cheap to compile: no std::function instance per lambda), a
// std::function for one that captures.
template <class Sig>
class CaseFn;
template <class R, class... A>
class CaseFn<R(A...)> {
 public:
  CaseFn() = default;
  CaseFn(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CaseFn>>>
  CaseFn(F f) {
    if constexpr (std::is_convertible_v<F, R (*)(A...)>)
      plain_ = f;
    else
      any_ = std::move(f);
  }
  explicit operator bool() const { return plain_ != nullptr || static_cast<bool>(any_); }
  R operator()(A... a) const { return plain_ ? plain_(a...) : any_(a...); }

 private:
  R (*plain_)(A...) = nullptr;
  std::function<R(A...)> any_;
};

struct Case {
  const char *name;
  uint32_t target;
  int m, x;
  uint16_t a, xr, y;
  CaseFn<void(uint8_t *w)> setup;
  bool near = false;  // JSR from the caller instead of JSL
  // Where the run ends when the bytes return elsewhere than to the caller
  // (an other-width reading that unbalances the stack); 0: after the call.
  uint32_t stop = 0;
  uint8_t db = 0x81;  // the data bank at the call
  // Entered as the vertical-blank interrupt enters it (program bank, return
  // $80:80D4 and P on the stack; the run ends at its RTI) instead of called.
  bool interrupt = false;
  // What the sound CPU shows on its output ports when the call starts.
  CaseFn<void(Apu *apu)> apu = nullptr;
  // Where the calling instruction stands, when not at kCaller: a near call
  // (JSR) into another bank than $80 is made from a caller in that bank.
  uint32_t caller = 0;
  // WRAM bytes left out of the comparison: stack bytes below S that only
  // the interpreted run writes, where the native code performs a call as a
  // native function without stack operations (the palette copies' JSR to
  // their block-move stub in the direct page).
  std::vector<uint32_t> ignore = {};
  // The N flag at the call (a caller's last load left a negative value).
  bool negative = false;
  // The direct page at the call (routines that work on the object page in D).
  uint16_t d = 0;
  // The Z flag at the call (a caller's last load left zero).
  bool zero = false;
  // The decimal flag at the call.
  bool decimal = false;
  // An action of a hook registered at `hook_at` (bit 23 clear), run in both
  // runs where the site hook or the interpreter's hook sees that address
  // (a fix of the game bridge that sets the carry at its site).
  uint32_t hook_at = 0;
  CaseFn<void(CpuState *cpu)> hook_action = nullptr;
  // The carry at the call (a caller's compare or shift left it set).
  bool carry = false;
};

using ::put16;

// ---- The machine a case's call finds ------------------------------------------------

// Installs the native variants of the routines this program has readings
// for (its own and its neighbours'), and only those: other packages'
// routines are stubs on this cartridge and run as those stubs in both
// runs when they are called through the dispatch table.
void install_own_routines();

// The program's cartridge: the main chunks of its readings, then what `put`
// adds. Empty when a chunk does not fit (`bad` then names its segment).
std::vector<uint8_t> match_cartridge(const std::function<void(CartBuilder &)> &put, const char **bad = nullptr);

// The recording wrappers around the machine's register reads and writes
// (writes pass straight through while no run records).
void wrap_bus();

// A fresh machine on `rom` as the case's call finds it: seeded work RAM with
// the case's set-up, the pads latched, the sound ports echoing, the native
// variants installed (or none), the call at the caller, the registers, and
// for an interrupt entry its frame on the stack. Returns the caller's
// address (PB is its bank, except for an interrupt entry); 0 when the
// machine cannot be made.
uint32_t start_case(const Case &c, const std::vector<uint8_t> &rom, bool native);

class InterpMatchFixture : public ::testing::Test {
 protected:
  // The package's cartridge beyond its readings: the tables its routines
  // read and one-byte stubs (RTL or RTS) for the routines of other packages
  // they call.
  virtual void put_cartridge(CartBuilder &cart) = 0;

  static void install_own_routines() { interp_match::install_own_routines(); }

  // Entries of cartridge routines that no package translates, which the
  // program's routines reach by a tail jump (the player orders end in a jump
  // to the player step $84:BC91): a hand-over there continues in the
  // interpreter at a routine's entry, not inside a reading (bit 23 clear).
  std::set<uint32_t> foreign_entries;

  void SetUp() override;
  void TearDown() override;

  // The caller at $80:FE00, clear of every reading: JSL (or JSR) target,
  // then the stop after it.
  // `hooked`: the addresses whose visits are counted.
  Snapshot run(const Case &c, bool native, const std::set<uint32_t> &hooked);

  // A probed case: compared only up to the first hand-over of a native run
  // without a stop (that run's own verdict does not count: past the
  // hand-over the interpreter may read 16-bit code at 8 bits and never come
  // back).
  void check_up_to_first_hand_over(const Case &c);

  // Both runs of one case and every comparison.
  void check(const Case &c);

  // Every native variant of a routine that has a reading has a case at its
  // own widths. `exempt`: entries whose runs cannot end at the caller (the
  // reset stub runs the reset routine into its idle loop).
  void expect_every_variant_has_a_case(const std::vector<Case> &cases, const std::set<uint32_t> &exempt = {});

  std::vector<uint8_t> rom;
};

// The sites the kit's macros name in the game code (the literal ones; sites
// passed through helpers are checked by the runs above): every site inside a
// reading, or just past its end, starts an instruction of it; a return,
// call or block-move site holds that instruction, and a call's return point
// starts an instruction too. The program's own readings and its neighbours'
// count, so a neighbour's site just past the end of one of the program's
// chunks is not taken for a miscounted site of that chunk.
void expect_kit_sites_are_instruction_starts();

}  // namespace interp_match
