# Editor bitmaps: drawn at build time by tools/artwork and embedded into the
# targets that show them.
#   add_editor_artwork(synth_a 10001 10002 ...)   from a synth's resources folder
#   embed_editor_artwork(vst_qv7 synth_a)         for each target that needs them
# Both do nothing when the GUI kit is not built: no pictures, no editor.
function(add_editor_artwork synth)
  if(NOT TARGET platform_gui)
    return()
  endif()
  if(NOT TARGET artwork_generator)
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
