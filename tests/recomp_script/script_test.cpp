// The screen-script interpreter and its opcodes on the canary-WRAM fixture:
// the start and end of a script, the dispatch of bytes outside the
// instruction set, the operands each handler takes and the registers it
// passes, the queue entries of the upload opcodes, the side twins, the
// screen-object opcodes and the flag opcodes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kStarterD = 0x1500;

// The registers a routine is entered with, seen at its first native block
// (the per-site hook) or at the bridge call that runs it in the interpreter.
struct EntryRegs {
  bool seen = false;
  uint16_t a = 0, x = 0, y = 0, d = 0, word0 = 0;
};
EntryRegs g_entry;
uint32_t g_watch = 0;
void entry_hook(CpuState *c, uint32_t site) {
  if (g_entry.seen || site != g_watch) return;
  g_entry = {true, c->a, c->x, c->y, c->d, (uint16_t)(c->wram[0] | c->wram[1] << 8)};
}
// Observers of blocks run natively (site with bit 23 clear), every time
// the block starts.
std::map<uint32_t, std::function<void(CpuState *)>> g_at_block;
void block_hook(CpuState *c, uint32_t site) {
  auto it = g_at_block.find(site & 0x7FFFFF);
  if (it != g_at_block.end()) it->second(c);
}

class ScriptTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->db = 0x80;
    set16(0x0048, 0x3200);  // the VRAM queue empty
    set16(0x004A, 0x3600);
  }
  // Runs the script `bytes` at $87:offset from a caller whose D is $1500.
  uint32_t run_script(uint16_t offset, const std::vector<uint8_t> &bytes) {
    rom_put(0x870000 | offset, bytes);
    cpu->d = kStarterD;
    cpu->a = offset;
    snapshot();
    bridges.clear();
    return call_long(CODE_859FD6_M0X0);
  }
  // Calls one handler as the step loop does (D = 0), its operands at $87:A000.
  uint32_t run_handler(RecompFn fn, const std::vector<uint8_t> &operands) {
    rom_put(0x87A000, operands);
    set16(kScriptPointer, 0xA000);
    cpu->d = 0;
    snapshot();
    bridges.clear();
    return call_near(fn);
  }
  // Watches the entry of `routine` for the next run.
  void watch(uint32_t routine) {
    g_entry = {};
    g_watch = routine & 0x7FFFFF;
    recomp_set_site_hook(entry_hook);
    callee_effect[routine] = [](CpuState *c) {
      if (!g_entry.seen) g_entry = {true, c->a, c->x, c->y, c->d, (uint16_t)(c->wram[0] | c->wram[1] << 8)};
    };
  }
  // Runs `f` at each entry of `routine`, whether it runs natively (its
  // first block) or in the interpreter (the bridge call).
  void at_entry(uint32_t routine, std::function<void(CpuState *)> f) {
    g_at_block[routine & 0x7FFFFF] = f;
    callee_effect[routine] = f;
    recomp_set_site_hook(block_hook);
  }
  void TearDown() override {
    recomp_set_site_hook(nullptr);
    g_at_block.clear();
    GameFixture::TearDown();
  }
  std::vector<BridgeEvent> calls() const {
    std::vector<BridgeEvent> v;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'c') v.push_back(b);
    return v;
  }
};

TEST_F(ScriptTest, ScriptsEndAtTheirEndByteWithTheCallersDirectPage) {
  struct Row {
    const char *what;
    uint16_t offset;
    std::vector<uint8_t> bytes;
    uint16_t end;  // offset of the end byte that was met
  };
  const Row rows[] = {
      {"end byte alone", 0xB000, {0xFF}, 0xB000},
      {"no operation, then the end", 0xB000, {0x00, 0x00, 0xFF}, 0xB002},
      {"jump to an end byte", 0xB000, {0x4E, 0x10, 0xB0, 0x00, 0xFF}, 0xB010},
      {"jump right after its operand", 0xB000, {0x4E, 0x03, 0xB0, 0xFF}, 0xB003},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    rom_put(0x87B010, {0xFF});
    ASSERT_EQ(run_script(r.offset, r.bytes), 0u);
    EXPECT_EQ(cpu->a, 0x00FF);
    EXPECT_EQ(cpu->x, r.end);
    EXPECT_EQ(w16(kScriptPointer), (uint16_t)(r.end + 1));
    EXPECT_EQ(cpu->d, kStarterD);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->db, 0x80);
    expect_changes_within({{kScriptPointer, kScriptPointer + 1}, stack_zone});
  }
}

// The pointer wraps from $FFFF to $0000, where bank $87 reads low WRAM.
TEST_F(ScriptTest, ScriptPointerWrapsToTheStartOfTheBank) {
  set8(0x0000, 0xFF);
  ASSERT_EQ(run_script(0xFFFF, {0x00}), 0u);
  EXPECT_EQ(cpu->x, 0x0000);
  EXPECT_EQ(w16(kScriptPointer), 0x0001);
}

// Odd bytes below $7A run the handler of the even opcode below them; $7A and
// $7B call $85:AEDA; $7C-$FE call the bank-$85 word at $85:9FFE + byte. The
// script goes on after each.
TEST_F(ScriptTest, BytesOutsideTheInstructionSetDispatchAsTheStepDoes) {
  rom_put(0x85A07A, {0x34, 0x12});  // the word $7C reads
  rom_put(0x85A0FC, {0x78, 0x56});  // the word $FE reads
  rom_put(0x87B800, {0xFF});
  watch(0x858B3A);
  ASSERT_EQ(run_script(0xB000, {0x19, 0x00, 0xB8, 0x42, 0x00, 0x03, 0x01, 0x7A, 0x7B, 0x7C, 0xFE, 0xFF}), 0u);
  ASSERT_TRUE(g_entry.seen);  // $19 as $18: text two tiles high
  EXPECT_EQ(g_entry.y, 0xB800);
  EXPECT_EQ(g_entry.x, 0x0042);
  EXPECT_EQ(g_entry.a, 0x0103);
  std::vector<BridgeEvent> c;
  for (const BridgeEvent &b : calls())
    if (b.size == 2) c.push_back(b);
  ASSERT_EQ(c.size(), 4u);
  const uint32_t near[] = {0x85AEDA, 0x85AEDA, 0x851234, 0x855678};
  for (int k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(c[k].target, near[k]);
    EXPECT_EQ(c[k].site & 0xFFFF, 0x9FF5u);
    EXPECT_EQ(c[k].d, 0);
    EXPECT_EQ(c[k].s, kStartS - 3 - 2 - 3 - 2);  // caller's JSL, D, step's JSL, the JSR
  }
  EXPECT_EQ(cpu->x, 0xB00B);
  EXPECT_EQ(cpu->d, kStarterD);
}

// Each handler takes exactly its operands and passes them in the registers
// (and direct-page cells) the routine it calls expects.
TEST_F(ScriptTest, HandlersTakeTheirOperandsIntoTheRegistersOfTheirRoutine) {
  struct Row {
    const char *what;
    RecompFn fn;
    std::vector<uint8_t> operands;
    uint32_t routine;
    uint16_t a, x, y;
    int gap;  // the word $0000 at the call, or -1
  };
  const std::vector<uint8_t> www = {0x00, 0xB8, 0x42, 0x00, 0x03, 0x02};
  const std::vector<uint8_t> wwb = {0x00, 0xB8, 0x42, 0x00, 0x05};
  const std::vector<uint8_t> wwwb = {0x00, 0xB8, 0x42, 0x00, 0x03, 0x02, 0x02};
  const Row rows[] = {
      {"$18", bank_05_A15F_M0X0, www, 0x858B3A, 0x0203, 0x0042, 0xB800, -1},
      {"$1A", bank_05_A167_M0X0, wwwb, 0x858B3D, 0x0203, 0x0042, 0xB800, 2},
      {"$1C", bank_05_A176_M0X0, wwb, 0x858B13, 0x0005, 0x0042, 0xB800, -1},
      {"$22", bank_05_A188_M0X0, www, 0x858DA4, 0x0203, 0x0042, 0xB800, -1},
      {"$24", bank_05_A190_M0X0, wwwb, 0x858DA7, 0x0203, 0x0042, 0xB800, 2},
      {"$26", bank_05_A19F_M0X0, wwb, 0x858D7C, 0x0005, 0x0042, 0xB800, -1},
      {"$3E", bank_05_A2C0_M0X0, {0x09}, 0x8591D5, 0x0009, 0x3333, 0x4444, -1},
      {"$40", bank_05_A1A7_M0X0, www, 0x858F74, 0x0203, 0x0042, 0xB800, -1},
      {"$42", bank_05_A1AF_M0X0, wwwb, 0x858F77, 0x0203, 0x0042, 0xB800, 2},
      {"$44", bank_05_A1BE_M0X0, wwb, 0x858F36, 0x0005, 0x0042, 0xB800, -1},
      {"$68", bank_05_A2FB_M0X0, {0x10, 0x00, 0x07, 0x00}, 0x859CA0, 0x0007, 0x0010, 0x0007, -1},
      {"$6C", bank_05_A319_M0X0, {0x01, 0x00, 0x00, 0x48}, 0x859E08, 0x4800, 0x0001, 0x4800, -1},
      {"$6E",
       bank_05_A1C6_M0X0,
       {0x00, 0x40, 0x00, 0xB8, 0x42, 0x00, 0x03, 0x02},
       0x858F2A,
       0x0203,
       0x0042,
       0xB800,
       -1},
      {"$70",
       bank_05_A1D3_M0X0,
       {0x00, 0x40, 0x00, 0xB8, 0x42, 0x00, 0x03, 0x02, 0x00},
       0x858F2D,
       0x0203,
       0x0042,
       0xB800,
       0},
      {"$72", bank_05_A1E7_M0X0, {0x00, 0x40, 0x00, 0xB8, 0x42, 0x00, 0x05}, 0x858F25, 0x0005, 0x0042, 0xB800, -1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    cpu->x = 0x3333;
    cpu->y = 0x4444;
    watch(r.routine);
    ASSERT_EQ(run_handler(r.fn, r.operands), 0u);
    EXPECT_EQ(w16(kScriptPointer), 0xA000 + r.operands.size());
    ASSERT_TRUE(g_entry.seen);
    EXPECT_EQ(g_entry.a, r.a);
    EXPECT_EQ(g_entry.x, r.x);
    EXPECT_EQ(g_entry.y, r.y);
    EXPECT_EQ(g_entry.d, 0);
    if (r.gap >= 0) {
      EXPECT_EQ(g_entry.word0, r.gap);
    }
    if (r.fn == bank_05_A1C6_M0X0 || r.fn == bank_05_A1D3_M0X0 || r.fn == bank_05_A1E7_M0X0) {
      EXPECT_EQ(w16(kScriptDpBase), 0x4000 + 2 * 0x42);  // the routine leaves base + 2 x cell
    }
    EXPECT_EQ(cpu->s, kStartS);
    callee_effect.clear();
  }
}

// $64 consumes two words and a byte and leaves them in Y, X and A; the
// three no-operation handlers take nothing.
TEST_F(ScriptTest, OperandOnlyAndEmptyHandlersTakeWhatTheyShould) {
  ASSERT_EQ(run_handler(bank_05_A2CB_M0X0, {0x11, 0x22, 0x33, 0x44, 0x55}), 0u);
  EXPECT_EQ(w16(kScriptPointer), 0xA005);
  EXPECT_EQ(cpu->y, 0x2211);
  EXPECT_EQ(cpu->x, 0x4433);
  EXPECT_EQ(cpu->a, 0x0055);
  for (RecompFn fn : {bank_05_A156_M0X0, bank_05_A2C8_M0X0, bank_05_A2C9_M0X0, bank_05_A2CA_M0X0}) {
    ASSERT_EQ(run_handler(fn, {0x12}), 0u);
    EXPECT_EQ(w16(kScriptPointer), 0xA000);
    expect_changes_within({stack_zone});
  }
  // In a script the next handler starts with Y = the $64 instruction's
  // first word: $48 does not load Y, so the text routine after it sees it.
  rom_put(0x87B800, {0xFF});
  watch(0x858B13);
  ASSERT_EQ(run_script(0xB000, {0x64, 0x11, 0x22, 0x33, 0x44, 0x55, 0x1C, 0x00, 0xB8, 0x42, 0x00, 0x01, 0xFF}), 0u);
  ASSERT_TRUE(g_entry.seen);
  EXPECT_EQ(g_entry.x, 0x0042);
  EXPECT_EQ(w16(kScriptPointer), 0xB00D);
}

// The upload opcodes add one entry each: VMAIN $80, bank $7F, $1801, the
// map's VRAM word address, the buffer, the byte count.
TEST_F(ScriptTest, UploadOpcodesQueueTheBufferToTheMapOfTheShadow) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t bg1, bg3;
    uint16_t vram, source, count;
  };
  const Row rows[] = {
      {"$28", bank_05_A0F9_M0X0, 0x0014, 0x0000, 0x1400, 0xD000, 0x0800},
      {"$36", bank_05_A10E_M0X0, 0x0017, 0x0000, 0x1400, 0xD000, 0x1000},
      {"$2A", bank_05_A113_M0X0, 0x0000, 0x0053, 0x5000, 0xE000, 0x0800},
      {"$2C", bank_05_A128_M0X0, 0x0000, 0x0053, 0x5000, 0xE000, 0x1000},
      {"$2C high byte", bank_05_A128_M0X0, 0x0000, 0x1253, 0x5012, 0xE000, 0x1000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(0x1EAC, r.bg1);
    set16(0x1EB0, r.bg3);
    set16(0x0048, 0x3200);
    ASSERT_EQ(run_handler(r.fn, {}), 0u);
    EXPECT_EQ(w8(0x3200), 0x80);
    EXPECT_EQ(w8(0x3201), 0x7F);
    EXPECT_EQ(w16(0x3202), 0x1801);
    EXPECT_EQ(w16(0x3204), r.vram);
    EXPECT_EQ(w16(0x3206), r.source);
    EXPECT_EQ(w16(0x3208), r.count);
    EXPECT_EQ(w16(0x0048), 0x320A);
    EXPECT_EQ(w16(0x0000), 0x007F);
    EXPECT_EQ(w16(kScriptPointer), 0xA000);
  }
}

// $0A: VRAM address, count, bank, source into one queue entry.
TEST_F(ScriptTest, TransferOpcodeQueuesItsOperandsInOrder) {
  ASSERT_EQ(run_handler(bank_05_A0EC_M0X0, {0x00, 0x14, 0x40, 0x00, 0x7F, 0x00, 0xD0}), 0u);
  EXPECT_EQ(w16(kScriptPointer), 0xA007);
  EXPECT_EQ(w8(0x3200), 0x80);
  EXPECT_EQ(w8(0x3201), 0x7F);
  EXPECT_EQ(w16(0x3202), 0x1801);
  EXPECT_EQ(w16(0x3204), 0x1400);
  EXPECT_EQ(w16(0x3206), 0xD000);
  EXPECT_EQ(w16(0x3208), 0x0040);
}

// The twins set SideIndex to 1 for their routine and restore it; $4A and
// $4C pick their palette script by SideIndex.
TEST_F(ScriptTest, SideTwinsAndSidePalettes) {
  for (RecompFn fn : {bank_05_A22A_M0X0, bank_05_A1FC_M0X0, bank_05_A245_M0X0, bank_05_A273_M0X0}) {
    set16(kSideIndex, 0);
    uint16_t seen = 0xEEEE;  // SideIndex while the record's common fields are written
    at_entry(0x859EC4, [&](CpuState *) { seen = w16(kSideIndex); });
    ASSERT_EQ(run_handler(fn, {0x05, 0x07}), 0u);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(w16(kSideIndex), 0);
    EXPECT_EQ(w16(kScriptPointer), 0xA002);
    EXPECT_EQ(cpu->s, kStartS);
  }
  struct Row {
    RecompFn fn;
    uint16_t side, script;
  };
  for (const Row &r : {Row{bank_05_A2CF_M0X0, 0, 0x8C4D}, Row{bank_05_A2CF_M0X0, 1, 0x8C53},
                       Row{bank_05_A2DF_M0X0, 0, 0x8C59}, Row{bank_05_A2DF_M0X0, 1, 0x8C69}}) {
    SCOPED_TRACE(r.script);
    set16(kSideIndex, r.side);
    for (uint32_t slot = 0x11A0; slot < 0x11E0; slot += 0x10) set16(slot, 0);
    ASSERT_EQ(run_handler(r.fn, {}), 0u);
    bool in_slot0 = false;  // the script's address in the first free slot
    for (uint32_t k = 0x11A0; k < 0x11B0; k++) in_slot0 = in_slot0 || (w16(k) & 0x7FFF) == (r.script & 0x7FFF);
    EXPECT_TRUE(in_slot0);
    EXPECT_EQ(w16(kScriptPointer), 0xA000);
  }
}

// $56: the fixed record $1280 from the bytes 05 07, D back to 0.
TEST_F(ScriptTest, FixedRecordOpcodeFillsRecord1280) {
  uint16_t d_seen = 0, a_seen = 0;
  std::vector<uint32_t> order;
  at_entry(0x859EC4, [&](CpuState *c) {
    d_seen = c->d;
    a_seen = c->a;
    order.push_back(0x859EC4);
  });
  at_entry(0x859ED9, [&](CpuState *) { order.push_back(0x859ED9); });
  ASSERT_EQ(run_handler(bank_05_A265_M0X0, {0x05, 0x07}), 0u);
  EXPECT_EQ(w16(0x1288), 5);
  EXPECT_EQ(w16(0x1280), 0x4528);
  EXPECT_EQ(d_seen, 0x1280);
  EXPECT_EQ(a_seen, 7);
  EXPECT_EQ(cpu->d, 0);
  const std::vector<uint32_t> o = {0x859EC4u, 0x859ED9u};
  EXPECT_EQ(order, o);
}

// $3C creates n + 1 objects in the starter's direct page, numbered n down
// to 0; $38 and $3A one each; D is 0 after each. The records come from the
// object pool, laid out with the starter's record in use and the rest free
// in table order.
TEST_F(ScriptTest, ObjectOpcodesCreateChildrenOfTheScriptStarter) {
  using pool_cart::record;
  static_assert(kStarterD == 0x1500);
  constexpr int kStarterRecord = 34;  // $1440 + $40 * (7 * 34 mod 47) = $1500
  ASSERT_EQ(record(kStarterRecord), kStarterD);
  pool_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  pool_cart::lay(wram.data(), {{kStarterRecord, 1}});
  std::vector<uint16_t> parents, words;
  uint16_t last_x = 0, last_y = 0;
  // $86:8000 runs on into $86:8006: one creation, seen at the shared block.
  at_entry(0x868006, [&](CpuState *c) {
    parents.push_back(c->d);
    words.push_back(c->a);
    last_x = c->x;
    last_y = c->y;
  });
  ASSERT_EQ(
      run_script(0xB000, {0x3C, 0x34, 0x12, 0x03, 0x38, 0x78, 0x56, 0x3A, 0x03, 0x00, 0x02, 0x00, 0x01, 0x00, 0xFF}),
      0u);
  const std::vector<uint16_t> p = {kStarterD, kStarterD, kStarterD, kStarterD, kStarterD, kStarterD};
  EXPECT_EQ(parents, p);
  const std::vector<uint16_t> w = {0x1234, 0x1234, 0x1234, 0x1234, 0x5678, 0x0001};
  EXPECT_EQ(words, w);
  // The free records in table order: record 0, 1, ... (the starter's skipped).
  for (int k = 0; k < 4; k++) EXPECT_EQ(w16(record(k) + 0x14), 3 - k) << k;
  EXPECT_EQ(w16(kScriptObjectWord), 0x1234);
  EXPECT_EQ(cpu->d, kStarterD);
  EXPECT_EQ(last_y, 0x0003);
  EXPECT_EQ(last_x, 0x0002);
}

// $74 / $76 set and clear ScreenFlags bits; $02 writes $2100/$2101 before
// the interrupts come back on; $0C with an empty queue resets its pointers.
TEST_F(ScriptTest, FlagsDisplayAndFlushOpcodes) {
  set16(kScreenFlags, 0x0004);
  ASSERT_EQ(run_handler(bank_05_A321_M0X0, {0x00, 0x01}), 0u);
  EXPECT_EQ(w16(kScreenFlags), 0x0104);
  ASSERT_EQ(run_handler(bank_05_A321_M0X0, {0x00, 0x00}), 0u);
  EXPECT_EQ(w16(kScreenFlags), 0x0104);
  ASSERT_EQ(run_handler(bank_05_A328_M0X0, {0x00, 0x81}), 0u);
  EXPECT_EQ(w16(kScreenFlags), 0x0004);
  ASSERT_EQ(run_handler(bank_05_A328_M0X0, {0x00, 0x01}), 0u);
  EXPECT_EQ(w16(kScreenFlags), 0x0004);
  EXPECT_EQ(w16(kScriptPointer), 0xA002);

  regs.clear();
  ASSERT_EQ(run_handler(bank_05_A0CD_M0X0, {}), 0u);
  const std::vector<RegAccess> wr = writes();
  ASSERT_GE(wr.size(), 3u);
  EXPECT_EQ(wr[0].addr, 0x2100);
  EXPECT_EQ(wr[0].value, 0);
  EXPECT_EQ(wr[1].addr, 0x2101);
  EXPECT_EQ(wr[1].value, 0);
  EXPECT_EQ(last_write(0x4200), w8(0x1EA2));

  set16(0x0048, 0x3200);
  set16(0x004A, 0x1234);
  regs.clear();
  ASSERT_EQ(run_handler(bank_05_A12D_M0X0, {}), 0u);
  EXPECT_EQ(w16(0x0048), 0x3200);
  EXPECT_EQ(w16(0x004A), 0x3600);
  EXPECT_EQ(count_writes(0x420B), 0);
}

}  // namespace
