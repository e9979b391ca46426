// The arithmetic and queueing calls of the text routines link only the
// callee variants for a 16-bit accumulator (the multiplies $80:8AD8 and
// $80:8B2B and the row queueing $80:8E37 with either index width, the divide
// $80:8B4C with 16-bit registers alone): a call
// made at other widths goes to the interpreter although the callee has a
// native variant for them. A hook narrows the registers at the block that
// makes the call; the run ends at the call's return point.
#include "tests/recomp_text/text_fixture.h"

namespace {

using LinkedCallsTest = TextTest;

TEST_F(LinkedCallsTest, CallsAtWidthsOutsideTheLinkedSetGoToTheInterpreter) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t a, x;
    uint32_t block;  // the block that makes the call
    uint32_t back;   // the call's return point
    uint32_t callee;
    int m, x_flag;  // the widths at the call
    bool bridged;
  };
  const Row rows[] = {
      {"glyph lines: multiply, 8-bit", CODE_858B3D_M0X0, 0x0204, 0x0100, 0x058B3D, 0x058B62, 0x808AD8, 1, 1, true},
      {"glyph lines: multiply, 8-bit index", CODE_858B3D_M0X0, 0x0204, 0x0100, 0x058B3D, 0x058B62, 0x808AD8, 0, 1,
       false},
      {"glyph lines: multiply, 16-bit", CODE_858B3D_M0X0, 0x0204, 0x0100, 0x058B3D, 0x058B62, 0x808AD8, 0, 0, false},
      {"glyph lines: line bytes, 8-bit", CODE_858B3D_M0X0, 0x0204, 0x0100, 0x058B89, 0x058B93, 0x808B2B, 1, 1, true},
      {"glyph lines: row upload, 8-bit", CODE_858B3D_M0X0, 0x0204, 0x0100, 0x058B9C, 0x058BB2, 0x808E37, 1, 1, true},
      {"glyph lines: row upload, 8-bit index", CODE_858B3D_M0X0, 0x0204, 0x0100, 0x058B9C, 0x058BB2, 0x808E37, 0, 1,
       false},
      {"string lines: multiply, 8-bit", CODE_858DA7_M0X0, 0x0304, 0x0000, 0x058DA7, 0x058DCC, 0x808AD8, 1, 1, true},
      {"tile lines: multiply, 8-bit", CODE_858F74_M0X0, 0x0204, 0x1842, 0x058F84, 0x058FA2, 0x808AD8, 1, 1, true},
      {"tile lines: line bytes, 8-bit", CODE_858F74_M0X0, 0x0204, 0x1842, 0x058FC5, 0x058FCF, 0x808B2B, 1, 1, true},
      {"tile lines: row upload, 8-bit", CODE_858F74_M0X0, 0x0204, 0x1842, 0x058F65, 0x058F72, 0x808E37, 1, 1, true},
      {"tile lines: line bytes, 16-bit", CODE_858F74_M0X0, 0x0204, 0x1842, 0x058FC5, 0x058FCF, 0x808B2B, 0, 0, false},
      {"digits: tens, 8-bit", CODE_858885_M0X0, 123, 0x1234, 0x0588B4, 0x0588BB, 0x808B4C, 1, 1, true},
      {"digits: tens, 16-bit", CODE_858885_M0X0, 123, 0x1234, 0x0588B4, 0x0588BB, 0x808B4C, 0, 0, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    text({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0xFF});
    native(0, 0);
    cpu->a = r.a;
    cpu->x = r.x;
    cpu->y = kText;
    on_block = [&](uint32_t site) {
      if (site == r.block) set_widths(r.m, r.x_flag);
    };
    stop_at_block(r.back);
    call_long(r.fn);
    bool bridged = false;
    for (const BridgeEvent &e : bridges)
      bridged = bridged || (e.kind == 'c' && (e.target & 0x7FFFFF) == (r.callee & 0x7FFFFF));
    EXPECT_EQ(bridged, r.bridged);
    TearDown();
  }
}

}  // namespace
