# Readings: the 65816 instruction sequences that native routines follow,
# written as ca65 source beside their tests and assembled at build time.
#
# A reading file holds one or more chunks, each in its own segment named
# after the chunk's first address: `R80C3A4` is the main reading from
# $80:C3A4, `R808E22_M1X1` reads the same bytes with the widths M=1, X=1.
# Each segment is linked at its own address (so labels, `.assert`s and the
# debug file's spans carry bank-$80 addresses), and the build step turns
# the linked bytes, the instruction starts (line spans of the debug file)
# and the labels into a C++ table for the tests. An other-width chunk must
# assemble to the same bytes as the main chunk it reads; the build fails
# where it does not.
#
# Included from tests/CMakeLists.txt it gives brelvar_add_readings(target
# dir...). Run as a script (-DCA65 -DLD65 -DSRC -DOUT -DSTEM -DSYMBOL -P) it
# builds one file.

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(v CA65 LD65 SRC OUT STEM SYMBOL)
    if(NOT ${v})
      message(FATAL_ERROR "Readings.cmake: ${v} is not set")
    endif()
  endforeach()
  get_filename_component(work "${OUT}" DIRECTORY)
  set(work "${work}/${STEM}")
  file(MAKE_DIRECTORY "${work}")
  get_filename_component(src_dir "${SRC}" DIRECTORY)

  # ---- Segments and the linker configuration -------------------------------------
  file(STRINGS "${SRC}" seg_lines REGEX "^[ \t]*\\.segment[ \t]+\"")
  set(segs)
  foreach(l IN LISTS seg_lines)
    if(NOT l MATCHES "\\.segment[ \t]+\"(R([0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F])(_M[01]X[01])?)\"")
      message(FATAL_ERROR "${SRC}: segment line `${l}` does not name a reading chunk (R<address>[_MmXx])")
    endif()
    list(APPEND segs "${CMAKE_MATCH_1}")
  endforeach()
  # Each chunk is assembled at its own address: `.org $<address>` follows
  # its `.segment` line, so labels and asserts see bank-$80 addresses.
  file(STRINGS "${SRC}" seg_org REGEX "^[ \t]*\\.(segment|org)[ \t]")
  set(want "")
  foreach(l IN LISTS seg_org)
    if(l MATCHES "\\.segment[ \t]+\"R([0-9A-F]+)")
      set(want "${CMAKE_MATCH_1}")
    elseif(l MATCHES "\\.org[ \t]+\\$([0-9A-Fa-f]+)")
      string(TOUPPER "${CMAKE_MATCH_1}" got)
      if(NOT got STREQUAL want)
        message(FATAL_ERROR "${SRC}: `${l}` does not follow the segment of $${want}")
      endif()
      set(want "")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES segs)
  if(NOT segs)
    message(FATAL_ERROR "${SRC}: no reading chunk")
  endif()
  set(mem "")
  set(seg_cfg "")
  set(i 0)
  foreach(s IN LISTS segs)
    string(SUBSTRING "${s}" 1 6 addr)
    string(APPEND mem "  M${i}: start=$${addr}, size=$10000, file=\"${work}/${s}.bin\";\n")
    string(APPEND seg_cfg "  ${s}: load=M${i}, type=ro;\n")
    math(EXPR i "${i} + 1")
  endforeach()
  file(WRITE "${work}/link.cfg" "MEMORY {\n${mem}}\nSEGMENTS {\n${seg_cfg}}\n")
  file(GLOB old_bins "${work}/*.bin")
  if(old_bins)
    file(REMOVE ${old_bins})
  endif()
  execute_process(COMMAND "${CA65}" -g -I "${src_dir}" -o "${work}/reading.o" "${SRC}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ca65 failed on ${SRC}:\n${out}${err}")
  endif()
  execute_process(COMMAND "${LD65}" -C "${work}/link.cfg" --dbgfile "${work}/reading.dbg" -o "${work}/unused.bin"
                          "${work}/reading.o"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ld65 failed on ${SRC}:\n${out}${err}")
  endif()

  # ---- The debug file: segments, spans, lines, labels ----------------------------
  file(STRINGS "${work}/reading.dbg" dbg)
  set(line_spans "")
  foreach(l IN LISTS dbg)
    if(l MATCHES "^seg\tid=([0-9]+),name=\"([^\"]+)\",start=0x([0-9A-F]+),size=0x([0-9A-F]+)")
      set(seg_name_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(seg_start_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
    elseif(l MATCHES "^span\tid=([0-9]+),seg=([0-9]+),start=([0-9]+),size=([0-9]+)(.*)$")
      set(span_seg_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(span_start_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
      set(span_data_${CMAKE_MATCH_1} 0)
      if(CMAKE_MATCH_5 MATCHES "type=")
        set(span_data_${CMAKE_MATCH_1} 1)
      endif()
    elseif(l MATCHES "^line\t.*,span=([0-9+]+)")
      string(REPLACE "+" ";" ids "${CMAKE_MATCH_1}")
      list(APPEND line_spans ${ids})
    endif()
  endforeach()
  set(labels "")
  foreach(l IN LISTS dbg)
    if(l MATCHES "^sym\t.*name=\"([A-Za-z_][A-Za-z0-9_]*)\",.*val=0x([0-9A-F]+),(seg=[0-9]+,)?type=lab")
      string(APPEND labels "    {\"${CMAKE_MATCH_1}\", 0x${CMAKE_MATCH_2}u},\n")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES line_spans)
  foreach(id IN LISTS line_spans)
    if(span_data_${id})
      continue()
    endif()
    set(sg "${span_seg_${id}}")
    set(nm "${seg_name_${sg}}")
    math(EXPR a "0x${seg_start_${sg}} + ${span_start_${id}}" OUTPUT_FORMAT HEXADECIMAL)
    list(APPEND starts_${nm} "${a}")
  endforeach()

  # ---- Chunks, the same-bytes check, the C++ table ---------------------------------
  set(text "// Generated from ${SRC}. Do not edit.\n#include \"tests/support/readings.h\"\n\nnamespace {\n")
  set(rows "")
  foreach(s IN LISTS segs)
    set(bin "${work}/${s}.bin")
    if(NOT EXISTS "${bin}")
      message(FATAL_ERROR "${SRC}: chunk ${s} assembled to nothing")
    endif()
    file(READ "${bin}" hex_${s} HEX)
    string(LENGTH "${hex_${s}}" hl)
    math(EXPR size "${hl} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex_${s}}")
    set(st "${starts_${s}}")
    list(REMOVE_DUPLICATES st)
    list(SORT st COMPARE NATURAL)
    list(LENGTH st nst)
    string(REPLACE ";" "u, " st_text "${st}")
    string(SUBSTRING "${s}" 1 6 addr)
    set(m 255)
    set(x 255)
    if(s MATCHES "_M([01])X([01])$")
      set(m ${CMAKE_MATCH_1})
      set(x ${CMAKE_MATCH_2})
      # The other-width reading must be the main reading's bytes.
      string(SUBSTRING "${s}" 0 7 main)
      set(found 0)
      foreach(o IN LISTS segs)
        if(o MATCHES "_M[01]X[01]$")
          continue()
        endif()
        string(SUBSTRING "${o}" 1 6 oaddr)
        math(EXPR off "0x${addr} - 0x${oaddr}")
        string(LENGTH "${hex_${o}}" ol)
        math(EXPR end2 "${off} * 2 + ${hl}")
        if(off GREATER_EQUAL 0 AND end2 LESS_EQUAL ol)
          math(EXPR off2 "${off} * 2")
          string(SUBSTRING "${hex_${o}}" ${off2} ${hl} part)
          if(NOT part STREQUAL hex_${s})
            message(FATAL_ERROR "${SRC}: ${s} does not assemble to the bytes of ${o}:\n  ${hex_${s}}\n  ${part}")
          endif()
          set(found 1)
        endif()
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "${SRC}: ${s} lies in no main chunk of the file")
      endif()
    endif()
    string(APPEND text "const uint8_t k${s}_bytes[] = {${bytes}};\n")
    string(APPEND text "const uint32_t k${s}_starts[] = {${st_text}u};\n")
    string(APPEND rows "    {\"${s}\", 0x${addr}u, ${m}, ${x}, k${s}_bytes, ${size}, k${s}_starts, ${nst}},\n")
  endforeach()
  if(NOT labels)
    set(labels "    {nullptr, 0},\n")
  endif()
  string(APPEND text "const ReadingChunk kChunks[] = {\n${rows}};\nconst ReadingLabel kLabels[] = {\n${labels}};\n}  // namespace\n\n")
  string(APPEND text "extern const ReadingFile ${SYMBOL} = {\"${STEM}\", kChunks, sizeof kChunks / sizeof kChunks[0], kLabels,\n")
  string(APPEND text "                                        (uint32_t)(sizeof kLabels / sizeof kLabels[0])};\n")
  file(WRITE "${OUT}.tmp" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUT}.tmp" "${OUT}")
  return()
endif()

# ---- Build step --------------------------------------------------------------------
find_program(CA65_PROGRAM ca65)
find_program(LD65_PROGRAM ld65)

# The package a reading folder belongs to: the name of the folder above it
# (tests/<package>/readings).
function(_brelvar_reading_package out dir)
  get_filename_component(pkg "${dir}" DIRECTORY)
  get_filename_component(pkg "${pkg}" NAME)
  string(MAKE_C_IDENTIFIER "${pkg}" pkg)
  set(${out} "${pkg}" PARENT_SCOPE)
endfunction()

# The reading files of a folder and the symbols of their tables, in file
# order: `<prefix>_sources` and `<prefix>_symbols` in the caller's scope.
# Symbols carry the package (kReading_<package>__<file>), so two packages'
# files of one name do not collide in a program that links both.
function(_brelvar_reading_files prefix dir)
  _brelvar_reading_package(pkg "${dir}")
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.s")
  set(symbols)
  foreach(src IN LISTS sources)
    get_filename_component(stem "${src}" NAME_WE)
    string(MAKE_C_IDENTIFIER "${stem}" cid)
    list(APPEND symbols "kReading_${pkg}__${cid}")
  endforeach()
  set(${prefix}_sources "${sources}" PARENT_SCOPE)
  set(${prefix}_symbols "${symbols}" PARENT_SCOPE)
endfunction()

# The library `readings_<package>` of one reading folder: each *.s file
# assembled into one table, once for the whole build, whichever programs
# carry it. Made on first use.
function(brelvar_readings_library dir)
  _brelvar_reading_package(pkg "${dir}")
  if(TARGET readings_${pkg})
    return()
  endif()
  if(NOT CA65_PROGRAM OR NOT LD65_PROGRAM)
    message(FATAL_ERROR "ca65/ld65 not found (Debian package cc65): the readings of ${pkg} cannot be assembled")
  endif()
  _brelvar_reading_files(r "${dir}")
  file(GLOB includes CONFIGURE_DEPENDS "${dir}/*.inc")
  set(gen_dir "${CMAKE_BINARY_DIR}/generated/readings/${pkg}")
  set(outs)
  foreach(src sym IN ZIP_LISTS r_sources r_symbols)
    get_filename_component(stem "${src}" NAME_WE)
    set(out "${gen_dir}/${stem}.cpp")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" -DCA65=${CA65_PROGRAM} -DLD65=${LD65_PROGRAM} -DSRC=${src} -DOUT=${out}
              -DSTEM=${stem} -DSYMBOL=${sym} -P "${CMAKE_SOURCE_DIR}/cmake/Readings.cmake"
      DEPENDS "${src}" ${includes} "${CMAKE_SOURCE_DIR}/cmake/Readings.cmake"
      COMMENT "Assembling the reading ${pkg}/${stem}.s"
      VERBATIM)
    list(APPEND outs "${out}")
  endforeach()
  if(NOT outs)
    message(FATAL_ERROR "${dir}: a reading folder without any .s file")
  endif()
  add_library(readings_${pkg} STATIC ${outs})
  target_include_directories(readings_${pkg} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# Gives `target` the readings of folder `dir` as its own (readings_table())
# and those of the further folders as its neighbours' (routines the
# target's routines call; neighbour_readings_table()), so a test can put
# their bytes on its cartridge without counting them as its own. Each
# folder's readings come from its library; only the two lists are the
# program's.
function(brelvar_add_readings target dir)
  set(gen_dir "${CMAKE_BINARY_DIR}/generated/readings_${target}")
  set(externs "")
  set(own_entries "")
  set(neighbour_entries "")
  foreach(d IN ITEMS "${dir}" ${ARGN})
    brelvar_readings_library("${d}")
    _brelvar_reading_package(pkg "${d}")
    target_link_libraries(${target} PRIVATE readings_${pkg})
    _brelvar_reading_files(r "${d}")
    foreach(sym IN LISTS r_symbols)
      string(APPEND externs "extern const ReadingFile ${sym};\n")
      if(d STREQUAL dir)
        string(APPEND own_entries "    &${sym},\n")
      else()
        string(APPEND neighbour_entries "    &${sym},\n")
      endif()
    endforeach()
  endforeach()
  if(NOT own_entries)
    set(own_entries "    nullptr,\n")
  endif()
  if(NOT neighbour_entries)
    set(neighbour_entries "    nullptr,\n")
  endif()
  set(index "${gen_dir}/index.cpp")
  brelvar_write_if_changed("${index}"
       "// Generated by brelvar_add_readings. Do not edit.\n#include \"tests/support/readings.h\"\n\n${externs}\n"
       "const ReadingFile *const *readings_table(uint32_t *count) {\n"
       "  static const ReadingFile *const kFiles[] = {\n${own_entries}  };\n"
       "  if (count) *count = kFiles[0] ? (uint32_t)(sizeof kFiles / sizeof kFiles[0]) : 0;\n"
       "  return kFiles;\n}\n\n"
       "const ReadingFile *const *neighbour_readings_table(uint32_t *count) {\n"
       "  static const ReadingFile *const kFiles[] = {\n${neighbour_entries}  };\n"
       "  if (count) *count = kFiles[0] ? (uint32_t)(sizeof kFiles / sizeof kFiles[0]) : 0;\n"
       "  return kFiles;\n}\n")
  target_sources(${target} PRIVATE "${index}")
endfunction()
