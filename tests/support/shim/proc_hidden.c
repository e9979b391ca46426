// Preloaded into a run (LD_PRELOAD) by the tests of a run without /proc,
// where the test cannot hide it in a mount namespace: every open and every
// readlink of a name under /proc fails as on a system that has none
// (ENOENT); every other goes to the system's.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>

// The slash is part of the prefix, so "/process" does not match; a null path counts as outside.
static int under_proc(const char *path) {
  return path && (strcmp(path, "/proc") == 0 || strncmp(path, "/proc/", 6) == 0);
}

// RTLD_NEXT searches the libraries after this one, so a wrapper reaches the system's function and
// not itself.
static void *next_of(const char *name) { return dlsym(RTLD_NEXT, name); }

// Returns from the function that uses it, with that function's own failure value: -1 or NULL. The
// do/while makes it a single statement.
#define REFUSE_UNDER_PROC(path, failed) \
  do {                                  \
    if (under_proc(path)) {             \
      errno = ENOENT;                   \
      return failed;                    \
    }                                   \
  } while (0)

static mode_t mode_of(int flags, va_list ap) { return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0; }

int open(const char *path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  // Ended before the check below, which may return.
  va_end(ap);
  REFUSE_UNDER_PROC(path, -1);
  int (*next)(const char *, int, ...) = (int (*)(const char *, int, ...))next_of("open");
  return next(path, flags, mode);
}

// A separate symbol that programs built for large files may call, so it needs its own wrapper.
int open64(const char *path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  va_end(ap);
  REFUSE_UNDER_PROC(path, -1);
  int (*next)(const char *, int, ...) = (int (*)(const char *, int, ...))next_of("open64");
  return next(path, flags, mode);
}

// The path alone decides: an absolute path makes openat ignore dir.
int openat(int dir, const char *path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  va_end(ap);
  REFUSE_UNDER_PROC(path, -1);
  int (*next)(int, const char *, int, ...) = (int (*)(int, const char *, int, ...))next_of("openat");
  return next(dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  va_end(ap);
  REFUSE_UNDER_PROC(path, -1);
  int (*next)(int, const char *, int, ...) = (int (*)(int, const char *, int, ...))next_of("openat64");
  return next(dir, path, flags, mode);
}

// The C library's fopen need not pass through the open wrapper above, so it is refused here as
// well.
FILE *fopen(const char *path, const char *mode) {
  REFUSE_UNDER_PROC(path, NULL);
  FILE *(*next)(const char *, const char *) = (FILE * (*)(const char *, const char *)) next_of("fopen");
  return next(path, mode);
}

FILE *fopen64(const char *path, const char *mode) {
  REFUSE_UNDER_PROC(path, NULL);
  FILE *(*next)(const char *, const char *) = (FILE * (*)(const char *, const char *)) next_of("fopen64");
  return next(path, mode);
}

// For a refused name such as "/proc/self/exe", buf is left untouched.
ssize_t readlink(const char *path, char *buf, size_t size) {
  REFUSE_UNDER_PROC(path, -1);
  ssize_t (*next)(const char *, char *, size_t) = (ssize_t(*)(const char *, char *, size_t))next_of("readlink");
  return next(path, buf, size);
}

// As with openat, dir has no bearing on an absolute path.
ssize_t readlinkat(int dir, const char *path, char *buf, size_t size) {
  REFUSE_UNDER_PROC(path, -1);
  ssize_t (*next)(int, const char *, char *, size_t) =
      (ssize_t(*)(int, const char *, char *, size_t))next_of("readlinkat");
  return next(dir, path, buf, size);
}
