// Scratch folders in the system's temporary folder ($TMPDIR, else /tmp)
// for tests, removed with everything in them.
#pragma once
#include <string>

// A fresh folder there named PREFIX_ and six random characters; "" when
// none could be made.
std::string make_temp_dir(const char *prefix);
// Removes the folder and everything below it (links are removed, never
// followed). Nothing for "".
void remove_temp_dir(const std::string &path);

// A fresh scratch folder that goes, whole, with the object: also when a
// test fails or an assertion returns from it early.
class TempDir {
 public:
  explicit TempDir(const char *prefix) : path_(make_temp_dir(prefix)) {}
  ~TempDir() { remove_temp_dir(path_); }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string &path() const { return path_; }
  const char *c_str() const { return path_.c_str(); }

 private:
  std::string path_;
};
