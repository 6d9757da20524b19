# SPDX-License-Identifier: MIT
# orvandel_embedded_objects(<name> <file>...) compiles each file as a
# constant byte array orvandel::embedded::<stem> (the file's name with every
# character that is not a letter or digit turned into '_') into the object
# library <name>, without the project's warnings; a target takes them with
# $<TARGET_OBJECTS:<name>>, and several targets can take the same ones.
function(orvandel_embedded_objects name)
  set(outputs)
  foreach(input IN LISTS ARGN)
    get_filename_component(file_name "${input}" NAME)
    string(MAKE_C_IDENTIFIER "${file_name}" symbol)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -DNAME=${file_name} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS "${input}" ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding ${file_name}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  add_library(${name} OBJECT ${outputs})
endfunction()

# orvandel_embed_files(<target> <file>...) compiles each file into <target>
# alone, through the object library <target>_embedded.
function(orvandel_embed_files target)
  orvandel_embedded_objects(${target}_embedded ${ARGN})
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_embedded>)
endfunction()
