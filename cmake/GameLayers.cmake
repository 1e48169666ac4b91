# The game's layers above the engine, one static library each, linked in layer order:
#   frostshot_platform <- frostshot_core (core and data) <- frostshot_gameplay <- frostshot_ui <- frostshot_content
# A layer links only the one below it; each layer's test binary takes the whole of its library, so a
# call from a layer up into a later one fails to link there.
function(frostshot_layer name below)
  set(globs)
  foreach(folder ${ARGN})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${below})
  frostshot_warnings(${name})
endfunction()

frostshot_layer(frostshot_core frostshot_platform core data)
frostshot_layer(frostshot_gameplay frostshot_core gameplay)
frostshot_layer(frostshot_ui frostshot_gameplay ui)
frostshot_layer(frostshot_content frostshot_ui content)
# The version the about panel shows and --version prints.
configure_file(${CMAKE_SOURCE_DIR}/src/content/GameVersion.h.in ${CMAKE_BINARY_DIR}/generated/content/GameVersion.h @ONLY)
target_include_directories(frostshot_content PUBLIC ${CMAKE_BINARY_DIR}/generated)
# The whole game, for the app, the tools, the benchmarks and the fuzzers.
add_library(frostshot_game ALIAS frostshot_content)
