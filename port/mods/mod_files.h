// Files a mod pack names: the rule that keeps them inside the pack's folder,
// the reading of a whole regular file, and the 32-bit BMP pictures that
// packs carry (flags, squad photographs, HD tiles, the title logo).
//
// Pack files are outside input: every picture header is checked against the
// file's real length before a pixel is read, and nothing but a regular file
// is ever opened for reading (a FIFO or a device named by a pack would block
// or feed the main thread forever).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/file_rule.h"

// The platform's final path of `path` with links resolved (1..4095
// characters), when it names a folder (want_folder) or a regular file.
bool final_path_of(const char *path, char out[4096], bool want_folder);

// Joins a pack-relative path to its base folder and accepts the result only
// when it is a regular file inside that folder. Refused: an empty path, an
// absolute one, '\' or ':', an empty or ".." component, a trailing '/', and
// a link that leads outside the folder. The output is the file's final path.
bool resolve_confined_path(const char *base, const char *relative, char *out, size_t capacity);

// The same rule with the reason of a refusal: kConfinedOk (0) or one of the
// negative codes below; confined_result_text words a code for a log line.
enum ConfinedResult {
  kConfinedOk = 0,
  kConfinedBadPath = -1,     // empty, absolute, '\' or ':', empty or ".." component
  kConfinedNoFolder = -2,    // the base is no folder
  kConfinedMissing = -3,     // nothing there (names are case-sensitive)
  kConfinedNotRegular = -4,  // a folder, FIFO, device or socket
  kConfinedOutside = -5,     // a link that leads out of the base folder
  kConfinedTooLong = -6,     // the path does not fit
  kConfinedTooLarge = -7,    // larger than the reader takes
  kConfinedUnreadable = -8,  // open or read failed
  kConfinedWrongSize = -9,   // not the exact size asked for
};
int confine_path(const char *base, const char *relative, char *out, size_t capacity);
const char *confined_result_text(int result);

// The entry names of a folder that `keep` accepts (all but "." and ".." when
// null), sorted byte-wise so that every machine sees one order; *count 0 and
// null when the folder cannot be listed. free_name_list frees the result.
char **list_folder_sorted(const char *folder, bool (*keep)(const char *name), int *count);
void free_name_list(char **names, int count);

// Reads a whole regular file of at most max_bytes into a malloc'ed buffer.
// Opens without blocking and checks the type on the open descriptor. On a
// failure `why` (may be null) receives what is wrong with the file, worded
// to follow its name: "is a named pipe (FIFO), not a regular file", "cannot
// be opened (No such file or directory)", "is larger than 1024 bytes".
bool read_regular_file(const char *path, size_t max_bytes, uint8_t **data, size_t *length, char *why = nullptr,
                       size_t cap = 0);

// Reads a whole regular file that a pack names (relative to its base
// folder, under the confinement rule above) into a malloc'ed buffer of at
// most max_bytes. The file is opened once, never through a final link,
// checked with fstat and read from that descriptor. `resolved` (may be
// null) receives the file's final path. 0 or a ConfinedResult code.
int read_confined_file(const char *base, const char *relative, size_t max_bytes, uint8_t **data, size_t *length,
                       char *resolved, size_t resolved_capacity);
// The same for a file that must hold exactly `length` bytes, into `buffer`.
int read_exact_file(const char *base, const char *relative, uint8_t *buffer, size_t length);

// What a reader accepts of a 32-bit BMP.
struct BmpRules {
  int32_t max_width, max_height;  // |height| limit; 0 = none
  uint32_t max_pixels;            // width x |height| limit; 0 = none
  uint8_t max_compression;        // highest accepted compression value
  uint8_t square;                 // height must be width or -width
  uint8_t edge_multiple_of_8;     // width a multiple of 8
  uint8_t force_opaque;           // alpha becomes 0xFF
};

// A decoded picture: width x height pixels 0xAARRGGBB, row 0 at the top.
struct BmpPicture {
  int32_t width, height;
  uint32_t *pixels;  // malloc'ed
};

// Decodes a BMP held in memory (the 14-byte file header, the 40-byte
// information header, then width x |height| little-endian 32-bit pixels at
// the pixel data offset, rows unpadded). False for any header the rules
// refuse or a pixel block that does not lie wholly inside the bytes.
bool bmp_decode(const uint8_t *bytes, size_t length, const BmpRules &rules, BmpPicture *out);
// What a BMP's headers say, as far as the rules look at them.
struct BmpHeader {
  bool read;              // the file was read and begins with the 54 bytes of a BMP's headers
  int32_t width, height;  // height as stored (negative: top row first)
  uint16_t bits;          // per pixel
  uint32_t compression;
};
// The same for a file (a regular file only). `why` (may be null) receives
// why the file gave no picture when that is the file itself, worded as
// read_regular_file words it (or "holds 2 bytes, fewer than the 54 of a
// BMP's headers"); "" when its bytes were read and the rules refused them.
// `seen` (may be null) receives what its headers say, for the reason of a
// refusal.
bool bmp_read(const char *path, const BmpRules &rules, BmpPicture *out, char *why = nullptr, size_t cap = 0,
              BmpHeader *seen = nullptr);

// Results of bmp_write.
enum BmpWriteResult : int {
  BMP_WRITTEN = 1,       // every byte reached the file
  BMP_NOT_CREATED = 0,   // the file could not be created
  BMP_NAME_TAKEN = -1,   // something that is not a regular file stands at the name (a symbolic link
                         // with PLAT_NO_FOLLOW, a folder, a named pipe nobody reads): left alone
  BMP_NOT_WRITTEN = -2,  // a write or the close failed; a file it created is removed
  BMP_STOPPED = -3,      // a pipe's reader took nothing after a stop (2 s, or the look of a write begun
                         // after those): the rest was dropped
};
// Writes a 32-bit top-down BMP (each pixel's alpha ORed with `alpha`), opened
// as plat_output_open opens it with `flags` (PlatOutputFlags). Returns a
// BmpWriteResult; `why` (may be null) receives the reason of a failure, and
// for BMP_WRITTEN the reason the folder of a file replaced whole could not
// be flushed ("" when it was). `rule` is the open's (platform/file_rule.h).
// `has_role` (may be null) is set when the open or the close was refused
// for a file of another role of the run at the name (PlatOutputFile's).
int bmp_write(const char *path, const uint32_t *pixels, int32_t width, int32_t height, uint32_t alpha, int flags,
              char *why, size_t cap, PlatFileRule rule, bool *has_role = nullptr);
