# The browser build: the same game and engine compiled to WebAssembly, with the web platform in place
# of the SDL window. Bullet is compiled from its Debian source package (scripts/install-deps fetches
# it); glm, nlohmann-json and stb are header-only and come from the Debian packages.

set(FROSTSHOT_BULLET_SOURCE "${CMAKE_SOURCE_DIR}/build/deps/bullet" CACHE PATH
    "Unpacked Debian source package of Bullet")
set(FROSTSHOT_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the page, script, wasm and data")
if(NOT EXISTS "${FROSTSHOT_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "Bullet's source is not in ${FROSTSHOT_BULLET_SOURCE}; run scripts/install-deps")
endif()

# The native system headers must stay out of a WebAssembly build, so only the header-only
# libraries are reached, each through its own folder.
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/third-party-include")
file(MAKE_DIRECTORY "${WEB_HEADERS}")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()

# Routines hand over to each other by tail calls, which every current browser runs.
set(WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(${WEB_FLAGS})
add_link_options(${WEB_FLAGS})

# Only the parts of Bullet the game uses, each from its single-file form.
add_library(bullet_web STATIC
  ${FROSTSHOT_BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${FROSTSHOT_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${FROSTSHOT_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(bullet_web SYSTEM PUBLIC ${FROSTSHOT_BULLET_SOURCE}/src)
target_compile_options(bullet_web PRIVATE -w)

add_library(frostshot_thirdparty INTERFACE)
target_include_directories(frostshot_thirdparty SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/cmake/web-include ${WEB_HEADERS} ${WEB_HEADERS}/stb)
target_link_libraries(frostshot_thirdparty INTERFACE bullet_web)

function(frostshot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(FROSTSHOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The SDL window platform is replaced by the web platform under the same seam.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/(WindowPlatform|SdlInput|SdlRumble|DeviceMixer|NativeLaunch)\\.cpp$")
add_library(frostshot_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(frostshot_platform PUBLIC src)
target_link_libraries(frostshot_platform PUBLIC frostshot_thirdparty)
frostshot_warnings(frostshot_platform)

include(cmake/GameLayers.cmake)

# The page: index.html with its script, its WebAssembly and the packed assets beside it.
# The font is cut to the glyphs the game shows and a player may type in a name: Latin, Greek,
# Cyrillic, punctuation and the euro sign, without hinting, which the game's rasteriser does not use.
set(WEB_FONT ${CMAKE_BINARY_DIR}/font-cut/DejaVuSans-Bold.ttf)
set(WEB_FONT_UNICODES "U+0020-007E,U+00A0-017F,U+0370-03FF,U+0400-045F,U+2010-2027,U+20AC")
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font-cut
  COMMAND /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
          --unicodes=${WEB_FONT_UNICODES} --no-hinting --layout-features=kern --drop-tables+=FFTM --output-file=${WEB_FONT}
  DEPENDS /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  COMMENT "Cutting the font to the game's glyphs" VERBATIM)
add_custom_target(frostshot_assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_FONT} ${CMAKE_BINARY_DIR}/assets/fonts/DejaVuSans-Bold.ttf
  DEPENDS ${WEB_FONT}
  COMMENT "Copying assets")

set(WEB_SHELL ${CMAKE_SOURCE_DIR}/src/app/web/index.html)
set(WEB_PRE_JS ${CMAKE_SOURCE_DIR}/src/platform/storage/web/persistent-data.js)
add_executable(frostshot src/app/main.cpp)
target_link_libraries(frostshot PRIVATE frostshot_game)
frostshot_warnings(frostshot)
add_dependencies(frostshot frostshot_assets)
set_target_properties(frostshot PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${FROSTSHOT_WEB_OUTPUT}
  LINK_DEPENDS "${WEB_SHELL};${WEB_PRE_JS}")
target_link_options(frostshot PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sDISABLE_EXCEPTION_CATCHING=0 -sMINIFY_HTML=0
  -lopenal -lidbfs.js
  --shell-file ${WEB_SHELL}
  --pre-js ${WEB_PRE_JS}
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets")
