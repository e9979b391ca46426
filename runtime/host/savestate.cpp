#include "runtime/host/savestate.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/emu_mutex.h"
#include "platform/file_write.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/dsp.h"
#include "runtime/coproc/coproc.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/host/wiring.h"
#include "runtime/machine/battery.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/ppu/ppu.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"

namespace {

char g_error[256] = "";

void set_error(const char *msg) { snprintf(g_error, sizeof g_error, "%s", msg); }

void file_visit(void *vp, void *bytes, size_t n) {
  StateVisitor *v = static_cast<StateVisitor *>(vp);
  if (v->error) return;
  size_t done = v->direction ? fwrite(bytes, 1, n, v->file) : fread(bytes, 1, n, v->file);
  if (done != n) v->error = 1;
}

void memory_visit(void *vp, void *bytes, size_t n) {
  StateVisitor *v = static_cast<StateVisitor *>(vp);
  if (v->error) return;
  if (v->position + n < v->position) {
    v->error = 1;
    return;
  }
  if (v->buffer) {
    if (v->position + n > v->capacity) {
      v->error = 1;
      return;
    }
    if (v->direction) memcpy(v->buffer + v->position, bytes, n);
    else memcpy(bytes, v->buffer + v->position, n);
  } else if (!v->direction) {
    v->error = 1;
    return;
  }
  v->position += n;
}

void check_visit(void *vp, void *, size_t n) {
  StateVisitor *v = static_cast<StateVisitor *>(vp);
  if (v->error) return;
  if (v->capacity < v->position || v->capacity - v->position < n) {
    v->error = 1;
    return;
  }
  v->position += n;
}

void apu_visit_adapter(void *ctx, void *bytes, size_t n) { state_visit(ctx, bytes, n); }

inline void put16(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}
inline uint16_t get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

// Serializes a size-counted section of the host descriptor.
void host_save(StateVisitor *v) {
  const RecompHost *h = runtime_host();
  if (h && h->save_extra) h->save_extra(v);
}

// Every field that indexes or bounds something, checked after a load: a
// blob (from disk or from the other player) may hold anything.
bool machine_fields_sane(const Snes *m) {
  char msg[200];
  if (m->h_pos >= kSnesCyclesPerLine || m->v_line >= kSnesLinesPerFrame) {
    snprintf(msg, sizeof msg, "beam position out of range (h=%u, line=%u)", m->h_pos, m->v_line);
    set_error(msg);
    return false;
  }
  if (m->wram_port_addr >= kWramSize) {
    snprintf(msg, sizeof msg, "WRAM port address out of range ($%X)", m->wram_port_addr);
    set_error(msg);
    return false;
  }
  if (!std::isfinite(m->apu_debt) || m->apu_debt < -1.0e9 || m->apu_debt > 1.0e9) {
    set_error("APU debt out of range");
    return false;
  }
  if (m->apu && !apu_state_check(m->apu, msg, sizeof msg)) {
    set_error(msg);
    return false;
  }
  if (m->cart && !cart_state_check(m->cart, msg, sizeof msg)) {
    set_error(msg);
    return false;
  }
  if (m->dma) {
    for (int c = 0; c < 8; c++) {
      if (m->dma->ch[c].mode > 7) {
        snprintf(msg, sizeof msg, "DMA channel %d transfer mode out of range (%u)", c, m->dma->ch[c].mode);
        set_error(msg);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

const char *state_last_error(void) { return g_error; }

void state_visitor_file(StateVisitor *v, FILE *f, int direction) {
  memset(v, 0, sizeof *v);
  v->visit = file_visit;
  v->kind = kVisitFile;
  v->file = f;
  v->direction = direction;
}

void state_visitor_memory(StateVisitor *v, uint8_t *buffer, size_t capacity, size_t position, int direction) {
  memset(v, 0, sizeof *v);
  v->visit = memory_visit;
  v->kind = kVisitMemory;
  v->buffer = buffer;
  v->capacity = capacity;
  v->position = position;
  v->direction = direction;
}

void state_visitor_check(StateVisitor *v, const uint8_t *blob, size_t capacity, size_t position) {
  memset(v, 0, sizeof *v);
  v->visit = check_visit;
  v->kind = kVisitCheck;
  v->buffer = const_cast<uint8_t *>(blob);
  v->capacity = capacity;
  v->position = position;
  v->direction = 0;
}

void machine_serialize(Snes *m, StateVisitor *v) {
  uint32_t version = state_version_get();
  if (version == 0) version = kStateVersion;
  bool loading = v->direction == 0 && v->kind != kVisitCheck;
  if (m->cpu_regs) cpu_regs_serialize(m->cpu_regs, v);
  if (m->apu) apu_serialize(m->apu, apu_visit_adapter, v);
  if (m->dma) dma_serialize(m->dma, v);
  if (m->ppu) ppu_serialize(m->ppu, v);
  if (m->cart) cart_serialize(m->cart, v);
  uint8_t *tb = machine_timing_block(m);
  if (version >= 6) {
    state_visit(v, tb, kSnesTimingBlockSize);
  } else {
    uint8_t old[48];
    memset(old, 0, sizeof old);
    memcpy(old, tb, 4);
    memcpy(old + 16, tb + 8, 32);
    state_visit(v, old, sizeof old);
    if (loading && !v->error) {
      memcpy(tb, old, 4);
      memset(tb + 4, 0, 4);
      memcpy(tb + 8, old + 16, 32);
    }
  }
  if (m->wram) state_visit(v, m->wram, kWramSize);
  uint8_t port[4] = {(uint8_t)m->wram_port_addr, (uint8_t)(m->wram_port_addr >> 8), (uint8_t)(m->wram_port_addr >> 16),
                     (uint8_t)(m->wram_port_addr >> 24)};
  state_visit(v, port, 4);
  if (loading && !v->error)
    m->wram_port_addr = (uint32_t)port[0] | (uint32_t)port[1] << 8 | (uint32_t)port[2] << 16 | (uint32_t)port[3] << 24;
  if (version >= 7) {
    uint8_t s[7] = {m->strobe, m->serial_pos1, m->serial_pos2};
    put16(s + 3, m->serial_bits1);
    put16(s + 5, m->serial_bits2);
    state_visit(v, s, sizeof s);
    if (loading && !v->error) {
      m->strobe = s[0];
      m->serial_pos1 = s[1];
      m->serial_pos2 = s[2];
      m->serial_bits1 = get16(s + 3);
      m->serial_bits2 = get16(s + 5);
    }
  } else if (loading) {
    m->strobe = 0;
    m->serial_pos1 = m->serial_pos2 = 0;
    m->serial_bits1 = m->serial_bits2 = 0;
  }
  if (version >= 8) {
    uint8_t t[16] = {m->multitap, m->pads_connected, m->wrio, m->serial_pos_alt};
    put16(t + 4, m->serial_bits3);
    put16(t + 6, m->serial_bits4);
    for (int i = 0; i < 4; i++) put16(t + 8 + 2 * i, m->auto_read[i]);
    state_visit(v, t, sizeof t);
    if (loading && !v->error) {
      m->multitap = t[0];
      m->pads_connected = t[1];
      m->wrio = t[2];
      m->serial_pos_alt = t[3];
      m->serial_bits3 = get16(t + 4);
      m->serial_bits4 = get16(t + 6);
      for (int i = 0; i < 4; i++) m->auto_read[i] = get16(t + 8 + 2 * i);
    }
  } else if (loading) {
    m->wrio = 0xFF;
    m->serial_pos_alt = 0;
    m->serial_bits3 = m->serial_bits4 = 0;
    for (int i = 0; i < 4; i++) m->auto_read[i] = 0;
  }
  if (m->cpu_regs && v->kind != kVisitCheck) m->cpu_regs->bytes[22] = 0;
}

// The SuperFX's registers, cache and timing are not part of a state: a state
// taken while it runs a program would restore its RAM half-drawn with no GSU
// to finish it. Run the program to its STOP first (a frame's drawing takes
// well under this bound); one that does not stop refuses the capture.
static constexpr uint32_t kSuperFxSettleSteps = 4000000;

static bool settle_coprocessors(void) {
  SuperFx *fx = g_snes->cart ? g_snes->cart->superfx : nullptr;
  if (!superfx_running(fx)) return true;
  if (superfx_run_to_stop(fx, kSuperFxSettleSteps)) return true;
  set_error("the SuperFX is still running a program; the state cannot be captured");
  fprintf(stderr, "[SaveState] Save refused: %s\n", state_last_error());
  return false;
}

bool state_save_file(const char *path) {
  if (!g_snes || !path) return false;
  set_error("");
  if (!settle_coprocessors()) return false;
  // The blob is made in memory and handed to the durable writer whole: a
  // failed save leaves the previous file intact, and nothing planted beside
  // the target can receive the bytes.
  size_t size = state_save_memory(nullptr, 0);
  uint8_t *blob = size ? static_cast<uint8_t *>(malloc(size)) : nullptr;
  if (!blob || state_save_memory(blob, size) != size) {
    free(blob);
    printf("Save write error: %s\n", path);
    set_error("the machine could not be serialised");
    return false;
  }
  int err = 0;
  int r = plat_write_file(path, "state", blob, size, PLAT_MODE_DEFAULT, &err, PlatFileRule::kept_saves());
  free(blob);
  if (r == PLAT_WRITE_FOLDER_SYNC) {
    saves_warn_folder_unflushed(path, err);
    return true;
  }
  if (r != PLAT_WRITE_OK) {
    if (r == PLAT_WRITE_IO || r == PLAT_WRITE_RENAME) printf("Save write error: %s\n", path);
    else printf("Failed fopen for save: %s\n", path);
    char reason[160], msg[200];
    snprintf(msg, sizeof msg, "cannot write the state file: %s",
             plat_write_failure_text(r, path, err, reason, sizeof reason));
    set_error(msg);
    return false;
  }
  return true;
}

size_t state_save_memory(uint8_t *buffer, size_t capacity) {
  if (!g_snes) return 0;
  if (!settle_coprocessors()) return 0;
  StateVisitor v;
  state_visitor_memory(&v, buffer, capacity, 8, 1);
  if (buffer) {
    if (capacity >= 8) {
      static const uint8_t header[8] = {'S', 'L', 'T', 'R', kStateVersion, 0, 0, 0};
      memcpy(buffer, header, 8);
    } else {
      v.error = 1;
    }
  }
  EmuLock lock;
  state_version_set(kStateVersion);
  machine_serialize(g_snes, &v);
  host_save(&v);
  return v.error ? 0 : v.position;
}

static bool header_ok(const uint8_t *blob, size_t size, uint32_t *version) {
  if (!blob) {
    set_error("no state data");
    return false;
  }
  if (size < kStateMinSize || size > kStateMaxSize) {
    set_error("state size out of range");
    return false;
  }
  if (memcmp(blob, "SLTR", 4) != 0) {
    set_error("not a save state (bad magic)");
    return false;
  }
  uint32_t ver = (uint32_t)blob[4] | (uint32_t)blob[5] << 8 | (uint32_t)blob[6] << 16 | (uint32_t)blob[7] << 24;
  if (ver < 4 || ver > 8) {
    set_error("unsupported save-state version");
    return false;
  }
  *version = ver;
  return true;
}

bool state_parse_check(const uint8_t *blob, size_t size, uint32_t version) {
  if (!g_snes) return false;
  uint32_t kept = state_version_get();
  bool ok = false;
  do {
    // Where the picture section must begin.
    StateVisitor count;
    state_visitor_memory(&count, nullptr, 0, 8, 1);
    Snes scratch = *g_snes;
    CpuRegs regs = g_snes->cpu_regs ? *g_snes->cpu_regs : CpuRegs{};
    scratch.cpu_regs = g_snes->cpu_regs ? &regs : nullptr;
    if (scratch.cpu_regs) cpu_regs_serialize(scratch.cpu_regs, &count);
    if (scratch.apu) apu_serialize(scratch.apu, apu_visit_adapter, &count);
    if (scratch.dma) dma_serialize(scratch.dma, &count);
    if (count.error || count.position > size || size - count.position < 8) {
      set_error("state too short for its picture section");
      break;
    }
    if (scratch.ppu) {
      // The first 8 bytes the picture unit writes are its section header.
      struct HeaderGrab {
        StateVisitFn visit;
        uint8_t header[8];
        size_t got;
      } grab;
      grab.visit = [](void *vp, void *bytes, size_t n) {
        HeaderGrab *g = static_cast<HeaderGrab *>(vp);
        size_t take = n < 8 - g->got ? n : 8 - g->got;
        memcpy(g->header + g->got, bytes, take);
        g->got += take;
      };
      grab.got = 0;
      ppu_serialize(scratch.ppu, &grab);
      if (grab.got != 8 || memcmp(blob + count.position, grab.header, 8) != 0) {
        set_error("damaged picture section header");
        break;
      }
    }
    state_version_set(version);
    StateVisitor check;
    state_visitor_check(&check, blob, size, 8);
    machine_serialize(&scratch, &check);
    if (check.error) {
      set_error("state sections do not fit the machine");
      break;
    }
    if (check.position == size) {
      ok = true;
      break;
    }
    const RecompHost *h = runtime_host();
    size_t rest = size - check.position;
    if (version < 5 || !h || !h->load_extra) {
      set_error("unexpected bytes after the machine sections");
      break;
    }
    if (h->validate_extra) {
      ok = h->validate_extra(blob + check.position, rest, (int)version) != 0;
      if (!ok) set_error("host section refused");
      break;
    }
    if (h->save_extra) {
      StateVisitor hc;
      state_visitor_memory(&hc, nullptr, 0, 0, 1);
      h->save_extra(&hc);
      ok = !hc.error && hc.position == rest;
      if (!ok) set_error("host section has the wrong size");
      break;
    }
    set_error("host section cannot be checked");
  } while (false);
  state_version_set(kept);
  return ok;
}

bool state_validate_memory(const uint8_t *blob, size_t size) {
  uint32_t version;
  if (!header_ok(blob, size, &version)) return false;
  EmuLock lock;
  return state_parse_check(blob, size, version);
}

bool state_load_memory(const uint8_t *blob, size_t size) {
  uint32_t version;
  set_error("");
  if (!header_ok(blob, size, &version)) return false;
  if (!g_snes) return false;
  EmuLock lock;
  if (!state_parse_check(blob, size, version)) return false;

  // What a roll-back puts back.
  Snes *m = g_snes;
  Snes kept_machine = *m;
  uint32_t kept_version = state_version_get();
  CpuRegs kept_regs = m->cpu_regs ? *m->cpu_regs : CpuRegs{};
  CpuState kept_cpu = g_cpu;
  int32_t kept_frame = g_frame_counter;
  uint32_t kept_fade = (m->apu && m->apu->dsp) ? m->apu->dsp->fade_in : 0;

  // Backup of the current machine (no header).
  Snes scratch = *m;
  CpuRegs scratch_regs = kept_regs;
  scratch.cpu_regs = m->cpu_regs ? &scratch_regs : nullptr;
  StateVisitor count;
  state_visitor_memory(&count, nullptr, 0, 0, 1);
  state_version_set(kStateVersion);
  machine_serialize(&scratch, &count);
  host_save(&count);
  if (count.error || count.position > kStateMaxSize) {
    state_version_set(kept_version);
    set_error("cannot size the roll-back copy");
    return false;
  }
  uint8_t *backup = static_cast<uint8_t *>(malloc(count.position ? count.position : 1));
  if (!backup) {
    state_version_set(kept_version);
    set_error("out of memory for the roll-back copy");
    return false;
  }
  StateVisitor bsave;
  state_visitor_memory(&bsave, backup, count.position, 0, 1);
  machine_serialize(&scratch, &bsave);
  host_save(&bsave);
  if (bsave.error) {
    free(backup);
    state_version_set(kept_version);
    set_error("cannot make the roll-back copy");
    return false;
  }
  size_t backup_size = bsave.position;

  // The load itself.
  state_version_set(version);
  StateVisitor v;
  state_visitor_memory(&v, const_cast<uint8_t *>(blob), size, 8, 0);
  machine_serialize(m, &v);
  const RecompHost *h = runtime_host();
  if (version >= 5 && h && h->load_extra && v.position < size && !v.error) h->load_extra(&v, (int)version);
  bool error = v.error != 0;
  if (!error && v.position != size) {
    error = true;
    set_error("the state does not end where its sections end");
  } else if (error) {
    set_error("state sections could not be read");
  }
  if (!error && !machine_fields_sane(m)) {
    error = true;
    static int reported = 0;  // unconditional warnings stop after a few lines
    if (reported < 16) {
      reported++;
      fprintf(stderr, "[SaveState] Load refused: %s\n", g_error);
    }
  }

  if (error) {
    state_version_set(kStateVersion);
    StateVisitor rb;
    state_visitor_memory(&rb, backup, backup_size, 0, 0);
    machine_serialize(m, &rb);
    if (h && h->load_extra && rb.position < backup_size) h->load_extra(&rb, (int)kStateVersion);
    CpuRegs *regs_ptr = m->cpu_regs;
    *m = kept_machine;
    m->cpu_regs = regs_ptr;
    if (m->cpu_regs) *m->cpu_regs = kept_regs;
    g_cpu = kept_cpu;
    g_frame_counter = kept_frame;
    if (m->apu && m->apu->dsp) m->apu->dsp->fade_in = kept_fade;
    state_version_set(kept_version);
  }
  free(backup);
  // The APU's clock, queue and tie to the CPU's time line are not in a state:
  // whether the load took or was rolled back, they are set from the machine's
  // state now, so no earlier run (a queue left full, a tie to another time
  // line) reaches past a load. Where the sound CPU keeps to the CPU's time
  // line it is tied at the start of the loaded frame; elsewhere the next port
  // write ties it, as after a reset.
  if (m->apu) apu_timing_from_state(m->apu, machine_apu_on_time_line(), apu_cpu_time(g_frame_counter, 0));
  if (error) return false;
  m->time = g_cpu.master_cycles;
  if (m->ppu) ppu_cache_reset(m->ppu);
  if (h && h->after_load) h->after_load((int)version);
  return true;
}

bool state_load_file(const char *path) {
  if (!path) return false;
  set_error("");
  // One descriptor for the checks and the read: a regular file of a blob's
  // size, never a folder, device or pipe that could block or never end.
  char why[PLAT_REASON_CAP], msg[200];
  int fd = plat_open_kept_input(path, PlatFileRule::kept_saves(), 0, why, sizeof why);
  if (fd == PLAT_OPEN_NOT_REGULAR) {
    snprintf(msg, sizeof msg, "the state file is not a regular file (%s)", why);
    set_error(msg);
    return false;
  }
  if (fd < 0) {
    snprintf(msg, sizeof msg, "cannot open the state file (%s)", why);
    set_error(msg);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    set_error("the state file cannot be looked at");
    return false;
  }
  if (st.st_size < (off_t)kStateMinSize || (uint64_t)st.st_size > kStateMaxSize) {
    close(fd);
    set_error("state size out of range");
    return false;
  }
  size_t size = (size_t)st.st_size;
  uint8_t *buf = static_cast<uint8_t *>(malloc(size));
  bool ok = buf != nullptr;
  size_t got = 0;
  while (ok && got < size) {
    ssize_t n = read(fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else got += (size_t)n;
  }
  // The file must end where its size said.
  uint8_t extra;
  if (ok && read(fd, &extra, 1) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (!ok) {
    free(buf);
    set_error("the state file could not be read whole");
    return false;
  }
  bool loaded = state_load_memory(buf, size);
  free(buf);
  return loaded;
}
