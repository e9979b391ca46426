# The check of the product's own file writes (cmake/OwnWrites.cmake) on
# planted sources: each case is one statement in a file of a product layer
# ("~" stands for a ";" inside it, "\n" for a new line), whether the check
# lets it pass and, for some refusals, the text the refusal must show. The
# tree's own product folders pass.
# Run by ctest: cmake -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -P this file.
cmake_policy(VERSION 3.20)
foreach(v SOURCE_DIR WORK)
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
if(failures)
  message(FATAL_ERROR "own writes check:\n${failures}")
endif()
message(STATUS "own writes check: every case as expected")
