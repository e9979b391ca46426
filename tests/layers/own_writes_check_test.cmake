# The check of the product's own file writes (cmake/OwnWrites.cmake) on
# planted sources: each case is one statement in a file of a product layer,
# and whether the check lets it pass. The tree's own product folders pass.
# Run by ctest: cmake -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -P this file.
cmake_policy(VERSION 3.20)
foreach(v SOURCE_DIR WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "own_writes_check_test.cmake: ${v} is not set")
  endif()
endforeach()

# statement | 1 = passes, 0 = refused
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
  "FILE *f = fopen(\"in.txt\", \"rb\")@1"
  "int fd = open(\"/dev/null\", O_RDONLY | O_CLOEXEC)@1"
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
  string(REGEX MATCH "^(.*)@([01])$" m "${c}")
  set(line "${CMAKE_MATCH_1}")
  set(want "${CMAKE_MATCH_2}")
  string(REPLACE "\\n" "\n" line "${line}")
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
