/*
 * Runs the cartridge's own password routines in an interpreter, on a private copy of work RAM, to
 * encode a campaign or test a password. password_set_context must first accept the cartridge
 * image; until then ready() refuses exports and imports. Each operation opens a Run, chains
 * routines through call_routine, reads the result out of the copy and frees it. The live work RAM
 * is changed only by password_import, which passes tested symbols to the game's waiting password
 * screen. One text holds the standing reason for a missing context, another the outcome of the
 * latest call.
 */
#include "port/saves/passwords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/core/sha256.h"
#include "runtime/interp/interp.h"
#include "port/common/le_bytes.h"
#include "port/wram/commentary.h"
#include "port/wram/front_end_mode_screens.h"
#include "port/wram/kernel.h"
#include "port/wram/script.h"
#include "port/wram/tasks.h"

namespace {

// 64 banks of 0x8000 bytes, so every bank and offset that staging_cell computes lies within the
// image.
constexpr size_t kRetailSize = 2097152;
constexpr size_t kWramSize = 131072;
constexpr uint32_t kLengthTable = 0xE44D;                // $81:E44D in the image
// Bounds each routine call, so that an endless loop ends as a failure.
constexpr int kStepLimit = 100000;
constexpr uint16_t kStagingStack = 0x1FFB;  // S of a staged call
constexpr uint32_t kFinished = 0x7FFFFF;  // where the routine's final RTL lands

// The cartridge's password routines.
constexpr uint32_t kCampaignIndex = 0xA4A9A3;  // A = campaign word -> X = length index
constexpr uint32_t kEncoder = 0x83F46D;
constexpr uint32_t kEncoderTail = 0x86CB64;  // Y = length
constexpr uint32_t kDecoderPrep = 0x86CB27;
constexpr uint32_t kDecoder = 0x83F674;  // A = length; carry clear = accepted
constexpr uint32_t kPasswordScreen = 0x8AEA20;
constexpr uint32_t kPasswordEntered = 0x8AEAAD;
// The password screen's object page (kScreenObjectPage) and its fields.
constexpr uint16_t kScreenLength = 0x42, kScreenCount = 0x46, kScreenWord48 = 0x48, kScreenCursor = 0x44;
constexpr uint16_t kScreenWord4E = 0x4E;

// Indexed by symbol value: 0 is B, 31 is the digit 0, 63 is HEART. Symbols without a plain
// character have a word.
const char *const kNames[64] = {
    "B", "C", "D", "F",  "G", "H", "J",    "K",  "L", "M", "N",    "P",    "Q",     "R",       "S",    "T",
    "V", "W", "X", "Y",  "Z", "b", "d",    "f",  "g", "h", "j",    "n",    "q",     "r",       "t",    "0",
    "1", "2", "3", "4",  "5", "6", "7",    "8",  "-", "+", "DIV",  "PI",   "=",     "%",       "<",    ">",
    "~", "$", ":", "\"", "?", "!", "DOWN", "UP", "*", "#", "NOTE", "STAR", "SPADE", "DIAMOND", "CLUB", "HEART"};

struct Context {
  uint8_t retail_digest[32];
  // Points at the caller's image, which is not copied and must stay valid while rom_valid is set.
  const uint8_t *rom;
  bool rom_valid;
  char standing[PASSWORD_MESSAGE_CAP];
  char last[PASSWORD_MESSAGE_CAP];
  bool initialised;
};
Context g;

// Lets a query made before password_set_context return a reason instead of an empty text.
void init_once(void) {
  if (g.initialised) return;
  g.initialised = true;
  snprintf(g.standing, sizeof g.standing, "%s", "Password context unavailable");
  snprintf(g.last, sizeof g.last, "%s", "Password context unavailable");
}

bool fail(const char *text) {
  snprintf(g.last, sizeof g.last, "%s", text);
  return false;
}

// The staging machine's memory: a private work RAM, the register bytes
// $4200-$421F and a fault byte set by any access outside them.
struct Staging {
  uint8_t wram[kWramSize];
  uint8_t regs[32];
  uint8_t fault;
};

// Finds the byte behind a 24-bit address, or null outside the map. Banks $7E and $7F are the whole
// work RAM; banks $00-$3F and $80-$BF show its first 8 KiB, the registers and the image.
uint8_t *staging_cell(Staging *st, uint32_t addr, bool write) {
  const uint32_t bank = addr >> 16, off = addr & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) return &st->wram[(bank - 0x7E) << 16 | off];
  if ((bank & 0x7F) < 0x40) {
    if (off < 0x2000) return &st->wram[off];
    if (off >= 0x4200 && off < 0x4220) return &st->regs[off - 0x4200];
    // Each bank shows 32 KiB of the image: $83:F46D is 3 * 0x8000 + 0x746D = 0x1F46D. A write
    // finds no cell here and becomes a fault, so the cast never leads to a changed image.
    if (!write && off >= 0x8000 && g.rom_valid) {
      return const_cast<uint8_t *>(&g.rom[(bank & 0x3F) * 0x8000 + (off - 0x8000)]);
    }
  }
  return nullptr;
}

uint8_t staging_read(void *user, uint32_t addr) {
  Staging *st = (Staging *)user;
  const uint8_t *cell = staging_cell(st, addr, false);
  if (!cell) {
    // The access cannot abort the instruction, so it leaves a mark that call_routine checks.
    st->fault = 1;
    return 0;
  }
  return *cell;
}

void staging_write(void *user, uint32_t addr, uint8_t value) {
  Staging *st = (Staging *)user;
  uint8_t *cell = staging_cell(st, addr, true);
  if (!cell) {
    st->fault = 1;
    return;
  }
  *cell = value;
  if ((addr & 0xFFFF) == 0x4206 && ((addr >> 16) & 0x7F) < 0x40) {
    // The hardware divider: $4204/$4205 by the byte written.
    const uint16_t dividend = (uint16_t)(st->regs[4] | st->regs[5] << 8);
    // 1000 divided by 7 leaves 142 in $4214 and 6 in $4216. Division by zero gives 0xFFFF and the
    // dividend as remainder, as the console does.
    const uint16_t quotient = value ? (uint16_t)(dividend / value) : 0xFFFF;
    const uint16_t remainder = value ? (uint16_t)(dividend % value) : dividend;
    st->regs[0x14] = (uint8_t)quotient;
    st->regs[0x15] = (uint8_t)(quotient >> 8);
    st->regs[0x16] = (uint8_t)remainder;
    st->regs[0x17] = (uint8_t)(remainder >> 8);
  }
}

// One run of the staging machine: a staging state and its interpreter,
// native mode with 16-bit registers and every register zero at the start.
struct Run {
  Staging *st;
  InterpCpu cpu;
};

// Works on a copy, so that a failing routine cannot harm the running game. After success the
// caller owes a run_end.
bool run_begin(Run *r, const uint8_t *wram) {
  r->st = (Staging *)calloc(1, sizeof(Staging));
  if (!r->st) return fail("Cannot allocate password staging state");
  memcpy(r->st->wram, wram, kWramSize);
  memset(&r->cpu, 0, sizeof r->cpu);
  r->cpu.user_data = r->st;
  r->cpu.read8 = staging_read;
  r->cpu.write8 = staging_write;
  return true;
}

void run_end(Run *r) {
  free(r->st);
  r->st = nullptr;
}

// Calls one routine; its final long return lands on $7F:FFFF. A routine that
// runs away, stops, waits or reaches outside the staging map fails.
bool call_routine(Run *r, uint32_t address) {
  // Only the stack, direct page, data bank and program counter are set. A, X, Y, the flags and the
  // RAM carry over, which is how arguments and results pass between calls.
  InterpCpu &c = r->cpu;
  c.s = kStagingStack;
  c.d = 0;
  c.db = 0x81;
  c.pb = (uint8_t)(address >> 16);
  c.pc = (uint16_t)address;
  // The return address $7F:FFFE on the stack, as a JSL there would push it.
  r->st->wram[c.s + 1] = 0xFE;
  r->st->wram[c.s + 2] = 0xFF;
  r->st->wram[c.s + 3] = 0x7F;
  // The interpreter's program counter variable is global, so it is put back afterwards for whoever
  // else uses it.
  const uint32_t saved_pc = interp_pc;
  bool finished = false;
  for (int i = 0; i < kStepLimit; i++) {
    if (((uint32_t)c.pb << 16 | c.pc) == kFinished) {
      finished = true;
      break;
    }
    if (r->st->fault || c.stopped || c.waiting) break;
    interp_step(&c);
  }
  // The last permitted step may have been the final return, which the loop had no turn left to
  // notice.
  if (!finished && ((uint32_t)c.pb << 16 | c.pc) == kFinished) finished = true;
  interp_pc = saved_pc;
  // A fault raised by the very last instruction still spoils the call.
  return finished && !r->st->fault;
}

void put16(uint8_t *w, uint32_t a, uint16_t v) {
  w[a] = (uint8_t)v;
  w[a + 1] = (uint8_t)(v >> 8);
}

// A cup or series campaign word the routines know.
bool supported_campaign(uint16_t word) {
  const uint16_t bits = word & 0x24;
  return (word & 0x1402) == 0 && (bits == 0x04 || bits == 0x20);
}

bool ready(void) {
  init_once();
  if (g.rom_valid) return true;
  return fail(g.standing);
}

}  // namespace

// Has to be set before password_set_context, which compares the base image with it.
void password_set_retail_digest(const uint8_t digest[32]) {
  if (digest) memcpy(g.retail_digest, digest, 32);
  else memset(g.retail_digest, 0, 32);
}

bool password_set_context(const uint8_t *base_rom, size_t base_size, const uint8_t *live_rom, size_t live_size,
                          uint32_t option_bits) {
  init_once();
  // The old context goes first, so a refusal below leaves none in force.
  g.rom = nullptr;
  g.rom_valid = false;
  snprintf(g.standing, sizeof g.standing, "%s", "Unsupported cartridge for retail passwords");
  if (!base_rom || !live_rom || base_size != kRetailSize || live_size != kRetailSize) return fail(g.standing);
  uint8_t digest[32];
  sha256(base_rom, base_size, digest);
  if (memcmp(digest, g.retail_digest, 32) != 0) return fail(g.standing);
  // The digest identifies the base image; this comparison shows that the running game uses the
  // same data with no option switched on.
  if (option_bits != 0 || memcmp(base_rom, live_rom, kRetailSize) != 0) {
    snprintf(g.standing, sizeof g.standing, "%s", "Retail passwords require unmodified gameplay data");
    return fail(g.standing);
  }
  g.rom = base_rom;
  g.rom_valid = true;
  g.last[0] = '\0';
  return true;
}

bool password_context_ready(void) {
  init_once();
  return g.rom_valid;
}

// The outcome of the latest call, empty after a success; password_context_refusal gives only the
// reason why no context stands.
const char *password_context_message(void) {
  init_once();
  return g.last;
}

const char *password_context_refusal(void) {
  init_once();
  return g.rom_valid ? "" : g.standing;
}

// Out-of-range values also give a question mark, which is the proper name of symbol 52 as well.
const char *password_symbol_name(int32_t value) { return value >= 0 && value < 64 ? kNames[value] : "?"; }

bool password_export(const uint8_t *wram, uint8_t *out, size_t capacity, size_t *out_length) {
  init_once();
  g.last[0] = '\0';
  if (!ready()) return false;
  if (!wram || !out || !out_length) return fail("No supported campaign to export");
  const uint16_t word = le_get16(wram + kCompKind);
  if (!supported_campaign(word)) return fail("No supported campaign to export");
  Run r;
  if (!run_begin(&r, wram)) return false;
  // The campaign word goes in through A and the index into the length table comes back in X.
  r.cpu.a = word;
  if (!call_routine(&r, kCampaignIndex) || r.cpu.x > 23 || !g.rom_valid) {
    run_end(&r);
    return fail("Password output buffer too small or unsupported campaign");
  }
  // The cartridge decides the password length; the caller's buffer must hold all of it, as nothing
  // is cut short.
  const size_t length = g.rom[kLengthTable + r.cpu.x];
  if (length < 1 || length > PASSWORD_MAX_SYMBOLS || length > capacity) {
    run_end(&r);
    return fail("Password output buffer too small or unsupported campaign");
  }
  // Both routines share one Run, because the second continues from the RAM the first left behind.
  bool ok = call_routine(&r, kEncoder);
  if (ok) {
    r.cpu.y = (uint16_t)length;
    ok = call_routine(&r, kEncoderTail);
  }
  if (!ok) {
    run_end(&r);
    return fail("Password cartridge execution failed");
  }
  // The caller's buffer and length are written only here, so a failed export leaves them
  // untouched.
  memcpy(out, r.st->wram + kPasswordSymbolBuffer, length);
  *out_length = length;
  run_end(&r);
  return true;
}

// Decodes in staging only. With a null out_wram it is a pure test; passing the input RAM as output
// is refused.
bool password_import_symbols(const uint8_t *symbols, size_t length, const uint8_t *wram, uint8_t *out_wram) {
  init_once();
  g.last[0] = '\0';
  if (!ready()) return false;
  if (!symbols || !wram || out_wram == wram || length < 1 || length > PASSWORD_MAX_SYMBOLS) {
    return fail("Invalid password input");
  }
  for (size_t i = 0; i < length; i++) {
    if (symbols[i] > 63) return fail("Invalid password symbol");
  }
  Run r;
  if (!run_begin(&r, wram)) return false;
  // Clears leftover symbols beyond the new password's length.
  memset(r.st->wram + kPasswordSymbolBuffer, 0xFF, PASSWORD_MAX_SYMBOLS);
  memcpy(r.st->wram + kPasswordSymbolBuffer, symbols, length);
  bool ok = call_routine(&r, kDecoderPrep);
  if (ok) {
    r.cpu.a = (uint16_t)length;
    ok = call_routine(&r, kDecoder);
  }
  if (!ok) {
    run_end(&r);
    return fail("Password cartridge execution failed");
  }
  // Carry set means the cartridge refused the symbols. The decoded campaign word is checked too,
  // so an accepted password of an unsupported kind is also turned down.
  if (r.cpu.flag_c || !supported_campaign(le_get16(r.st->wram + kCompKind))) {
    run_end(&r);
    return fail("Cartridge rejected this campaign password");
  }
  if (out_wram) memcpy(out_wram, r.st->wram, kWramSize);
  run_end(&r);
  return true;
}

bool password_import(uint8_t *wram, const uint8_t *symbols, size_t length) {
  init_once();
  g.last[0] = '\0';
  if (!ready()) return false;
  const uint8_t *screen = wram ? wram + kScreenObjectPage : nullptr;
  // Both the task and the screen object must be due to resume at the password screen, with nothing
  // else pending; the null test comes first and guards the reads after it.
  const bool at_screen =
      wram && le_get16(wram + kTopState) == 6 && le_get16(wram + kGameMode) == 12 &&
      ((uint32_t)wram[kTaskResumeBank] << 16 | le_get16(wram + kTaskResumePoint)) == kPasswordScreen &&
      ((uint32_t)screen[kScreenResume + 2] << 16 | le_get16(screen + kScreenResume)) == kPasswordScreen &&
      le_get16(screen + kScreenWord4E) == 0 && le_get16(wram + kTaskYieldKind) == 0 && le_get16(wram + kYieldAux) == 0;
  if (!at_screen) return fail("Open the original Password screen before importing");
  // Tested on a copy first, so that a rejected password leaves the live RAM as it was.
  if (!password_import_symbols(symbols, length, wram, nullptr)) return false;
  // The game's password screen goes on as though the player had just
  // entered these symbols, and decodes and applies them itself.
  memset(wram + kPasswordSymbolBuffer, 0xFF, PASSWORD_MAX_SYMBOLS);
  memcpy(wram + kPasswordSymbolBuffer, symbols, length);
  put16(wram, kScreenObjectPage + kScreenLength, (uint16_t)length);
  put16(wram, kScreenObjectPage + kScreenCount, (uint16_t)length);
  put16(wram, kScreenObjectPage + kScreenWord48, 2);
  put16(wram, kScreenObjectPage + kScreenCursor, 0x47);
  // The resume address is stored in two places, and both must move together: 0x8AEAAD goes in as
  // the word 0xEAAD and the bank 0x8A.
  put16(wram, kScreenObjectPage + kScreenResume, (uint16_t)kPasswordEntered);
  wram[kScreenObjectPage + kScreenResume + 2] = (uint8_t)(kPasswordEntered >> 16);
  put16(wram, kTaskResumePoint, (uint16_t)kPasswordEntered);
  wram[kTaskResumeBank] = (uint8_t)(kPasswordEntered >> 16);
  return true;
}

// Uses only the low byte: 0x102 names symbol 2, and -1 becomes 255, which is out of range.
const char *password_cb_symbol_name(int32_t value) { return password_symbol_name((int32_t)((uint32_t)value & 0xFFu)); }

// Returns 0 for symbols with a word as name, such as PI, except DIV, which has a plain character.
char password_cb_symbol_char(int32_t value) {
  const char *name = password_cb_symbol_name(value);
  if (strcmp(name, "DIV") == 0) return '/';
  if (name[0] && !name[1] && (unsigned char)name[0] <= '~') return name[0];
  return 0;
}
