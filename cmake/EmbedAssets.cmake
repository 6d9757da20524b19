# SPDX-License-Identifier: MIT
# orvandel_embed_files(<target> <file>...) compiles each file into <target> as
# a constant byte array orvandel::embedded::<stem> (the file's name with
# every character that is not a letter or digit turned into '_'). The
# generated sources are compiled apart, in <target>_embedded, without the
# project's warnings.
function(orvandel_embed_files target)
  set(outputs)
  foreach(input IN LISTS ARGN)
    get_filename_component(name "${input}" NAME)
    string(MAKE_C_IDENTIFIER "${name}" symbol)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -DNAME=${name} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS "${input}" ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding ${name}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  add_library(${target}_embedded OBJECT ${outputs})
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_embedded>)
endfunction()
