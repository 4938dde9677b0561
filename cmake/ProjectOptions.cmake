# Flags for our own code. Third-party code (GoogleTest, Benchmark) does not get -Werror.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Werror
  -ffp-contract=off
  -fno-fast-math
  # GCC 12's flow analysis at -O3 reports inlined std::string and std::vector
  # copies as overlapping or out of bounds when they are not; they stay
  # warnings there so that a Release build of sound code does not fail.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow>)
# Static parts of a plug-in keep their symbols to themselves.
target_link_options(project_options INTERFACE -Wl,--exclude-libs,ALL)

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# A VST 2 plug-in: a shared library named exactly NAME.so exporting only main and
# VSTPluginMain (see platform/vst2/PluginEntry.h).
function(add_vst_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} project_options)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()
