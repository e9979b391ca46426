/*
 * Makes uniquely named scratch folders and deletes them with their contents, deepest entries
 * first.
 */
#include "tests/support/temp_dir.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace {

int remove_entry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

}  // namespace

std::string make_temp_dir(const char *prefix) {
  // An empty TMPDIR counts as unset.
  const char *tmp = getenv("TMPDIR");
  const std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "_XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return std::string();
  return std::string(buf.data());
}

void remove_temp_dir(const std::string &path) {
  // The check keeps a failed make_temp_dir's "" from reaching nftw.
  if (!path.empty()) nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}
