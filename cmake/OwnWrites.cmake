# Own writes: the product's code writes files only through the platform's
# writers (platform/file_write.h, platform/file_read.h), which apply the
# rules of every output: the durable replacement, the streams' names and
# counts, the wait for a pipe's reader that ends at a stop. A call of the
# system that opens, makes or cuts a file for writing outside platform/
# bypasses them all. A call through the platform's file-operation table
# (`ops->open(...)`, `plat_file_ops()->open(...)`) is not this check's: the
# table is named only by the platform and the tests, and the object check
# (cmake/OwnCalls.cmake) refuses its accessors everywhere else.
#
#   fopen / freopen / fdopen     writing unless the mode (the call's second
#   (and their 64 forms)         argument, however the first is written) is
#                                a string of r, b, t, e, c, m or x only
#   open / openat (and 64)       writing unless the flags (the second
#                                argument of open, the third of openat) are
#                                a literal set of read-only flags, as
#                                O_RDONLY | O_CLOEXEC (a name or an
#                                expression of another kind may hold any)
#   creat, mkstemp, mkostemp,    always writing
#   mkstemps, mkostemps,
#   truncate, ftruncate
#   std::ofstream, std::fstream  always writing (a file stream that only
#   (and their w and basic_      reads is an ifstream), and so is an .open
#   forms)                       on an object the file declares as one
#
# Each call in a statement counts, a call inside another's arguments too.
# Included from the top CMakeLists.txt it gives brelvar_check_own_writes(layer
# LIBS lib...), which fails the build of those libraries while a source of the
# layer opens a file for writing on its own. Run as a script (-DLAYER -DLIST
# -DSTAMP -P) it checks the files named in LIST.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
  foreach(v LAYER LIST STAMP)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "OwnWrites.cmake: ${v} is not set")
    endif()
  endforeach()
  # A call of one of them: not a member (->open, .open) and not the tail of
  # another name (plat_fopen_output, file_open).
  set(call "(^|[^A-Za-z0-9_>.])(fopen|fopen64|freopen|freopen64|fdopen|open|open64|openat|openat64|creat|creat64")
  string(APPEND call "|mkstemp|mkstemp64|mkostemp|mkostemp64|mkstemps|mkstemps64|mkostemps|mkostemps64")
  string(APPEND call "|truncate|truncate64|ftruncate|ftruncate64)[ \t]*\\(")
  # A file stream type that writes (std::ifstream is none of them).
  set(stream "(^|[^A-Za-z0-9_])(basic_ofstream|basic_fstream|wofstream|wfstream|ofstream|fstream)([^A-Za-z0-9_]|$)")
  # Flags that open nothing for writing, create nothing and cut nothing.
  set(read_only_flags O_RDONLY O_CLOEXEC O_NONBLOCK O_NDELAY O_NOFOLLOW O_DIRECTORY O_NOCTTY O_LARGEFILE O_NOATIME
                      O_PATH O_DIRECT O_ASYNC O_SYNC O_DSYNC O_RSYNC)

  # own_writes_argument(rest index out): the argument `index` (0 the first)
  # of a call, from `rest`, the text after its "(": the commas outside any
  # bracket divide it. "@none@" when the call ends before it, or never ends.
  # An index of -1 gives all the arguments (`rest` when the call never ends).
  function(own_writes_argument rest index out)
    string(LENGTH "${rest}" n)
    set(depth 0)
    set(k 0)
    set(start 0)
    set(i 0)
    set(result "@none@")
    if(index EQUAL -1)
      set(result "${rest}")
    endif()
    while(i LESS n)
      string(SUBSTRING "${rest}" ${i} 1 c)
      set(ends FALSE)
      if(c STREQUAL "(" OR c STREQUAL "[" OR c STREQUAL "{")
        math(EXPR depth "${depth} + 1")
      elseif(c STREQUAL ")" OR c STREQUAL "]" OR c STREQUAL "}")
        if(depth EQUAL 0)
          set(ends TRUE)
        else()
          math(EXPR depth "${depth} - 1")
        endif()
      elseif(c STREQUAL "," AND depth EQUAL 0)
        set(ends TRUE)
      endif()
      if(ends AND index EQUAL -1 AND NOT c STREQUAL ",")
        string(SUBSTRING "${rest}" 0 ${i} result)
        break()
      elseif(ends)
        if(k EQUAL index)
          math(EXPR len "${i} - ${start}")
          string(SUBSTRING "${rest}" ${start} ${len} result)
          string(STRIP "${result}" result)
          break()
        endif()
        if(NOT c STREQUAL ",")
          break()
        endif()
        math(EXPR k "${k} + 1")
        math(EXPR start "${i} + 1")
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
  endfunction()

  # own_writes_read_only_flags(flags out): whether `flags` is a literal set
  # of read-only flags (O_RDONLY | O_CLOEXEC, in brackets or not).
  function(own_writes_read_only_flags flags out)
    string(REGEX REPLACE "[ \t()]" "" flags "${flags}")
    set(result FALSE)
    if(flags MATCHES "^O_[A-Z]+(\\|O_[A-Z]+)*$")
      set(result TRUE)
      string(REPLACE "|" ";" names "${flags}")
      foreach(name IN LISTS names)
        if(NOT name IN_LIST read_only_flags)
          set(result FALSE)
        endif()
      endforeach()
    endif()
    set(${out} ${result} PARENT_SCOPE)
  endfunction()

  file(STRINGS "${LIST}" files)
  set(bad "")
  foreach(f IN LISTS files)
    # Most files call none of them: only those that might are read whole.
    file(STRINGS "${f}" candidates REGEX "${call}|${stream}")
    if(NOT candidates)
      continue()
    endif()
    file(READ "${f}" text)
    # Neither a character, a string (but a mode's: "w", "rb", "a+"), a
    # comment nor an #include line says anything: each is emptied; a
    # statement spread over lines becomes one line.
    string(REGEX REPLACE "'([\\].|[^'\\])'" "' '" text "${text}")
    string(REGEX REPLACE "\"([rwabtxecm+]+)\"" "@mode@\\1@" text "${text}")
    string(REGEX REPLACE "\"([^\"\\\n]|[\\].)*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "@mode@([^@]*)@" "\"\\1\"" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/[*]([^*]|[*]+[^*/])*[*]+/" " " text "${text}")
    string(REGEX REPLACE "(^|\n)[ \t]*#[ \t]*include[^\n]*" "\\1" text "${text}")
    string(REPLACE "\n" " " text "${text}")
    set(shown_list "")
    # Each call in turn, from the text after it: a call in another's
    # arguments is met after the outer one.
    set(rest "${text}")
    while(rest MATCHES "${call}")
      set(head "${CMAKE_MATCH_0}")
      set(name "${CMAKE_MATCH_2}")
      string(FIND "${rest}" "${head}" at)
      string(LENGTH "${head}" head_length)
      math(EXPR from "${at} + ${head_length}")
      string(SUBSTRING "${rest}" ${from} -1 rest)
      string(REGEX MATCH "^[^;]*" args "${rest}")
      set(writes FALSE)
      if(name MATCHES "^(creat|mkstemp|mkostemp|truncate|ftruncate)")
        set(writes TRUE)
      elseif(name MATCHES "^f")
        own_writes_argument("${args}" 1 mode)
        if(NOT mode MATCHES "^\"[rbtecmx]+\"$")
          set(writes TRUE)
        endif()
      else()
        set(index 1)
        if(name MATCHES "^openat")
          set(index 2)
        endif()
        own_writes_argument("${args}" ${index} flags)
        own_writes_read_only_flags("${flags}" read_only)
        if(NOT read_only)
          set(writes TRUE)
        endif()
      endif()
      if(writes)
        own_writes_argument("${args}" -1 args)
        string(REGEX REPLACE "[ \t]+" " " args "${args}")
        string(APPEND bad "  ${f}: ${name}(${args})\n")
      endif()
    endwhile()
    # The file streams that write, and .open on the objects declared as one.
    set(rest "${text}")
    set(objects "")
    while(rest MATCHES "${stream}")
      set(head "${CMAKE_MATCH_0}")
      set(type "${CMAKE_MATCH_2}")
      string(FIND "${rest}" "${head}" at)
      string(SUBSTRING "${rest}" ${at} -1 rest)
      string(FIND "${rest}" "${type}" at)
      string(SUBSTRING "${rest}" ${at} -1 rest)
      string(REGEX MATCH "^[^;]*" use "${rest}")
      if(use MATCHES "^[A-Za-z_]+([ \t]*<[^<>]*>)?[ \t&*]*([A-Za-z_][A-Za-z0-9_]*)")
        list(APPEND objects "${CMAKE_MATCH_2}")
      endif()
      string(REGEX REPLACE "[ \t]+" " " use "${use}")
      string(APPEND bad "  ${f}: ${use}\n")
      string(LENGTH "${type}" type_length)
      string(SUBSTRING "${rest}" ${type_length} -1 rest)
    endwhile()
    foreach(object IN LISTS objects)
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_])${object}[ \t]*(\\.|->)[ \t]*open[ \t]*\\([^;]*" opens "${text}")
      foreach(o IN LISTS opens)
        string(REGEX REPLACE "^[^A-Za-z_]" "" o "${o}")
        string(REGEX REPLACE "[ \t]+" " " o "${o}")
        string(APPEND bad "  ${f}: ${o}\n")
      endforeach()
    endforeach()
  endforeach()
  if(bad)
    file(REMOVE "${STAMP}")
    message(FATAL_ERROR "[OwnWrites] ${LAYER}/ opens files for writing on its own:\n${bad}"
                        "Write them through the platform's writers (plat_writer_begin, plat_write_file, "
                        "plat_fopen_output, plat_output_open).")
  endif()
  file(WRITE "${STAMP}" "")
  return()
endif()

# brelvar_check_own_writes(layer LIBS lib...): every .h/.cpp/.c file below
# the layer's folder is checked before the libraries build (again whenever
# one of them changes).
function(brelvar_check_own_writes layer)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${layer}/*.h" "${CMAKE_SOURCE_DIR}/${layer}/*.cpp"
       "${CMAKE_SOURCE_DIR}/${layer}/*.c")
  set(dir "${CMAKE_BINARY_DIR}/own_writes")
  string(REPLACE ";" "\n" text "${files}")
  brelvar_write_if_changed("${dir}/${layer}.files" "${text}\n")
  add_custom_command(
    OUTPUT "${dir}/${layer}.ok"
    COMMAND "${CMAKE_COMMAND}" -DLAYER=${layer} -DLIST=${dir}/${layer}.files -DSTAMP=${dir}/${layer}.ok -P
            "${CMAKE_SOURCE_DIR}/cmake/OwnWrites.cmake"
    DEPENDS ${files} "${dir}/${layer}.files" "${CMAKE_SOURCE_DIR}/cmake/OwnWrites.cmake"
    COMMENT "Checking the file writes of ${layer}/"
    VERBATIM)
  add_custom_target(own_writes_check_${layer} DEPENDS "${dir}/${layer}.ok")
  foreach(lib IN LISTS ARG_LIBS)
    add_dependencies(${lib}_objects own_writes_check_${layer})
  endforeach()
endfunction()
