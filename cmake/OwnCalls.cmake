# Own calls: the product's code outside platform/ opens, makes, cuts,
# removes, renames and links files only through the platform (its readers,
# writers and file-operation table). The text check (cmake/OwnWrites.cmake)
# reads the sources before they compile; this one reads what the compiled
# objects take from the system, their undefined symbols (`nm -u`), so no
# spelling of a call passes it: a macro, a function pointer, `(fopen)(...)`,
# a comment or a line break before the bracket, `syscall(SYS_openat, ...)`.
# A symbol carries no mode, so a stream opened only for reading counts as
# well: reading goes through plat_open_input and plat_fopen_input.
#
# Refused symbols:
#   C library       open openat creat fopen freopen fdopen tmpfile mkstemp
#                   mkostemp mkstemps mkostemps truncate ftruncate unlink
#                   unlinkat rename renameat renameat2 link linkat symlink
#                   symlinkat remove popen syscall mkfifo mkfifoat mknod
#                   mknodat open_by_handle_at, their 64 forms (open64,
#                   fopen64, ...) and the fortified ones (__open_2,
#                   __open64_2, __openat_2, __openat64_2)
#   C++ library     std::basic_filebuf<...>::open, the open of a file stream
#                   (basic_ifstream, basic_ofstream, basic_fstream) and its
#                   constructors that take a name; std::filesystem's remove,
#                   remove_all, rename, copy, copy_file, copy_symlink,
#                   resize_file and create_* (names read demangled)
#   SDL             SDL_RWFromFile
# Folders are not meant: mkdir, mkdirat and rmdir pass.
#
# Included from the top CMakeLists.txt it gives brelvar_check_own_calls(name
# TARGETS target...): once the targets' objects are compiled their symbols
# are read, and a refused one fails the build with each object and symbol
# named. Run as a script (-DNAME -DNM -DLIST -DSTAMP -P) it reads the objects
# LIST names (one path a line) and writes STAMP when none takes a refused
# symbol.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
  foreach(v NAME NM LIST STAMP)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "OwnCalls.cmake: ${v} is not set")
    endif()
  endforeach()
  file(REMOVE "${STAMP}")
  file(STRINGS "${LIST}" objects)
  list(FILTER objects EXCLUDE REGEX "^[ \t]*$")
  if(NOT objects)
    file(WRITE "${STAMP}" "")
    return()
  endif()

  set(c_names open open64 openat openat64 creat creat64 fopen fopen64 freopen freopen64 fdopen fdopen64
              tmpfile tmpfile64 mkstemp mkstemp64 mkostemp mkostemp64 mkstemps mkstemps64 mkostemps mkostemps64
              truncate truncate64 ftruncate ftruncate64 unlink unlinkat rename renameat renameat2 link linkat
              symlink symlinkat remove popen syscall mkfifo mkfifoat mknod mknodat open_by_handle_at
              __open_2 __open64_2 __openat_2 __openat64_2 SDL_RWFromFile)
  string(REPLACE ";" "|" c_alt "${c_names}")
  # The file streams' open and their constructors that take a name (the
  # default, copy and move constructors open nothing).
  set(stream "std::basic_(i|o)?fstream<.*>::(open\\(|basic_(i|o)?fstream\\((char const\\*|wchar_t const\\*"
             "|std::__cxx11::basic_string|std::basic_string|std::filesystem))")
  string(CONCAT stream ${stream})
  set(fs "std::(experimental::)?filesystem::(v1::)?(__cxx11::)?"
         "(remove|remove_all|rename|copy|copy_file|copy_symlink|resize_file|create_[a-z_]+)\\(")
  string(CONCAT fs ${fs})
  set(symbol "(${c_alt}|std::basic_filebuf<.*>::open\\(.*|${stream}.*|${fs}.*)")

  # -A: each line names its object ("OBJECT: U SYMBOL"); -C: C++ names as
  # written. The output goes to a file read a line at a time.
  get_filename_component(out_dir "${STAMP}" DIRECTORY)
  set(symbols "${out_dir}/${NAME}.undefined")
  execute_process(COMMAND "${NM}" -A -C -u ${objects}
                  OUTPUT_FILE "${symbols}" ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "[OwnCalls] ${NM} could not read the objects of ${NAME}: ${err}")
  endif()
  file(STRINGS "${symbols}" hits REGEX "^.+: +[Uw] ${symbol}$")
  file(REMOVE "${symbols}")
  if(hits)
    set(bad "")
    foreach(hit IN LISTS hits)
      string(REGEX MATCH "^(.+): +[Uw] (.+)$" m "${hit}")
      string(APPEND bad "  ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2}\n")
    endforeach()
    message(FATAL_ERROR "[OwnCalls] ${NAME} calls the system's file functions on its own:\n${bad}"
                        "Open, make, cut, remove, rename and link files through the platform "
                        "(platform/file_read.h, platform/file_write.h, plat_file_ops()).")
  endif()
  file(WRITE "${STAMP}" "")
  return()
endif()

# brelvar_check_own_calls(name TARGETS target...): the objects of the targets
# (object libraries or programs) are read once they are compiled, again
# whenever one of them changes. A target named in BEFORE (the libraries made
# from those objects) waits for the check, so a refused call stops the build
# before they are linked.
function(brelvar_check_own_calls name)
  cmake_parse_arguments(ARG "" "" "TARGETS;BEFORE" ${ARGN})
  set(dir "${CMAKE_BINARY_DIR}/own_calls")
  set(lists "")
  set(objects "")
  foreach(t IN LISTS ARG_TARGETS)
    string(APPEND lists "$<JOIN:$<TARGET_OBJECTS:${t}>,\n>\n")
    list(APPEND objects "$<TARGET_OBJECTS:${t}>")
  endforeach()
  file(GENERATE OUTPUT "${dir}/${name}.objects" CONTENT "${lists}")
  add_custom_command(
    OUTPUT "${dir}/${name}.ok"
    COMMAND "${CMAKE_COMMAND}" -DNAME=${name} -DNM=${CMAKE_NM} -DLIST=${dir}/${name}.objects
            -DSTAMP=${dir}/${name}.ok -P "${CMAKE_SOURCE_DIR}/cmake/OwnCalls.cmake"
    DEPENDS ${objects} "${dir}/${name}.objects" "${CMAKE_SOURCE_DIR}/cmake/OwnCalls.cmake"
    COMMENT "Checking the file calls of ${name}"
    VERBATIM)
  add_custom_target(own_calls_check_${name} ALL DEPENDS "${dir}/${name}.ok")
  add_dependencies(own_calls_check_${name} ${ARG_TARGETS})
  foreach(t IN LISTS ARG_BEFORE)
    add_dependencies(${t} own_calls_check_${name})
  endforeach()
endfunction()
