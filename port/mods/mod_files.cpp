// Pack files: confined paths, whole-file reads and 32-bit BMP pictures.
#include "port/mods/mod_files.h"
#include "port/common/le_bytes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_read.h"

namespace {

// Takes a file name a pack gives, or a plain path, through path checks to an open descriptor, then
// to a buffer in memory and, for pictures, to decoded pixels. Confined reads pass through
// confine_path first; plain reads go straight to the platform's open. Both end in
// read_open_descriptor, which closes the descriptor and passes ownership of a malloc'ed buffer on
// only when it succeeds. bmp_read frees its file buffer after decoding, so its caller owns just
// the pixels. Writing is separate: bmp_write builds the headers itself and sends the rows through
// the platform's output file.
constexpr size_t kPathCap = 4096;

// Stores the low byte first whatever the machine's own byte order, as BMP headers and pixels need:
// 0x11223344 becomes 44 33 22 11.
void put32(uint8_t *p, uint32_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
  p[2] = (uint8_t)(v >> 16);
  p[3] = (uint8_t)(v >> 24);
}

// Each component of a pack-relative path: not empty, not "..".
bool relative_path_shape_ok(const char *path) {
  // A ':' or '\' is refused anywhere in the text, not only at its start. A "." component passes
  // here, and realpath removes it later.
  if (!*path || path[0] == '/' || strchr(path, '\\') || strchr(path, ':')) return false;
  const char *c = path;
  for (;;) {
    const char *slash = strchr(c, '/');
    // The last component has no slash after it, so its length runs to the end of the text. For
    // "a//b" the second component has length 0 and is refused.
    const size_t len = slash ? (size_t)(slash - c) : strlen(c);
    if (len == 0) return false;  // "//" or a trailing '/'
    if (len == 2 && c[0] == '.' && c[1] == '.') return false;
    if (!slash) return true;
    c = slash + 1;
  }
}

// qsort hands over pointers to the array's elements, which are themselves char pointers, hence the
// extra dereference. strcmp ignores the locale, which keeps the order the same everywhere.
int compare_names(const void *a, const void *b) { return strcmp(*(char *const *)a, *(char *const *)b); }

}  // namespace

// Returns null with a count of 0 also when the folder can be listed but no entry is accepted, so
// null alone does not tell the caller that the folder is unreadable.
char **list_folder_sorted(const char *folder, bool (*keep)(const char *name), int *count) {
  *count = 0;
  DIR *dir = folder ? opendir(folder) : nullptr;
  if (!dir) return nullptr;
  char **names = nullptr;
  int capacity = 0;
  while (struct dirent *e = readdir(dir)) {
    if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
    if (keep && !keep(e->d_name)) continue;
    if (*count == capacity) {
      // Capacity goes 64, 128, 256 and so on, so a large folder costs few reallocations.
      const int grown = capacity ? capacity * 2 : 64;
      // The result goes into a second pointer because a failed realloc leaves the old block
      // allocated; assigning it to names directly would lose the names gathered so far.
      char **bigger = (char **)realloc(names, sizeof *names * (size_t)grown);
      if (!bigger) break;
      names = bigger;
      capacity = grown;
    }
    // The entry belongs to the directory stream and may be overwritten by the next readdir, so the
    // name needs its own copy.
    char *copy = strdup(e->d_name);
    if (!copy) break;
    names[(*count)++] = copy;
  }
  closedir(dir);
  if (*count > 1) qsort(names, (size_t)*count, sizeof *names, compare_names);
  return names;
}

// Takes the count that list_folder_sorted stored. A null list with count 0 is fine, since the loop
// does not run and free accepts null.
void free_name_list(char **names, int count) {
  for (int i = 0; i < count; i++) free(names[i]);
  free(names);
}

// Writes to out only on success; after a refusal the caller's buffer is as it was.
bool final_path_of(const char *path, char out[4096], bool want_folder) {
  if (!path || !*path || !out) return false;
  // realpath resolves every link; stat then looks at the object without
  // opening it, so a FIFO or a device is refused without side effects.
  char *resolved = realpath(path, nullptr);
  if (!resolved) return false;
  struct stat st;
  const size_t len = strlen(resolved);
  // A length of 4095 is the longest accepted, because the terminating NUL needs the last of the
  // 4096 bytes.
  const bool ok = stat(resolved, &st) == 0 && (want_folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) && len >= 1 &&
                  len < kPathCap;
  if (ok) memcpy(out, resolved, len + 1);
  free(resolved);
  return ok;
}

// Works in two stages: the text of the name is checked first, then the place it really leads to
// once links are resolved. The text check alone would let a link inside the folder point
// elsewhere. out is written only for kConfinedOk.
int confine_path(const char *base, const char *relative, char *out, size_t capacity) {
  if (!base || !relative || !out || capacity == 0) return kConfinedBadPath;
  if (!relative_path_shape_ok(relative)) return kConfinedBadPath;
  char base_final[kPathCap];
  if (!final_path_of(base, base_final, true)) return kConfinedNoFolder;
  size_t base_len = strlen(base_final);
  while (base_len > 0 && base_final[base_len - 1] == '/') base_len--;
  char joined[kPathCap];
  // The base is printed without its trailing slashes, so exactly one slash joins the parts. A base
  // of "/" shrinks to length 0 and still gives "/name".
  const int n = snprintf(joined, sizeof joined, "%.*s/%s", (int)base_len, base_final, relative);
  if (n < 0 || (size_t)n >= sizeof joined) return kConfinedTooLong;
  char *file_final = realpath(joined, nullptr);
  if (!file_final) return kConfinedMissing;
  // Linux names are case-sensitive, so the prefix is compared exactly and on
  // a whole component: a folder "PACK" or "pack2" is not the folder "pack".
  const size_t file_len = strlen(file_final);
  struct stat st;
  int result = kConfinedOk;
  // With base "/m/pack" (length 7), the file "/m/pack2/a" matches the first 7 characters but has
  // '2' where a '/' must stand, so it counts as outside. The length test comes first so that index
  // base_len lies within the string.
  if (file_len <= base_len || strncmp(file_final, base_final, base_len) != 0 || file_final[base_len] != '/')
    result = kConfinedOutside;
  else if (stat(file_final, &st) != 0 || !S_ISREG(st.st_mode)) result = kConfinedNotRegular;
  else if (file_len >= capacity || file_len >= kPathCap) result = kConfinedTooLong;
  else memcpy(out, file_final, file_len + 1);
  free(file_final);
  return result;
}

bool resolve_confined_path(const char *base, const char *relative, char *out, size_t capacity) {
  return confine_path(base, relative, out, capacity) == kConfinedOk;
}

// The texts are worded to follow a file's name in a message. kConfinedUnreadable has no case of
// its own and takes the default, as does an unknown code.
const char *confined_result_text(int result) {
  switch (result) {
    case kConfinedOk: return "ok";
    case kConfinedBadPath: return "is not a plain relative path inside the pack folder";
    case kConfinedNoFolder: return "has no readable pack folder";
    case kConfinedMissing: return "does not exist";
    case kConfinedNotRegular: return "is not a regular file";
    case kConfinedOutside: return "leads outside the pack folder";
    case kConfinedTooLong: return "is too long a path";
    case kConfinedTooLarge: return "is too large";
    case kConfinedWrongSize: return "does not hold the expected number of bytes";
    default: return "cannot be read";
  }
}

namespace {

// Reads the regular file open on fd (closed here) whole: the type and size
// come from the descriptor itself, so what is read is what was checked.
int read_open_descriptor(int fd, size_t max_bytes, uint8_t **data, size_t *length) {
  if (fd == PLAT_OPEN_NOT_REGULAR) return kConfinedNotRegular;
  // Relies on errno still being the one left by the open, so nothing that may change errno can go
  // between the open and this call. ELOOP is what an open with O_NOFOLLOW reports for a link at
  // the final name.
  if (fd < 0) return errno == ELOOP ? kConfinedOutside : kConfinedUnreadable;
  struct stat st;
  int result = kConfinedOk;
  if (fstat(fd, &st) != 0) result = kConfinedUnreadable;
  else if (!S_ISREG(st.st_mode) || st.st_size < 0) result = kConfinedNotRegular;
  else if ((uint64_t)st.st_size > max_bytes) result = kConfinedTooLarge;
  const size_t size = result == kConfinedOk ? (size_t)st.st_size : 0;
  // An empty file still asks for one byte, because malloc(0) may return null and that would look
  // like a failed allocation.
  uint8_t *buf = result == kConfinedOk ? (uint8_t *)malloc(size ? size : 1) : nullptr;
  if (result == kConfinedOk && !buf) result = kConfinedUnreadable;
  if (result != kConfinedOk) {
    close(fd);
    return result;
  }
  size_t got = 0;
  while (got < size) {
    // One read may return fewer bytes than asked for, so the loop goes on from where it stopped.
    // An interrupted call is repeated; end of file or another error leaves got below size, which
    // the test further down catches.
    const ssize_t r = read(fd, buf + got, size - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += (size_t)r;
  }
  // A file that grew since fstat is not the file that was checked.
  uint8_t extra;
  ssize_t more;
  do more = read(fd, &extra, 1);
  while (more < 0 && errno == EINTR);
  close(fd);
  // Only more == 0, the end of the file right after size bytes, is accepted. A value of 1 means
  // the file has grown and a negative one that the read failed; got below size means it was cut
  // short.
  if (got != size || more != 0) {
    free(buf);
    return kConfinedUnreadable;
  }
  *data = buf;
  *length = size;
  return kConfinedOk;
}

}  // namespace

bool read_regular_file(const char *path, size_t max_bytes, uint8_t **data, size_t *length, char *why, size_t cap) {
  if (why && cap) why[0] = '\0';
  if (!path || !data || !length) return false;
  *data = nullptr;
  *length = 0;
  char reason[PLAT_REASON_CAP] = "";
  const int fd = plat_open_input(path, 0, reason, sizeof reason);
  // Kept at once, because the calls that follow may change errno before the message is built.
  const int open_errno = errno;
  const int result = read_open_descriptor(fd, max_bytes, data, length);
  if (result == kConfinedOk || !why || !cap) return result == kConfinedOk;
  // The platform words what stands there as "it is a ...".
  if (fd == PLAT_OPEN_NOT_REGULAR) snprintf(why, cap, "%s", strncmp(reason, "it ", 3) == 0 ? reason + 3 : reason);
  else if (fd < 0) snprintf(why, cap, "cannot be opened (%s)", strerror(open_errno));
  else if (result == kConfinedTooLarge) snprintf(why, cap, "is larger than %zu bytes", max_bytes);
  else if (result == kConfinedNotRegular) snprintf(why, cap, "is not a regular file");
  else snprintf(why, cap, "could not be read whole");
  return false;
}

int read_confined_file(const char *base, const char *relative, size_t max_bytes, uint8_t **data, size_t *length,
                       char *resolved, size_t resolved_capacity) {
  // Once past this test, *data is null after every failure, so a caller may free it without
  // looking at the result.
  if (!data || !length) return kConfinedBadPath;
  *data = nullptr;
  *length = 0;
  char final_path[kPathCap];
  const int confined = confine_path(base, relative, final_path, sizeof final_path);
  if (confined != kConfinedOk) return confined;
  if (resolved) {
    const size_t len = strlen(final_path);
    // Checked before the file is opened, so a buffer that is too small costs no read. resolved can
    // already be filled when the open or read after it fails.
    if (len >= resolved_capacity) return kConfinedTooLong;
    memcpy(resolved, final_path, len + 1);
  }
  // The resolved path holds no link at all, so O_NOFOLLOW only refuses a
  // link put in its place after the check; the file is opened this once and
  // read from that descriptor.
  return read_open_descriptor(plat_open_input(final_path, O_NOFOLLOW, nullptr, 0), max_bytes, data, length);
}

int read_exact_file(const char *base, const char *relative, uint8_t *buffer, size_t length) {
  if (!buffer) return kConfinedBadPath;
  uint8_t *data = nullptr;
  size_t got = 0;
  // The wanted length doubles as the size limit: a longer file is refused before it is read, and a
  // shorter one is found by comparing got. Both are reported as kConfinedWrongSize.
  const int result = read_confined_file(base, relative, length, &data, &got, nullptr, 0);
  if (result == kConfinedTooLarge) return kConfinedWrongSize;
  if (result != kConfinedOk) return result;
  const bool ok = got == length;
  // The buffer is touched only when the size matches, so a file of the wrong size leaves its old
  // content in place.
  if (ok && length) memcpy(buffer, data, length);
  free(data);
  return ok ? kConfinedOk : kConfinedWrongSize;
}

bool bmp_decode(const uint8_t *bytes, size_t length, const BmpRules &rules, BmpPicture *out) {
  if (!out) return false;
  *out = BmpPicture{};
  if (!bytes || length < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t offset = le_get32(bytes + 10);
  const int32_t width = (int32_t)le_get32(bytes + 18);
  const int32_t height = (int32_t)le_get32(bytes + 22);
  if (le_get16(bytes + 28) != 32 || le_get32(bytes + 30) > rules.max_compression) return false;
  // INT32_MIN is refused because its negation on the next line does not fit in 32 bits.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  const int32_t rows = height < 0 ? -height : height;
  if (rules.max_width && width > rules.max_width) return false;
  if (rules.max_height && rows > rules.max_height) return false;
  if (rules.square && rows != width) return false;
  // Only the width is tested. The height is a multiple of 8 as well only when the square rule is
  // also set.
  if (rules.edge_multiple_of_8 && width % 8 != 0) return false;
  // Computed in 64 bits: even 2147483647 x 2147483647 pixels times 4, plus a 32-bit offset, stays
  // below 2^64, so the bounds test below cannot wrap.
  const uint64_t pixels = (uint64_t)width * (uint64_t)rows;
  if (rules.max_pixels && pixels > rules.max_pixels) return false;
  // The pixel block (rows of exactly width x 4 bytes) must lie after the
  // headers and inside the file.
  if (offset < 54 || (uint64_t)offset + pixels * 4 > length) return false;
  // The block is already known to fit inside the file, so a header cannot ask for more memory than
  // the file's own length.
  uint32_t *px = (uint32_t *)malloc((size_t)pixels * 4);
  if (!px) return false;
  const uint32_t alpha = rules.force_opaque ? 0xFF000000u : 0;
  for (int32_t r = 0; r < rows; r++) {
    // A positive height stores the bottom row first.
    const int32_t stored = height > 0 ? rows - 1 - r : r;
    const uint8_t *src = bytes + offset + (size_t)stored * (size_t)width * 4;
    uint32_t *dst = px + (size_t)r * (size_t)width;
    for (int32_t c = 0; c < width; c++) dst[c] = le_get32(src + (size_t)c * 4) | alpha;
  }
  out->width = width;
  out->height = rows;
  out->pixels = px;
  return true;
}

bool bmp_read(const char *path, const BmpRules &rules, BmpPicture *out, char *why, size_t why_cap, BmpHeader *seen) {
  if (out) *out = BmpPicture{};
  if (seen) *seen = BmpHeader{};
  // Headers plus the largest pixel block the rules allow.
  uint64_t cap = 64ull * 1024 * 1024;
  // With max_pixels 65536 the limit is 1048576 + 262144 = 1310720 bytes; the extra 1 MiB leaves
  // room for headers and any gap before the pixels.
  if (rules.max_pixels) cap = 1024 * 1024 + (uint64_t)rules.max_pixels * 4;
  uint8_t *data = nullptr;
  size_t length = 0;
  if (!read_regular_file(path, (size_t)cap, &data, &length, why, why_cap)) return false;
  if (length < 54 && why && why_cap)
    snprintf(why, why_cap, "holds %zu byte%s, fewer than the 54 of a BMP's headers", length, length == 1 ? "" : "s");
  // Filled before the rules are applied, so a caller can name the size or depth of a picture that
  // is then refused. The 54-byte test keeps the reads inside the buffer.
  if (seen && length >= 54 && data[0] == 'B' && data[1] == 'M')
    *seen = {true, (int32_t)le_get32(data + 18), (int32_t)le_get32(data + 22), le_get16(data + 28),
             le_get32(data + 30)};
  const bool ok = bmp_decode(data, length, rules, out);
  free(data);
  return ok;
}

int bmp_write(const char *path, const uint32_t *pixels, int32_t width, int32_t height, uint32_t alpha, int flags,
              char *why, size_t cap, PlatFileRule rule, bool *has_role) {
  if (why && cap) why[0] = '\0';
  if (has_role) *has_role = false;
  if (!path || !pixels || width <= 0 || height <= 0) return BMP_NOT_CREATED;
  const uint32_t image = (uint32_t)width * (uint32_t)height * 4;
  uint8_t head[54] = {'B', 'M'};
  // The total size counts the headers: a 2 x 2 picture has 16 bytes of pixels and a file size of
  // 70.
  put32(head + 2, image + 54);
  put32(head + 10, 54);
  put32(head + 14, 40);
  put32(head + 18, (uint32_t)width);
  put32(head + 22, (uint32_t)-height);  // rows top to bottom
  head[26] = 1;
  head[28] = 32;
  put32(head + 34, image);
  put32(head + 38, 2835);
  put32(head + 42, 2835);
  PlatOutputFile out;
  const int opened = plat_output_open(&out, path, flags, why, cap, rule);
  if (opened != 0) {
    if (has_role) *has_role = out.has_role;
    return opened == PLAT_OPEN_NOT_REGULAR ? BMP_NAME_TAKEN : BMP_NOT_CREATED;
  }
  bool ok = plat_output_write(&out, head, sizeof head);
  // Pixels as stored: blue, green, red, alpha of each 0xAARRGGBB (with
  // `alpha` set), in chunks of up to 1,024.
  uint8_t chunk[1024 * 4];
  const size_t count = (size_t)width * (size_t)height;
  // Stops at the first failed write. The last chunk may be shorter: 2500 pixels go out as 1024,
  // 1024 and 452.
  for (size_t done = 0; ok && done < count;) {
    const size_t n = count - done < 1024 ? count - done : 1024;
    for (size_t i = 0; i < n; i++) put32(chunk + 4 * i, pixels[done + i] | alpha);
    ok = plat_output_write(&out, chunk, n * 4);
    done += n;
  }
  // The close runs after a failed write too, and its answer, not ok, decides the result.
  if (plat_output_close(&out, why, cap)) {
    // A file replaced whole whose folder alone could not be flushed is
    // written; the folder's reason is left for a caller that names it.
    if (out.folder_errno && why && cap) snprintf(why, cap, "%s", strerror(out.folder_errno));
    return BMP_WRITTEN;
  }
  if (has_role) *has_role = out.has_role;
  return out.cut ? BMP_STOPPED : BMP_NOT_WRITTEN;
}
