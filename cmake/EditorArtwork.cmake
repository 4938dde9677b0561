# Editor bitmaps: drawn at build time by tools/artwork and embedded into the
# targets that show them.
#   add_editor_artwork(synth_a 10001 10002 ...)   from a synth's resources folder
#   embed_editor_artwork(vst_qv7 synth_a)         for each target that needs them
# Both do nothing when the GUI kit is not built: no pictures, no editor.
#
# A cross build (Windows DLLs from Linux) cannot run the generator it would
# build, and the generator draws with cairo, which mingw does not have. It runs
# the generator of a native build instead, named by EDITOR_ARTWORK_GENERATOR
# (scripts/windows-check passes the one of its Linux reference build). The
# bitmaps are then drawn by the same code as in the Linux build, in this build
# folder, and redrawn whenever that generator changes; nothing is copied by hand.
if(CMAKE_CROSSCOMPILING)
  set(EDITOR_ARTWORK_GENERATOR "" CACHE FILEPATH
      "artwork_generator of a native build, which draws the editor bitmaps for this cross build")
endif()

# The native generator stands in for tools/artwork, which is then never added.
function(import_native_artwork_generator)
  if(TARGET artwork_generator)
    return()
  endif()
  if(NOT EDITOR_ARTWORK_GENERATOR)
    message(FATAL_ERROR "A cross build with the GUI kit needs -DEDITOR_ARTWORK_GENERATOR=<native build>/"
                        "tools/artwork-build/artwork_generator (build that target in a Linux build first), "
                        "or -DBUILD_GUI=OFF for plug-ins without editors.")
  endif()
  add_executable(artwork_generator IMPORTED GLOBAL)
  set_target_properties(artwork_generator PROPERTIES IMPORTED_LOCATION ${EDITOR_ARTWORK_GENERATOR})
endfunction()

# generate_artwork(SYNTH OUT_VAR ID...): runs the generator (built here, or
# the native one of a cross build) for synth_a or synth_b into the current
# binary directory and sets OUT_VAR to the "id file id file ..." list that
# embed_resources() takes.
function(generate_artwork synth out_var)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/bitmaps)
  set(files "")
  set(pairs "")
  # Each picture at the editor's size and at twice the pixels, the second under
  # its id plus kDoubleResolutionResourceOffset (platform/gui/Resources.h).
  foreach(id IN LISTS ARGN)
    math(EXPR sharp_id "${id} + (1 << 20)")
    list(APPEND files ${dir}/${id}.bmp ${dir}/2x/${id}.bmp)
    list(APPEND pairs ${id} ${dir}/${id}.bmp ${sharp_id} ${dir}/2x/${id}.bmp)
  endforeach()
  # In sanitizer builds the font library's process-wide caches would count as
  # leaks of this build step; they are not ours to free.
  add_custom_command(OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:artwork_generator> ${synth} ${dir}
    DEPENDS artwork_generator $<TARGET_FILE:artwork_generator>
    COMMENT "Drawing the ${synth} editor bitmaps"
    VERBATIM)
  add_custom_target(${synth}_artwork DEPENDS ${files})
  set(${out_var} ${pairs} PARENT_SCOPE)
endfunction()

function(add_editor_artwork synth)
  if(NOT TARGET platform_gui)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    import_native_artwork_generator()
  elseif(NOT TARGET artwork_generator)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/artwork ${PROJECT_BINARY_DIR}/tools/artwork-build)
  endif()
  generate_artwork(${synth} resources ${ARGN})
  set_property(GLOBAL PROPERTY ${synth}_RESOURCES ${resources})
endfunction()

function(embed_editor_artwork target synth)
  if(NOT TARGET ${synth}_artwork)
    return()
  endif()
  get_property(resources GLOBAL PROPERTY ${synth}_RESOURCES)
  embed_resources(${target} RESOURCES ${resources})
  add_dependencies(${target} ${synth}_artwork)
endfunction()
