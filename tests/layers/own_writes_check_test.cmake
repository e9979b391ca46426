# The check of the product's own file writes (cmake/OwnWrites.cmake) on
# planted sources: each case is one statement in a file of a product layer
# ("~" stands for a ";" inside it, "\n" for a new line), whether the check
# lets it pass and, for some refusals, the text the refusal must show. The
# tree's own product folders pass.
#
# Then the check of the compiled objects (cmake/OwnCalls.cmake): planted
# objects, each with one call of a file function in one spelling or of a
# name the list (cmake/OwnCallsAllowed.txt) does not hold, compiled as the
# product builds (optimised and fortified) and as the sanitizer build does
# (unoptimised, instrumented), are each refused with the object and the
# symbol named, the refusal naming the list file; a harmless name passes
# once listed, in every form it counts as; a control that reads through the
# platform passes with the platform's library given to the check, and not
# without; and the objects of the build itself (the lists in OWN_CALLS,
# each with what its libraries define) pass.
# Run by ctest: cmake -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -DCXX=<compiler>
#   -DNM=<nm> -DOWN_CALLS=<build folder>/own_calls -DPLATFORM_LIB=<the platform's
#   static library> -P this file.
cmake_policy(VERSION 3.20)
foreach(v SOURCE_DIR WORK CXX NM OWN_CALLS PLATFORM_LIB)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "own_writes_check_test.cmake: ${v} is not set")
  endif()
endforeach()

# statement @ 1 = passes, 0 = refused [@ text the refusal shows]
set(cases
  "FILE *f = fopen(\"out.txt\", \"w\")@0"
  "FILE *f = fopen(path, \"ab\")@0"
  "FILE *f = fopen(path, \"r+\")@0"
  "FILE *f = fopen(path, mode)@0"
  "FILE *f = std::fopen(\"out.txt\", \"wb\")@0"
  "FILE *f = freopen(\"log.txt\", \"w\", stderr)@0"
  "int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)@0"
  "int fd = ::open(path, O_RDWR)@0"
  "int fd = open(path,\n               O_APPEND | O_WRONLY)@0"
  "int fd = openat(dir, name, O_CREAT | O_EXCL, 0600)@0"
  "int fd = open(path, flags)@0"
  "int fd = creat(path, 0644)@0"
  # The mode is the call's own second argument, however the first is
  # written; the flags are read-only only as a literal set of such flags.
  "FILE *f = fopen(planted_in_dir(d, \"trace.log\"), \"w\")@0"
  "FILE *f = fopen(name_for(d, \"r\"), \"a\")@0"
  "int flags = O_WRONLY | O_CREAT | O_TRUNC~ int fd = open(d, flags | O_CLOEXEC, 0644)@0"
  "int fd = open(path, O_RDONLY | extra_flags)@0"
  "#define WFLAGS (O_WRONLY | O_CREAT | O_TRUNC)\n  int fd = openat(dfd, n, WFLAGS | O_CLOEXEC, 0644)@0"
  "int fd = openat(dfd, n, O_RDONLY | O_TRUNC)@0"
  # Every call of a statement counts, one inside another's arguments too.
  "FILE *f = fopen(p, \"r\"), *g = fdopen(open(q, O_WRONLY | O_CREAT, 0600), \"r\")@0@open(q, O_WRONLY"
  "FILE *f = fdopen(dup(1), \"w\")@0"
  "FILE *f = fdopen(fd, mode)@0"
  "int fd = mkstemp(name)@0"
  "int fd = mkostemp(name, O_CLOEXEC)@0"
  "int fd = mkstemps(name, 4)@0"
  "int rc = truncate(p, 0)@0"
  "int rc = ::ftruncate(fd, 0)@0"
  "int fd = creat64(path, 0644)@0"
  "std::ofstream out(d)@0"
  "std::fstream io(p, std::ios::in | std::ios::out)@0"
  "std::wofstream w(p)@0"
  "std::basic_ofstream<char> b(p)@0"
  "struct Logs { std::ofstream out~ } logs~ logs.out.open(p)@0@out.open(p)"
  "std::ofstream *o = make_log()~ o->open(p, std::ios::app)@0@o->open(p, std::ios::app)"
  "FILE *f = fopen(\"in.txt\", \"rb\")@1"
  "FILE *f = fopen(p, \"rb\")@1"
  "FILE *f = fopen(planted_in_dir(d, \"trace.log\"), \"re\")@1"
  "FILE *f = freopen(p, \"r\", stdin)@1"
  "FILE *f = fdopen(fd, \"rb\")@1"
  "int fd = open(\"/dev/null\", O_RDONLY | O_CLOEXEC)@1"
  "int fd = open(p, O_RDONLY | O_CLOEXEC)@1"
  "int fd = openat(dfd, name, (O_RDONLY | O_NOFOLLOW | O_CLOEXEC))@1"
  "#include <fstream>\n  std::ifstream in(p)@1"
  "std::ifstream in~ in.open(p)@1"
  "std::basic_ifstream<char> in(p)@1"
  "int n = line_truncate(x) + my_creat(y) + open_count + mkstemp_names@1"
  "puts(\"std::ofstream out(p) and truncate(p, 0)\")@1"
  "// std::ofstream out(p)~ out.open(p)@1"
  "int fd = ops->open(path, O_WRONLY | O_CREAT, 0644)@1"
  "int fd = plat_file_ops()->open(path, O_WRONLY | O_CREAT, 0644)@1"
  "FILE *f = plat_fopen_output(path, \"w\", {\"wlog\", \"log\"}, nullptr, why, sizeof why)@1"
  "int fd = plat_open_input(path, 0, why, sizeof why)@1"
  "FILE *p = popen(\"ls\", \"w\")@1"
  "// FILE *f = fopen(\"out.txt\", \"w\") in a comment@1"
  "/* int fd = creat(path, 0644) */ int planted_block@1"
  "puts(\"cannot open (the file) for writing\")@1"
  "char q = '\"'@1"
)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
set(i 0)
foreach(c IN LISTS cases)
  string(REGEX MATCH "^(.*)@([01])(@(.*))?$" m "${c}")
  set(line "${CMAKE_MATCH_1}")
  set(want "${CMAKE_MATCH_2}")
  set(shown "${CMAKE_MATCH_4}")
  string(REPLACE "\\n" "\n" line "${line}")
  string(REPLACE "~" ";" line "${line}")
  set(src "${WORK}/case${i}.cpp")
  file(WRITE "${src}" "// planted\nvoid planted_${i}(void) {\n  ${line};\n}\n")
  file(WRITE "${WORK}/case${i}.files" "${src}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DLAYER=port -DLIST=${WORK}/case${i}.files -DSTAMP=${WORK}/case${i}.ok
                          -P "${SOURCE_DIR}/cmake/OwnWrites.cmake"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(passed 0)
  if(rc EQUAL 0 AND EXISTS "${WORK}/case${i}.ok")
    set(passed 1)
  endif()
  if(NOT passed EQUAL want)
    string(APPEND failures "  `${line}`: expected ${want}, got ${passed}\n${err}\n")
  elseif(NOT passed AND NOT err MATCHES "case${i}\\.cpp: ")
    string(APPEND failures "  `${line}`: refused without naming the file:\n${err}\n")
  elseif(NOT passed AND NOT shown STREQUAL "")
    string(FIND "${err}" "case${i}.cpp: ${shown}" at)
    if(at EQUAL -1)
      string(APPEND failures "  `${line}`: refused without showing `${shown}`:\n${err}\n")
    endif()
  endif()
  math(EXPR i "${i} + 1")
endforeach()

# The product's own folders, as the build checks them.
foreach(layer runtime net port recomp app)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.c")
  string(REPLACE ";" "\n" text "${files}")
  file(WRITE "${WORK}/${layer}.files" "${text}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DLAYER=${layer} -DLIST=${WORK}/${layer}.files
                          -DSTAMP=${WORK}/${layer}.ok -P "${SOURCE_DIR}/cmake/OwnWrites.cmake"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "  ${layer}/ of the tree is refused:\n${err}\n")
  endif()
endforeach()
# name, the symbol the refusal names (a regular expression: the forms one
# flavour of the build gives), the planted source.
set(call_cases "")
function(own_calls_case name symbol text)
  set(call_cases ${call_cases} ${name} PARENT_SCOPE)
  set(symbol_${name} "${symbol}" PARENT_SCOPE)
  set(text_${name} "${text}" PARENT_SCOPE)
endfunction()
own_calls_case(fopen_rb "fopen(64)?" [=[
#include <cstdio>
FILE *planted(const char *p) { return fopen(p, "rb"); }
]=])
own_calls_case(fopen_line_break "fopen(64)?" [=[
#include <cstdio>
FILE *planted(const char *p) {
  return fopen /* the bracket on the next line */
      (p, "w");
}
]=])
own_calls_case(fopen_bracketed "fopen(64)?" [=[
#include <cstdio>
FILE *planted(const char *p) { return (fopen)(p, "w"); }
]=])
own_calls_case(fopen_pointer "fopen(64)?" [=[
#include <cstdio>
FILE *(*volatile opener)(const char *, const char *) = fopen;
FILE *planted(const char *p) { return opener(p, "w"); }
]=])
own_calls_case(fopen_macro "fopen(64)?" [=[
#include <cstdio>
#define OPEN_W fopen
FILE *planted(const char *p) { return OPEN_W(p, "w"); }
]=])
own_calls_case(fopen64 "fopen64" [=[
#define _LARGEFILE64_SOURCE 1
#include <cstdio>
FILE *planted(const char *p) { return fopen64(p, "w"); }
]=])
own_calls_case(freopen "freopen(64)?" [=[
#include <cstdio>
FILE *planted(const char *p) { return freopen(p, "w", stdout); }
]=])
own_calls_case(fdopen "fdopen" [=[
#include <cstdio>
FILE *planted(int fd) { return fdopen(fd, "w"); }
]=])
own_calls_case(tmpfile "tmpfile(64)?" [=[
#include <cstdio>
FILE *planted(void) { return tmpfile(); }
]=])
own_calls_case(popen "popen" [=[
#include <cstdio>
FILE *planted(const char *c) { return popen(c, "w"); }
]=])
own_calls_case(open_flags "(__)?open(64)?(_2)?" [=[
#include <fcntl.h>
int planted(const char *p, int flags) { return open(p, flags); }
]=])
own_calls_case(open_create "open(64)?" [=[
#include <fcntl.h>
int planted(const char *p) { return open(p, O_WRONLY | O_CREAT | O_TRUNC, 0644); }
]=])
own_calls_case(open64 "(__)?open64(_2)?" [=[
#define _LARGEFILE64_SOURCE 1
#include <fcntl.h>
int planted(const char *p, int flags) { return open64(p, flags); }
]=])
own_calls_case(openat "(__)?openat(64)?(_2)?" [=[
#include <fcntl.h>
int planted(int d, const char *p, int flags) { return openat(d, p, flags); }
]=])
own_calls_case(creat "creat(64)?" [=[
#include <fcntl.h>
int planted(const char *p) { return creat(p, 0644); }
]=])
own_calls_case(creat64 "creat64" [=[
#define _LARGEFILE64_SOURCE 1
#include <fcntl.h>
int planted(const char *p) { return creat64(p, 0644); }
]=])
own_calls_case(syscall_openat "syscall" [=[
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
long planted(const char *p) { return syscall(SYS_openat, AT_FDCWD, p, O_WRONLY | O_CREAT, 0644); }
]=])
own_calls_case(syscall_openat2 "syscall" [=[
#include <sys/syscall.h>
#include <unistd.h>
long planted(const char *p, void *how) { return syscall(437 /* openat2 */, -100, p, how, 24); }
]=])
own_calls_case(mkstemp "mkstemp(64)?" [=[
#include <cstdlib>
int planted(char *t) { return mkstemp(t); }
]=])
own_calls_case(mkostemp "mkostemp(64)?" [=[
#include <cstdlib>
int planted(char *t) { return mkostemp(t, 0); }
]=])
own_calls_case(mkstemps "mkstemps(64)?" [=[
#include <cstdlib>
int planted(char *t) { return mkstemps(t, 4); }
]=])
own_calls_case(mkostemps "mkostemps(64)?" [=[
#include <cstdlib>
int planted(char *t) { return mkostemps(t, 4, 0); }
]=])
own_calls_case(truncate "truncate(64)?" [=[
#include <unistd.h>
int planted(const char *p) { return truncate(p, 0); }
]=])
own_calls_case(ftruncate "ftruncate(64)?" [=[
#include <unistd.h>
int planted(int fd) { return ftruncate(fd, 0); }
]=])
own_calls_case(unlink "unlink" [=[
#include <unistd.h>
int planted(const char *p) { return unlink(p); }
]=])
own_calls_case(unlinkat "unlinkat" [=[
#include <fcntl.h>
#include <unistd.h>
int planted(int d, const char *p) { return unlinkat(d, p, 0); }
]=])
own_calls_case(rename "rename" [=[
#include <cstdio>
int planted(const char *a, const char *b) { return rename(a, b); }
]=])
own_calls_case(renameat "renameat" [=[
#include <cstdio>
int planted(int d, const char *a, const char *b) { return renameat(d, a, d, b); }
]=])
own_calls_case(renameat2 "renameat2" [=[
#include <cstdio>
int planted(int d, const char *a, const char *b) { return renameat2(d, a, d, b, 0); }
]=])
own_calls_case(remove "remove" [=[
#include <cstdio>
int planted(const char *p) { return std::remove(p); }
]=])
own_calls_case(link "link" [=[
#include <unistd.h>
int planted(const char *a, const char *b) { return link(a, b); }
]=])
own_calls_case(linkat "linkat" [=[
#include <fcntl.h>
#include <unistd.h>
int planted(int d, const char *a, const char *b) { return linkat(d, a, d, b, 0); }
]=])
own_calls_case(symlink "symlink" [=[
#include <unistd.h>
int planted(const char *a, const char *b) { return symlink(a, b); }
]=])
own_calls_case(symlinkat "symlinkat" [=[
#include <unistd.h>
int planted(const char *a, int d, const char *b) { return symlinkat(a, d, b); }
]=])
own_calls_case(filebuf_open "std::basic_filebuf<char, std::char_traits<char> >::open\\(.*" [=[
#include <fstream>
bool planted(const char *p) {
  std::filebuf b;
  return b.open(p, std::ios::out) != nullptr;
}
]=])
own_calls_case(ofstream "std::basic_(ofstream|filebuf)<char, std::char_traits<char> >::(basic_ofstream|open)\\(.*" [=[
#include <fstream>
bool planted(const char *p) {
  std::ofstream out(p);
  out << 1;
  return out.good();
}
]=])
own_calls_case(ifstream "std::basic_(ifstream|filebuf)<char, std::char_traits<char> >::(basic_ifstream|open)\\(.*" [=[
#include <fstream>
int planted(const char *p) {
  std::ifstream in(p);
  return in.get();
}
]=])
own_calls_case(fstream_open "std::basic_(fstream|filebuf)<char, std::char_traits<char> >::open\\(.*" [=[
#include <fstream>
bool planted(std::fstream &io, const char *p) {
  io.open(p, std::ios::in | std::ios::out);
  return io.good();
}
]=])
own_calls_case(fs_remove "std::filesystem::remove\\(.*" [=[
#include <filesystem>
bool planted(const char *p) { return std::filesystem::remove(p); }
]=])
own_calls_case(fs_remove_all "std::filesystem::remove_all\\(.*" [=[
#include <filesystem>
bool planted(const char *p) { return std::filesystem::remove_all(p) > 0; }
]=])
own_calls_case(fs_rename "std::filesystem::rename\\(.*" [=[
#include <filesystem>
void planted(const char *a, const char *b) { std::filesystem::rename(a, b); }
]=])
own_calls_case(fs_copy_file "std::filesystem::copy_file\\(.*" [=[
#include <filesystem>
bool planted(const char *a, const char *b) { return std::filesystem::copy_file(a, b); }
]=])
own_calls_case(fs_resize_file "std::filesystem::resize_file\\(.*" [=[
#include <filesystem>
void planted(const char *p) { std::filesystem::resize_file(p, 0); }
]=])
own_calls_case(fs_create_symlink "std::filesystem::create_symlink\\(.*" [=[
#include <filesystem>
void planted(const char *a, const char *b) { std::filesystem::create_symlink(a, b); }
]=])
own_calls_case(fs_create_hard_link "std::filesystem::create_hard_link\\(.*" [=[
#include <filesystem>
void planted(const char *a, const char *b) { std::filesystem::create_hard_link(a, b); }
]=])
# The C library's names under its own: bound with __asm__, or to a
# version with .symver (NAME@VERSION; NAME@@VERSION as a name of its own).
own_calls_case(io_fopen_asm "_IO_fopen" [=[
#include <cstdio>
extern "C" FILE *f(const char *, const char *) __asm__("_IO_fopen");
FILE *planted(const char *p) { return f(p, "w"); }
]=])
foreach(n _IO_popen _IO_fdopen _IO_file_fopen _IO_file_open _IO_proc_open __open64)
  own_calls_case(asm${n} "${n}" "extern \"C\" long f(const char *, int) __asm__(\"${n}\");
long planted(const char *p) { return f(p, 01101); }
")
endforeach()
own_calls_case(open_internal "__open" [=[
#include <fcntl.h>
extern "C" int __open(const char *, int, ...);
int planted(const char *p) { return __open(p, O_WRONLY | O_CREAT | O_TRUNC, 0644); }
]=])
own_calls_case(fopen_symver "fopen@GLIBC_2\\.2\\.5" [=[
#include <cstdio>
extern "C" FILE *g(const char *, const char *);
__asm__(".symver g, fopen@GLIBC_2.2.5");
FILE *planted(const char *p) { return g(p, "w"); }
]=])
own_calls_case(open_symver "open@GLIBC_2\\.2\\.5" [=[
extern "C" int g(const char *, int, ...);
__asm__(".symver g, open@GLIBC_2.2.5");
int planted(const char *p) { return g(p, 01101, 0644); }
]=])
own_calls_case(fopen_default_version "fopen@@GLIBC_2\\.2\\.5" [=[
#include <cstdio>
extern "C" FILE *g(const char *, const char *) __asm__("\"fopen@@GLIBC_2.2.5\"");
FILE *(*volatile opener)(const char *, const char *) = g;
FILE *planted(const char *p) { return opener(p, "w"); }
]=])
# What starts a program, which may write any file.
own_calls_case(system "system" [=[
#include <cstdlib>
int planted(const char *c) { return system(c); }
]=])
own_calls_case(posix_spawn_addopen "posix_spawn_file_actions_addopen" [=[
#include <fcntl.h>
#include <spawn.h>
int planted(const char *p, char *const *argv) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addopen(&a, 1, p, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  return posix_spawn(&pid, argv[0], &a, nullptr, argv, nullptr);
}
]=])
own_calls_case(posix_spawn "posix_spawn" [=[
#include <spawn.h>
int planted(char *const *argv) {
  pid_t pid;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv, nullptr);
}
]=])
own_calls_case(posix_spawnp "posix_spawnp" [=[
#include <spawn.h>
int planted(char *const *argv) {
  pid_t pid;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, nullptr);
}
]=])
own_calls_case(execl "execl" [=[
#include <unistd.h>
int planted(const char *p) { return execl("/bin/rm", "rm", p, (char *)nullptr); }
]=])
own_calls_case(execle "execle" [=[
#include <unistd.h>
int planted(const char *p, char *const *env) { return execle("/bin/rm", "rm", p, (char *)nullptr, env); }
]=])
own_calls_case(execlp "execlp" [=[
#include <unistd.h>
int planted(const char *p) { return execlp("rm", "rm", p, (char *)nullptr); }
]=])
own_calls_case(execv "execv" [=[
#include <unistd.h>
int planted(char *const *argv) { return execv("/bin/rm", argv); }
]=])
own_calls_case(execve "execve" [=[
#include <unistd.h>
int planted(char *const *argv, char *const *env) { return execve("/bin/rm", argv, env); }
]=])
own_calls_case(execvp "execvp" [=[
#include <unistd.h>
int planted(char *const *argv) { return execvp("rm", argv); }
]=])
own_calls_case(execvpe "execvpe" [=[
#include <unistd.h>
int planted(char *const *argv, char *const *env) { return execvpe("rm", argv, env); }
]=])
own_calls_case(execveat "execveat" [=[
#include <fcntl.h>
#include <unistd.h>
int planted(int d, char *const *argv, char *const *env) { return execveat(d, "rm", argv, env, 0); }
]=])
own_calls_case(fexecve "fexecve" [=[
#include <unistd.h>
int planted(int fd, char *const *argv, char *const *env) { return fexecve(fd, argv, env); }
]=])
own_calls_case(basic_file_open "std::__basic_file<char>::open\\(.*" [=[
#include <fstream>
bool planted(const char *p) {
  std::__basic_file<char> f(nullptr);
  return f.open(p, std::ios::out | std::ios::trunc) != nullptr;
}
]=])
# The sanitizers' runtime writes its reports, and the coverage it gathers,
# to files at names it is given.
own_calls_case(sanitizer_report_path "__sanitizer_set_report_path" [=[
extern "C" void __sanitizer_set_report_path(const char *path);
void planted(const char *p) { __sanitizer_set_report_path(p); }
]=])
own_calls_case(sanitizer_dump_coverage "__sanitizer_dump_coverage" [=[
#include <cstdint>
extern "C" void __sanitizer_dump_coverage(const uintptr_t *pcs, uintptr_t len);
void planted(const uintptr_t *pcs) { __sanitizer_dump_coverage(pcs, 1); }
]=])
# The platform's file-operation table, whose entries create, cut, remove and
# rename files, used by a layer above (the save component, say).
own_calls_case(port_table_open "plat_file_ops\\(\\)" [=[
#include <fcntl.h>
#include "platform/file_write.h"
int planted(const char *p) { return plat_file_ops()->open(p, O_WRONLY | O_TRUNC | O_CREAT, 0644); }
]=])
own_calls_case(port_table_unlink "plat_system_file_ops\\(\\)" [=[
#include "platform/file_write.h"
int planted(const char *p) { return plat_system_file_ops()->unlink(p); }
]=])
own_calls_case(port_table_install "plat_set_file_ops\\(PlatFileOps const\\*\\)" [=[
#include "platform/file_write.h"
void planted(const PlatFileOps *ops) { plat_set_file_ops(ops); }
]=])
# The platform's own steps on a name in a folder standing open (the folder
# a name leads to, the lookup by a rule there, the moves off a name and
# back) and the roles lookup itself, used by a layer above: refused though
# the platform defines them, as the table's accessors are.
own_calls_case(port_folder_of "plat_folder_of\\(char const\\*, char\\*\\)" [=[
#include "platform/file_at.h"
int planted(const char *p) { char last[NAME_MAX + 1]; return plat_folder_of(p, last); }
]=])
own_calls_case(port_rule_role_at "plat_rule_role_at\\(PlatFileRule const&, int, int, char const\\*, PlatRoleHit\\*\\)" [=[
#include "platform/file_at.h"
int planted(int d, const char *n) { return plat_rule_role_at(PlatFileRule::made_up(), -1, d, n, nullptr); }
]=])
own_calls_case(port_take_off_at "plat_take_off_at\\(int, char const\\*, char\\*\\)" [=[
#include <fcntl.h>
#include "platform/file_at.h"
int planted() { char hold[NAME_MAX + 1]; return plat_take_off_at(AT_FDCWD, "c.sfc", hold); }
]=])
own_calls_case(port_put_back_at "plat_put_back_at\\(int, char const\\*, char const\\*\\)" [=[
#include <fcntl.h>
#include "platform/file_at.h"
int planted(const char *hold) { return plat_put_back_at(AT_FDCWD, hold, "c.sfc"); }
]=])
own_calls_case(port_target_of "plat_target_of\\(char const\\*, bool, char\\*, char\\*\\)" [=[
#include "platform/file_at.h"
int planted(const char *p) { char last[NAME_MAX + 1]; return plat_target_of(p, true, nullptr, last); }
]=])
own_calls_case(port_remove_at "plat_remove_at\\(int, char const\\*, char const\\*, int \\(\\*\\)\\(int, stat const&, void\\*\\), void\\*, char\\*, bool\\)" [=[
#include <fcntl.h>
#include "platform/file_at.h"
static int go(int, const struct stat &, void *) { return PLAT_JUDGED_GO; }
int planted() { char hold[NAME_MAX + 1]; return plat_remove_at(AT_FDCWD, "c.sfc", "c.sfc", go, nullptr, hold); }
]=])
own_calls_case(port_remove_made_at "plat_remove_made_at\\(int, char const\\*, char const\\*, stat const&\\)" [=[
#include <fcntl.h>
#include <sys/stat.h>
#include "platform/file_at.h"
void planted(const struct stat &st) { plat_remove_made_at(AT_FDCWD, "c.sfc", "c.sfc", st); }
]=])
own_calls_case(port_tell_left_aside "plat_tell_left_aside\\(char const\\*, char const\\*, char const\\*\\)" [=[
#include "platform/file_at.h"
void planted(const char *p) { plat_tell_left_aside(p, "x", "y"); }
]=])
own_calls_case(port_tell_left_before "plat_tell_left_before\\(char const\\*\\)" [=[
#include "platform/file_at.h"
void planted(const char *p) { plat_tell_left_before(p); }
]=])
own_calls_case(port_roles_note_nameless "plat_roles_note_nameless\\(\\)" [=[
#include "platform/file_roles.h"
void planted() { plat_roles_note_nameless(); }
]=])
own_calls_case(port_roles_tell_nameless "plat_roles_tell_nameless\\(char const\\*, stat const\\*\\)" [=[
#include "platform/file_roles.h"
void planted(const char *p) { plat_roles_tell_nameless(p, nullptr); }
]=])
own_calls_case(port_file_role "plat_file_role\\(PlatRoleQuery const&, PlatRoleHit\\*\\)" [=[
#include "platform/file_roles.h"
int planted(const char *p) { return plat_file_role({.path = p}, nullptr); }
]=])
own_calls_case(port_output_role "plat_output_role\\(char const\\*, char const\\*, PlatRoleHit\\*\\)" [=[
#include "platform/file_roles.h"
int planted(const char *p) { return plat_output_role(p, "--screenshot", nullptr); }
]=])
own_calls_case(port_output_role_at "plat_output_role_at\\(int, int, char const\\*, char const\\*, PlatRoleHit\\*\\)" [=[
#include "platform/file_roles.h"
int planted(int d, const char *n) { return plat_output_role_at(-1, d, n, nullptr, nullptr); }
]=])
own_calls_case(port_kept_role "plat_kept_role\\(char const\\*, unsigned int, PlatRoleHit\\*\\)" [=[
#include "platform/file_roles.h"
int planted(const char *p) { return plat_kept_role(p, ~0u, nullptr); }
]=])
own_calls_case(port_kept_role_at "plat_kept_role_at\\(int, int, char const\\*, unsigned int, PlatRoleHit\\*\\)" [=[
#include "platform/file_roles.h"
int planted(int d, const char *n) { return plat_kept_role_at(-1, d, n, PLAT_KEEPS_BATTERY, nullptr); }
]=])
# Names the list does not hold, which write, remove or start something in
# libraries the product links (or could): GLib's file and process helpers,
# zlib's files, the C library's mount and login tables, ALSA's and SDL's
# own openers, the C library's private names under open and system, and
# dlsym, through which a name found while the program runs would pass.
foreach(n g_file_set_contents g_unlink g_remove g_rename g_fopen g_creat g_open g_spawn_command_line_sync
          gzopen gzopen64 setmntent addmntent updwtmp utmpname pututline snd_output_stdio_open SDL_OpenURL dlsym)
  own_calls_case(outside_${n} "${n}" "extern \"C\" long ${n}(const char *, const char *);
long planted(const char *p) { return ${n}(p, \"w\"); }
")
endforeach()
foreach(n __open_nocancel __libc_system)
  own_calls_case(private${n} "${n}@GLIBC_PRIVATE" "extern \"C\" long g(const char *, int, ...);
__asm__(\".symver g, ${n}@GLIBC_PRIVATE\");
long planted(const char *p) { return g(p, 01101, 0644); }
")
endforeach()
# A harmless name the list does not hold: refused until it is listed.
set(harmless_name strpbrk)
own_calls_case(unlisted_harmless "${harmless_name}" [=[
#include <cstring>
const char *volatile chars = "/\\";
const char *planted(const char *p) { return strpbrk(p, chars); }
]=])
# The control: reading through the platform, and folders, which the rule
# leaves alone.
set(control [=[
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/file_judge.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
int planted(const char *p, const char *d) {
  char why[128];
  int result = 0;
  FILE *f = plat_fopen_input(p, "rb", &result, why, sizeof why);
  const int c = f ? fgetc(f) : -1;
  if (f) fclose(f);
  // The table's entries that make no file, and those that hold their rule.
  char byte;
  const int fd = plat_open_input(p, 0, why, sizeof why);
  const long n = fd >= 0 ? plat_fd_read(fd, &byte, 1) + plat_fd_close(fd) : 0;
  const int lock = plat_lock_take(d, why, sizeof why);
  if (lock >= 0) plat_fd_close(lock);
  // The judgements by a rule, which product code asks in the lookup's place.
  const int judged = plat_judge_name(p, PlatFileRule::kept_saves(), nullptr) + (plat_names_log(p) ? 1 : 0) +
                     (plat_read_is_log(lock, p, why, sizeof why) ? 1 : 0);
  return c + (int)n + judged + plat_make_folder(d, 0777) + plat_temp_remove(p) + mkdir(d, 0777) + rmdir(d);
}
]=])

set(flavours release sanitize)
set(flags_release -O2 -g -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
set(flags_sanitize -O0 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer)
# own_calls_run(list stamp out_rc out_err [defined [allowed]]): the check
# over the objects `list` names, less what those `defined` names define (the
# platform's library when not given), against the list file `allowed` (the
# tree's when not given).
set(allowed_file "${SOURCE_DIR}/cmake/OwnCallsAllowed.txt")
set(with_platform "${WORK}/platform.defined")
file(WRITE "${with_platform}" "${PLATFORM_LIB}\n")
function(own_calls_run list stamp out_rc out_err)
  set(defined "${with_platform}")
  set(allowed "${allowed_file}")
  if(ARGC GREATER 4)
    set(defined "${ARGV4}")
  endif()
  if(ARGC GREATER 5)
    set(allowed "${ARGV5}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DNAME=planted -DNM=${NM} -DLIST=${list} -DSTAMP=${stamp}
                          -DDEFINED=${defined} -DALLOWED=${allowed} -P "${SOURCE_DIR}/cmake/OwnCalls.cmake"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 AND NOT EXISTS "${stamp}")
    set(rc "no stamp")
  endif()
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()
# own_calls_compile(source object flavour): false when it does not compile.
function(own_calls_compile src obj flavour out)
  execute_process(COMMAND "${CXX}" -std=c++20 ${flags_${flavour}} -I "${SOURCE_DIR}" -c "${src}" -o "${obj}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "${err}" PARENT_SCOPE)
  endif()
endfunction()

set(objects_dir "${WORK}/objects")
file(MAKE_DIRECTORY "${objects_dir}")
foreach(flavour IN LISTS flavours)
  set(all "")
  foreach(name IN LISTS call_cases)
    set(src "${objects_dir}/${name}.cpp")
    set(obj "${objects_dir}/${name}_${flavour}.o")
    file(WRITE "${src}" "${text_${name}}")
    own_calls_compile("${src}" "${obj}" ${flavour} cerr)
    if(cerr)
      string(APPEND failures "  ${name} (${flavour}): the planted source does not compile:\n${cerr}\n")
      continue()
    endif()
    string(APPEND all "${obj}\n")
    file(WRITE "${objects_dir}/${name}_${flavour}.list" "${obj}\n")
    own_calls_run("${objects_dir}/${name}_${flavour}.list" "${objects_dir}/${name}_${flavour}.ok" rc err)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" obj_re "${obj}")
    if(rc EQUAL 0)
      string(APPEND failures "  ${name} (${flavour}): passed the check\n")
    elseif(NOT err MATCHES "${obj_re}: ${symbol_${name}}\n")
      string(APPEND failures "  ${name} (${flavour}): refused without naming the object and `${symbol_${name}}`:\n${err}\n")
    endif()
  endforeach()
  # All at once: each object is named with its own symbol.
  file(WRITE "${objects_dir}/all_${flavour}.list" "${all}")
  own_calls_run("${objects_dir}/all_${flavour}.list" "${objects_dir}/all_${flavour}.ok" rc err)
  foreach(name IN LISTS call_cases)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" obj_re "${objects_dir}/${name}_${flavour}.o")
    if(rc EQUAL 0 OR NOT err MATCHES "${obj_re}: ${symbol_${name}}\n")
      string(APPEND failures "  all planted objects (${flavour}): ${name} is not named\n")
    endif()
  endforeach()
  # The control passes.
  file(WRITE "${objects_dir}/control.cpp" "${control}")
  own_calls_compile("${objects_dir}/control.cpp" "${objects_dir}/control_${flavour}.o" ${flavour} cerr)
  if(cerr)
    string(APPEND failures "  the control (${flavour}) does not compile:\n${cerr}\n")
  else()
    file(WRITE "${objects_dir}/control_${flavour}.list" "${objects_dir}/control_${flavour}.o\n")
    own_calls_run("${objects_dir}/control_${flavour}.list" "${objects_dir}/control_${flavour}.ok" rc err)
    if(NOT rc EQUAL 0)
      string(APPEND failures "  the control (${flavour}) is refused:\n${err}\n")
    endif()
    # What the platform defines passes only where the check reads it.
    file(WRITE "${objects_dir}/nothing.defined" "")
    own_calls_run("${objects_dir}/control_${flavour}.list" "${objects_dir}/control_alone_${flavour}.ok" rc err
                  "${objects_dir}/nothing.defined")
    if(rc EQUAL 0 OR NOT err MATCHES "control_${flavour}\\.o: plat_fopen_input\\(")
      string(APPEND failures "  the control (${flavour}) passes with no library defining the platform's names:\n${err}\n")
    endif()
  endif()
  # A refusal names the list file; the harmless name passes once listed, in
  # each form it counts as (bound to a version, fortified, the __isoc
  # forms), and a name carrying a version number where the list says so.
  set(harmless_list "${objects_dir}/unlisted_harmless_${flavour}.list")
  own_calls_run("${harmless_list}" "${objects_dir}/harmless_${flavour}.ok" rc err)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" allowed_re "${allowed_file}")
  if(rc EQUAL 0 OR NOT err MATCHES "${allowed_re}")
    string(APPEND failures "  the refusal (${flavour}) does not name the list file ${allowed_file}:\n${err}\n")
  endif()
  file(READ "${allowed_file}" listed)
  set(grown "${objects_dir}/grown_${flavour}.txt")
  file(WRITE "${grown}" "${listed}\n[The C library] a harmless name planted by the test\n${harmless_name}\n"
                        "[A library of versioned names] the test's\nplanted_versioned_#\n")
  set(forms [=[
extern "C" long g(const char *, const char *);
__asm__(".symver g, strpbrk@GLIBC_2.2.5");
extern "C" long h(const char *, const char *, unsigned long) __asm__("__strpbrk_chk");
extern "C" long i(const char *, const char *) __asm__("__isoc99_strpbrk");
extern "C" long j(const char *, const char *) __asm__("__isoc23_strpbrk");
extern "C" long planted_versioned_72(const char *);
long forms(const char *p) { return g(p, "/") + h(p, "/", 2) + i(p, "/") + j(p, "/") + planted_versioned_72(p); }
]=])
  file(WRITE "${objects_dir}/forms.cpp" "${forms}")
  own_calls_compile("${objects_dir}/forms.cpp" "${objects_dir}/forms_${flavour}.o" ${flavour} cerr)
  file(WRITE "${objects_dir}/grown_${flavour}.list" "${objects_dir}/unlisted_harmless_${flavour}.o\n"
                                                  "${objects_dir}/forms_${flavour}.o\n")
  # guard: these passed before the list too.
  own_calls_run("${objects_dir}/grown_${flavour}.list" "${objects_dir}/grown_${flavour}.ok" rc err
                "${with_platform}" "${grown}")
  if(cerr)
    string(APPEND failures "  the forms (${flavour}) do not compile:\n${cerr}\n")
  elseif(NOT rc EQUAL 0)
    string(APPEND failures "  the harmless name (${flavour}) is refused once listed:\n${err}\n")
  endif()
  # The versioned form stands for a version number, nothing else.
  file(WRITE "${objects_dir}/suffix.cpp" [=[
extern "C" long planted_versioned_x(const char *);
long suffix(const char *p) { return planted_versioned_x(p); }
]=])
  own_calls_compile("${objects_dir}/suffix.cpp" "${objects_dir}/suffix_${flavour}.o" ${flavour} cerr)
  file(WRITE "${objects_dir}/suffix_${flavour}.list" "${objects_dir}/suffix_${flavour}.o\n")
  own_calls_run("${objects_dir}/suffix_${flavour}.list" "${objects_dir}/suffix_${flavour}.ok" rc err
                "${with_platform}" "${grown}")
  if(rc EQUAL 0 OR NOT err MATCHES "suffix_${flavour}\\.o: planted_versioned_x\n")
    string(APPEND failures "  a name with no version number where the list has one (${flavour}) passes:\n${err}\n")
  endif()
endforeach()

# The build's own objects, each list as the build checks it: every layer's,
# the program's, and those of every other library the program links (the
# embedded assets), the platform's alone not read.
file(GLOB lists "${OWN_CALLS}/*.objects")
foreach(want rt_core rt_interp m_apu m_ppu m_coproc m_machine rt_host net port recomp app brelvar brelvar_assets)
  if(NOT EXISTS "${OWN_CALLS}/${want}.objects")
    string(APPEND failures "  the build checks no objects of ${want} (${OWN_CALLS}/${want}.objects)\n")
  endif()
endforeach()
if(EXISTS "${OWN_CALLS}/brelvar.linked")
  file(STRINGS "${OWN_CALLS}/brelvar.linked" linked)
  foreach(line IN LISTS linked)
    if(line MATCHES " not read$" AND NOT line MATCHES "^platform(_static|_objects)? ")
      string(APPEND failures "  the program links a library the check does not read: ${line}\n")
    endif()
  endforeach()
  if(NOT "brelvar_assets read by its own check" IN_LIST linked)
    string(APPEND failures "  the embedded assets are not read: ${linked}\n")
  endif()
else()
  string(APPEND failures "  the build lists no libraries the program links (${OWN_CALLS}/brelvar.linked)\n")
endif()
foreach(list IN LISTS lists)
  get_filename_component(name "${list}" NAME_WE)
  file(STRINGS "${list}" objects)
  if(NOT objects)
    string(APPEND failures "  ${list} names no object\n")
  endif()
  string(REGEX REPLACE "\\.objects$" ".defined" defined "${list}")
  if(NOT EXISTS "${defined}")
    string(APPEND failures "  the build gives the check of ${name} no list of what its libraries define\n")
  endif()
  own_calls_run("${list}" "${WORK}/tree_${name}.ok" rc err "${defined}")
  if(NOT rc EQUAL 0)
    string(APPEND failures "  the objects of ${name} in the build are refused:\n${err}\n")
  endif()
endforeach()

# The product in the sanitizer build's flavour: sources that take names of
# every group of the list (and the runtime's that only unoptimised,
# instrumented code takes), compiled as this build compiles them but with
# the flags of scripts/sanitize.sh, each read with what its own library and
# the libraries that library links define. A build made by sanitize.sh
# reads all of its objects above.
# guard: these passed before the list too.
get_filename_component(build_dir "${OWN_CALLS}" DIRECTORY)
set(sanitize_sources runtime/apu/msu1.cpp runtime/coproc/cx4_core.cpp net/lockstep/rnet_transport.cpp
                     net/lockstep/rnet_ice.cpp net/lobby/time_zone.cpp app/shell/audio.cpp app/shell/message_box.cpp
                     app/overlay/baked_font.cpp)
set(sanitize_dir "${WORK}/sanitize")
file(MAKE_DIRECTORY "${sanitize_dir}")
foreach(src IN LISTS sanitize_sources)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" src_re "${SOURCE_DIR}/${src}")
  file(STRINGS "${build_dir}/compile_commands.json" command REGEX "\"command\": .* -c ${src_re}\",?$")
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" tail_re "/${src}.o")
  set(library "")
  foreach(list IN LISTS lists)
    file(STRINGS "${list}" own REGEX "${tail_re}$")
    if(own)
      get_filename_component(library "${list}" NAME_WE)
      break()
    endif()
  endforeach()
  if(NOT command OR library STREQUAL "")
    string(APPEND failures "  ${src}: no compile command or library in this build\n")
    continue()
  endif()
  list(GET command 0 command)
  string(REGEX REPLACE "^ *\"command\": \"(.*)\",?$" "\\1" command "${command}")
  string(REPLACE "\\\"" "\"" command "${command}")
  separate_arguments(words UNIX_COMMAND "${command}")
  get_filename_component(stem "${src}" NAME_WE)
  set(obj "${sanitize_dir}/${stem}.o")
  set(args "")
  set(next_is_output FALSE)
  foreach(w IN LISTS words)
    if(next_is_output)
      list(APPEND args "${obj}")
      set(next_is_output FALSE)
    elseif(w STREQUAL "-o")
      list(APPEND args "-o")
      set(next_is_output TRUE)
    elseif(NOT w MATCHES "^-(O[0-9sg]?|g[0-9]?)$")
      list(APPEND args "${w}")
    endif()
  endforeach()
  execute_process(COMMAND ${args} ${flags_sanitize} WORKING_DIRECTORY "${build_dir}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "  ${src} does not compile in the sanitizer build's flavour:\n${err}\n")
    continue()
  endif()
  file(READ "${OWN_CALLS}/${library}.objects" own_objects)
  file(READ "${OWN_CALLS}/${library}.defined" linked_objects)
  file(WRITE "${sanitize_dir}/${stem}.defined" "${own_objects}${linked_objects}")
  file(WRITE "${sanitize_dir}/${stem}.list" "${obj}\n")
  own_calls_run("${sanitize_dir}/${stem}.list" "${sanitize_dir}/${stem}.ok" rc err "${sanitize_dir}/${stem}.defined")
  if(NOT rc EQUAL 0)
    string(APPEND failures "  ${src} in the sanitizer build's flavour is refused:\n${err}\n")
  endif()
endforeach()

# A lookup planted in the product's own source: app/shell/run_files.cpp as
# the build compiles it, with one more function that asks the roles lookup
# (or moves a name off) itself, is refused, naming its object and the
# symbol; the same source without the plant passes (its judgements go
# through the platform's entries).
set(planted_dir "${WORK}/planted_tree")
file(MAKE_DIRECTORY "${planted_dir}")
set(tree_src app/shell/run_files.cpp)
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" src_re "${SOURCE_DIR}/${tree_src}")
file(STRINGS "${build_dir}/compile_commands.json" command REGEX "\"command\": .* -c ${src_re}\",?$")
if(NOT command OR NOT EXISTS "${OWN_CALLS}/app.objects")
  string(APPEND failures "  ${tree_src}: no compile command or app library in this build\n")
else()
  list(GET command 0 command)
  string(REGEX REPLACE "^ *\"command\": \"(.*)\",?$" "\\1" command "${command}")
  string(REPLACE "\\\"" "\"" command "${command}")
  separate_arguments(words UNIX_COMMAND "${command}")
  file(READ "${SOURCE_DIR}/${tree_src}" tree_text)
  file(READ "${OWN_CALLS}/app.objects" own_objects)
  file(READ "${OWN_CALLS}/app.defined" linked_objects)
  file(WRITE "${planted_dir}/app.defined" "${own_objects}${linked_objects}")
  set(plants clean kept_role take_off_at)
  set(plant_clean "")
  set(symbol_clean "")
  set(plant_kept_role [=[
#include "platform/file_roles.h"
int planted_lookup(const char *p) { return plat_kept_role(p, ~0u, nullptr); }
]=])
  set(symbol_kept_role "plat_kept_role\\(char const\\*, unsigned int, PlatRoleHit\\*\\)")
  set(plant_take_off_at [=[
#include <fcntl.h>
#include "platform/file_at.h"
int planted_move() { char hold[NAME_MAX + 1]; return plat_take_off_at(AT_FDCWD, "c.sfc", hold); }
]=])
  set(symbol_take_off_at "plat_take_off_at\\(int, char const\\*, char\\*\\)")
  foreach(plant IN LISTS plants)
    set(copy "${planted_dir}/run_files_${plant}.cpp")
    set(obj "${planted_dir}/run_files_${plant}.o")
    file(WRITE "${copy}" "${tree_text}\n${plant_${plant}}")
    set(args "")
    set(next_is_output FALSE)
    foreach(w IN LISTS words)
      if(next_is_output)
        list(APPEND args "${obj}")
        set(next_is_output FALSE)
      elseif(w STREQUAL "-o")
        list(APPEND args "-o")
        set(next_is_output TRUE)
      elseif(w STREQUAL "${SOURCE_DIR}/${tree_src}")
        list(APPEND args "${copy}")
      elseif(NOT w MATCHES "^-(MD|MT|MF|MMD)$" AND NOT w MATCHES "\\.d$")
        list(APPEND args "${w}")
      endif()
    endforeach()
    execute_process(COMMAND ${args} WORKING_DIRECTORY "${build_dir}" RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      string(APPEND failures "  ${tree_src} with the plant ${plant} does not compile:\n${err}\n")
      continue()
    endif()
    file(WRITE "${planted_dir}/${plant}.list" "${obj}\n")
    own_calls_run("${planted_dir}/${plant}.list" "${planted_dir}/${plant}.ok" rc err "${planted_dir}/app.defined")
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" obj_re "${obj}")
    if(plant STREQUAL "clean")
      if(NOT rc EQUAL 0)
        string(APPEND failures "  ${tree_src} as it stands is refused:\n${err}\n")
      endif()
    elseif(rc EQUAL 0)
      string(APPEND failures "  ${tree_src} with the plant ${plant} passes the check\n")
    elseif(NOT err MATCHES "${obj_re}: ${symbol_${plant}}\n")
      string(APPEND failures "  ${tree_src} with the plant ${plant} is refused without naming the object and "
                             "`${symbol_${plant}}`:\n${err}\n")
    endif()
  endforeach()
endif()

# A build of its own: a library of sources generated at configure time,
# linked into the program only through another library and an umbrella, is
# read before the program links, and a refused call in it stops the build,
# naming the object and the symbol; the platform's library, excepted, may
# call what it likes. Clean, the same build links.
set(project "${WORK}/linked")
file(MAKE_DIRECTORY "${project}")
file(WRITE "${project}/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.20)
project(planted_linked CXX)
include("${OWN_CALLS_FILE}")
file(WRITE "${CMAKE_BINARY_DIR}/generated/made.cpp" "${MADE}")
add_library(made STATIC "${CMAKE_BINARY_DIR}/generated/made.cpp")
add_library(layer_objects OBJECT "${CMAKE_SOURCE_DIR}/layer.cpp")
add_library(layer_static STATIC $<TARGET_OBJECTS:layer_objects>)
target_link_libraries(layer_static PUBLIC made)
brelvar_check_own_calls(layer TARGETS layer_objects BEFORE layer_static)
add_library(platform STATIC "${CMAKE_SOURCE_DIR}/platform.cpp")
add_library(umbrella INTERFACE)
target_link_libraries(umbrella INTERFACE layer_static platform)
add_executable(prog "${CMAKE_SOURCE_DIR}/main.cpp")
target_link_libraries(prog PRIVATE umbrella)
brelvar_check_linked_calls(prog EXCEPT platform)
]=])
file(WRITE "${project}/layer.cpp" "int made(const char *p);\nint layer(const char *p) { return made(p); }\n")
set(writes [=[
#include <cstdio>
int NAME(const char *p) {
  FILE *f = fopen(p, "w");
  return f ? fclose(f) : -1;
}
]=])
string(REPLACE NAME plat platform_text "${writes}")
file(WRITE "${project}/platform.cpp" "${platform_text}")
file(WRITE "${project}/main.cpp" "int layer(const char *p);\nint plat(const char *p);\n"
                                 "int main(int, char **argv) { return layer(argv[0]) + plat(argv[1]); }\n")
string(REPLACE NAME made made_planted "${writes}")
set(made_clean "int made(const char *p) { return p[0]; }\n")
foreach(kind planted clean)
  set(bin "${WORK}/linked_${kind}")
  file(REMOVE_RECURSE "${bin}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${project}" -B "${bin}" -DCMAKE_CXX_COMPILER=${CXX}
                          -DOWN_CALLS_FILE=${SOURCE_DIR}/cmake/OwnCalls.cmake "-DMADE=${made_${kind}}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "  the build of its own (${kind}) does not configure:\n${out}${err}\n")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${bin}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(kind STREQUAL "clean" AND NOT rc EQUAL 0)
    string(APPEND failures "  the build of its own (clean) does not build:\n${out}${err}\n")
  elseif(kind STREQUAL "planted" AND rc EQUAL 0)
    string(APPEND failures "  the build of its own links a generated library that opens a file for writing\n")
  elseif(kind STREQUAL "planted" AND NOT "${out}${err}" MATCHES "made\\.cpp\\.o: fopen(64)?\n")
    string(APPEND failures
           "  the build of its own is refused without naming the generated object and fopen:\n${out}${err}\n")
  elseif(kind STREQUAL "planted" AND "${out}${err}" MATCHES "platform\\.cpp\\.o: ")
    string(APPEND failures "  the build of its own reads the platform's library:\n${out}${err}\n")
  endif()
  file(REMOVE_RECURSE "${bin}")
endforeach()

if(failures)
  message(FATAL_ERROR "own writes check:\n${failures}")
endif()
message(STATUS "own writes check: every case as expected")
