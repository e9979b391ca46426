// What each layout routine does with a ball, written from the layouts'
// rules (bands as signed ranges) rather than from their compare chains, so
// that the tests can sweep the ball across every band edge and hold the
// native routines to them.
#pragma once
#include <cstdint>
#include <vector>

namespace layouts_b {

enum class Hit {
  kClear,   // no rebound, carry clear: the ball update runs its own tests
  kSkip,    // no rebound, carry set: the ball update skips them
  kX,       // the x-rebound exit
  kY,       // the y-rebound exit (its sound while the latch allows)
  kSilent,  // the y rebound without the sound test, the latch or the sound
};

inline bool in(int v, int lo, int hi) { return v >= lo && v < hi; }

// $83:A3BE's side stage, which its end bands leave for.
inline Hit a3be_sides(int h, int x, int y, int vy) {
  if (h < -32 || y >= 0) return Hit::kClear;
  if (in(x, 688, 1200)) return in(y, -96, -80) && vy < 0 ? Hit::kY : Hit::kClear;
  if (!in(y, -56, -40)) return Hit::kClear;
  return (in(x, 96, 688) || in(x, 1200, 1960)) && vy < 0 ? Hit::kY : Hit::kClear;
}
inline Hit a3be(int h, int x, int y, int vx, int vy) {
  if (h >= -32) {
    if (x < 0) {
      const bool shallow = y < 96 || in(y, 128, 224) || in(y, 384, 480) || in(y, 504, 608);
      if (shallow && in(x, -96, -80) && vx < 0) return Hit::kX;
      if (in(y, 224, 384) && in(x, -192, -176) && vx < 0) return Hit::kX;
    } else if (y >= 0) {
      if ((y < 160 || y >= 384) && in(x, 2008, 2024) && vx >= 0) return Hit::kX;
      if (in(y, 160, 384) && in(x, 2080, 2096) && vx < 0) return Hit::kX;
    }
  }
  return a3be_sides(h, x, y, vy);
}

inline Hit a4c9(int h, int x, int y, int vx, int vy) {
  if (h < -32) return Hit::kClear;
  if (x < 0 && in(x, -160, -144) && vx < 0) return Hit::kX;
  if (x >= 0 && in(x, 2144, 2160) && vx >= 0) return Hit::kX;
  if (y < 0) {
    if (in(x, 768, 1056)) {
      if (y < -92) return Hit::kSkip;
      return in(y, -92, -80) && vy < 0 ? Hit::kY : Hit::kClear;
    }
    if (y < -48) return Hit::kSkip;
    return in(y, -48, -32) && vy < 0 ? Hit::kY : Hit::kClear;
  }
  if (in(x, 680, 1168)) return in(y, 768, 784) && vy >= 0 ? Hit::kY : Hit::kClear;
  if (y >= 760) return Hit::kSkip;
  return in(y, 744, 760) && vy >= 0 ? Hit::kY : Hit::kClear;
}

// The side bands of $83:A567.
inline Hit a567_sides(int h, int x, int y, int vy) {
  if (h < -32) return Hit::kClear;
  if (y < -48) return Hit::kSkip;
  if (y < 0) return in(y, -48, -40) && vy < 0 ? Hit::kY : Hit::kClear;
  if (y < 664) return Hit::kClear;
  if (y >= 688 || vy < 0) return y >= 688 ? Hit::kSkip : Hit::kClear;
  if (in(x, -56, 0) || in(x, 0, 416) || in(x, 1376, 1904) || in(x, 976, 1176) || in(x, 592, 800)) return Hit::kY;
  return Hit::kSkip;
}
inline Hit a567(int h, int x, int y, int vx, int vy) {
  if (h >= -32) {
    const bool open = in(y, 192, 256) || in(y, 400, 448);
    const bool mouth = in(y, 256, 400);
    if (x < 0) {
      if (open) return Hit::kClear;
      if (mouth ? in(x, -160, -144) && vx < 0 : in(x, -64, -48) && vx < 0) return Hit::kX;
    } else if (vx >= 0) {
      if (open) return Hit::kClear;
      if (mouth ? in(x, 1984, 2000) : in(x, 1904, 1920)) return Hit::kX;
    }
  }
  return a567_sides(h, x, y, vy);
}

// The side bands of $83:A661.
inline Hit a661_sides(int h, int x, int y, int vy) {
  if (h < -32) return Hit::kClear;
  if (y < 0) {
    if (y < -88) return Hit::kY;
    if (in(y, -32, -24))
      return x < 0 || in(x, 192, 552) || in(x, 728, 1104) || in(x, 1272, 1640) || in(x, 1816, 2176) ? Hit::kY
                                                                                                    : Hit::kClear;
    if (in(y, -64, -56))
      return in(x, 0, 152) || in(x, 552, 696) || in(x, 1096, 1240) || in(x, 1640, 1784) ? Hit::kY : Hit::kClear;
    return Hit::kClear;
  }
  if (vy < 0) return Hit::kClear;
  if (in(y, 660, 672))
    return in(x, -96, 296) || in(x, 480, 856) || in(x, 1056, 1432) || in(x, 1632, 2008) ? Hit::kY : Hit::kClear;
  if (in(y, 696, 720))
    return in(x, 312, 448) || in(x, 880, 1032) || in(x, 1456, 1600) || x >= 1792 ? Hit::kY : Hit::kClear;
  return Hit::kClear;
}
inline Hit a661(int h, int x, int y, int vx, int vy) {
  if (h >= -32) {
    if (x < 0) {
      if (in(y, 192, 248) || in(y, 384, 448)) return Hit::kClear;
      if (in(y, 248, 384) ? in(x, -208, -192) && vx < 0 : in(x, -128, -112) && vx < 0) return Hit::kX;
    } else if (vx >= 0) {
      if (in(y, 192, 256) || in(y, 400, 448)) return Hit::kClear;
      if (in(y, 256, 400) ? in(x, 2288, 2304) : in(x, 2192, 2208)) return Hit::kX;
    }
  }
  return a661_sides(h, x, y, vy);
}

inline Hit a7ee(int h, int x, int y, int vx, int vy) {
  if (h < -32) return Hit::kClear;
  if (x < 0 && in(x, -168, -152) && vx < 0) return Hit::kX;
  if (x >= 0 && in(x, 1944, 1960) && vx >= 0) return Hit::kX;
  if (y < -96) return Hit::kSilent;
  if (y < -64) return Hit::kSkip;
  if (y < 0) return in(y, -64, -56) && vy < 0 ? Hit::kY : Hit::kClear;
  if (y < 616) return Hit::kClear;
  if (y >= 640) return Hit::kSkip;
  if (vy < 0) return Hit::kClear;
  if (in(x, -64, 608) || in(x, 1216, 1824) || in(x, 976, 1168) || in(x, 656, 848)) return Hit::kY;
  return Hit::kSkip;
}

// The limits each layout compares x and y with; the sweeps take each, one
// below it and one above, with 0 and -1.
struct Limits {
  std::vector<int> x, y;
};
inline const Limits &a3be_limits() {
  static const Limits l = {{-192, -176, -96, -80, 96, 688, 1200, 1960, 2008, 2024, 2080, 2096},
                           {-96, -80, -56, -40, 96, 128, 160, 224, 384, 480, 504, 560, 600, 608, 624, 736}};
  return l;
}
inline const Limits &a4c9_limits() {
  static const Limits l = {{-160, -144, 680, 768, 1056, 1168, 2144, 2160}, {-92, -80, -48, -32, 744, 760, 768, 784}};
  return l;
}
inline const Limits &a567_limits() {
  static const Limits l = {{-160, -144, -64, -56, -48, 416, 592, 800, 976, 1176, 1376, 1904, 1920, 1984, 2000},
                           {-48, -40, 192, 256, 400, 448, 664, 688}};
  return l;
}
inline const Limits &a661_limits() {
  static const Limits l = {
      {-208, -192, -128, -112, -96,  152,  192,  296,  312,  448,  480,  552,  696,  728,  856,  880,  1032, 1056,
       1096, 1104, 1240, 1272, 1432, 1456, 1600, 1632, 1640, 1784, 1792, 1816, 2008, 2176, 2192, 2208, 2288, 2304},
      {-88, -64, -56, -32, -24, 192, 248, 256, 384, 400, 448, 660, 672, 696, 720}};
  return l;
}
inline const Limits &a7ee_limits() {
  static const Limits l = {{-168, -152, -64, 608, 656, 848, 976, 1168, 1216, 1824, 1944, 1960},
                           {-96, -64, -56, 616, 640}};
  return l;
}

}  // namespace layouts_b
