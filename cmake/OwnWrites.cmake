# Own writes: the product's code writes files only through the platform's
# writers (platform/file_write.h, platform/file_read.h), which apply the
# rules of every output: the durable replacement, the streams' names and
# counts, the wait for a pipe's reader that ends at a stop. A call of the
# system's open, fopen or creat that opens a file for writing outside
# platform/ bypasses them all; an open through the platform's file-operation
# table (`ops->open(...)`, `plat_file_ops()->open(...)`) does not count.
#
#   fopen / fopen64 / freopen   writing when the mode (the last string of the
#                               call) holds w, a or +, or is no string at all
#   open / open64 / openat      writing when the flags name O_WRONLY, O_RDWR,
#                               O_CREAT, O_TRUNC or O_APPEND, or name no
#                               O_ flag at all
#   creat / creat64             always writing
#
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
  set(call "(^|[^A-Za-z0-9_>.])(fopen|fopen64|freopen|open|open64|openat|creat|creat64)[ \t]*\\(")
  file(STRINGS "${LIST}" files)
  set(bad "")
  foreach(f IN LISTS files)
    # Most files call none of them: only those that might are read whole.
    file(STRINGS "${f}" candidates REGEX "${call}")
    if(NOT candidates)
      continue()
    endif()
    file(READ "${f}" text)
    # Neither a character, a string (but a mode's: "w", "rb", "a+") nor a
    # comment says anything: each is emptied; a statement spread over lines
    # becomes one line.
    string(REGEX REPLACE "'([\\].|[^'\\])'" "' '" text "${text}")
    string(REGEX REPLACE "\"([rwabtxe+]+)\"" "@mode@\\1@" text "${text}")
    string(REGEX REPLACE "\"([^\"\\\n]|[\\].)*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "@mode@([^@]*)@" "\"\\1\"" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/[*]([^*]|[*]+[^*/])*[*]+/" " " text "${text}")
    string(REPLACE "\n" " " text "${text}")
    string(REGEX MATCHALL "${call}[^;]*" statements "${text}")
    foreach(s IN LISTS statements)
      string(REGEX MATCH "${call}" head "${s}")
      set(name "${CMAKE_MATCH_2}")
      set(writes FALSE)
      if(name MATCHES "^creat")
        set(writes TRUE)
      elseif(name MATCHES "^f")
        if(s MATCHES ",[ \t]*\"([^\"]*)\"[ \t]*\\)")
          if(CMAKE_MATCH_1 MATCHES "[wa+]")
            set(writes TRUE)
          endif()
        else()
          set(writes TRUE)
        endif()
      elseif(s MATCHES "O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)" OR NOT s MATCHES "O_[A-Z]")
        set(writes TRUE)
      endif()
      if(writes)
        string(REGEX REPLACE "^[^A-Za-z_]" "" shown "${s}")
        string(REGEX REPLACE "[ \t]+" " " shown "${shown}")
        string(APPEND bad "  ${f}: ${shown}\n")
      endif()
    endforeach()
  endforeach()
  if(bad)
    file(REMOVE "${STAMP}")
    message(FATAL_ERROR "[OwnWrites] ${LAYER}/ opens files for writing on its own:\n${bad}"
                        "Write them through the platform's writers (plat_writer_begin, plat_write_file, "
                        "plat_fopen_output, plat_output_open) or its file-operation table.")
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
