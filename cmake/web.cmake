# The web build (included by the top CMakeLists.txt under emscripten; scripts/web.sh runs it):
#   page/           index.html, its program (index.js, index.wasm, index.data with the assets),
#                   page.js, the icons, and the kept recordings under recordings/
#   briskvane-replay.js   the headless replay checker, run by node on the real file system
#   bench_replay.js       ... (none: the native bench_replay times the node checker too)
# SDL2, libpng and zlib come from BRISKVANE_WEB_PREFIX, built by scripts/web/build_prefix.sh.
# The game's sources are the desktop's; only these differ: src/platform/sdl/web/ (context,
# canvas, frames shown) and src/web/ (start-up and the frame loop, the end of the game, storage
# and the page).

set(BRISKVANE_WEB_PREFIX "" CACHE PATH "The prefix with SDL2, libpng and zlib built by emcc")
if(NOT EXISTS "${BRISKVANE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BRISKVANE_WEB_PREFIX (${BRISKVANE_WEB_PREFIX}) holds no libSDL2.a: run scripts/web.sh")
endif()

add_compile_options(-O2)
add_link_options(-O2)

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries INTERFACE
  ${BRISKVANE_WEB_PREFIX}/include ${BRISKVANE_WEB_PREFIX}/include/SDL2)
target_link_libraries(web_libraries INTERFACE
  ${BRISKVANE_WEB_PREFIX}/lib/libSDL2.a ${BRISKVANE_WEB_PREFIX}/lib/libpng.a
  ${BRISKVANE_WEB_PREFIX}/lib/libz.a)

# ---------------------------------------------------------------- platform layer
add_library(raylib_api INTERFACE)
target_include_directories(raylib_api INTERFACE ${CMAKE_SOURCE_DIR}/src/platform)

file(GLOB core_sources CONFIGURE_DEPENDS src/platform/*.cpp src/files/*.cpp)
add_library(platform_core STATIC ${core_sources})
target_link_libraries(platform_core PUBLIC raylib_api web_libraries)

file(GLOB sdl_sources CONFIGURE_DEPENDS src/platform/sdl/*.cpp src/platform/sdl/web/*.cpp)
add_library(platform_sdl STATIC ${sdl_sources})
target_include_directories(platform_sdl PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/sdl/web/include)
target_link_libraries(platform_sdl PUBLIC platform_core)

file(GLOB headless_sources CONFIGURE_DEPENDS src/platform/headless/*.cpp)
add_library(platform_headless STATIC ${headless_sources})
target_link_libraries(platform_headless PUBLIC platform_core)

# As on the desktop: each backend's archive once more after the core's (see CMakeLists.txt).
foreach(backend platform_sdl platform_headless)
  set_property(TARGET ${backend} PROPERTY INTERFACE_LINK_LIBRARIES
    platform_core $<TARGET_FILE:${backend}> web_libraries)
endforeach()

# ---------------------------------------------------------------- the game
# The desktop's entry and its signal handling stay out; src/web/ has the browser's.
set(GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/web/web_termination.cpp)
foreach(area util shared shell entities sand sound screens)
  file(GLOB area_sources CONFIGURE_DEPENDS src/${area}/*.cpp)
  list(APPEND GAME_SOURCES ${area_sources})
endforeach()
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/src/shell/(main|termination)\\.cpp$")
add_library(briskvane_game STATIC ${GAME_SOURCES})
target_include_directories(briskvane_game PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(briskvane_game PUBLIC raylib_api)
set_property(SOURCE src/shell/options.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  BRISKVANE_VERSION="${PROJECT_VERSION}")

# ---------------------------------------------------------------- the page
set(PAGE ${CMAKE_BINARY_DIR}/page)
set(WEB ${CMAKE_SOURCE_DIR}/src/web)
add_executable(briskvane src/web/web_main.cpp)
target_link_libraries(briskvane PRIVATE briskvane_game platform_sdl)
# The page's canvas takes the game's screen size from shared.h, the one place that decides it;
# page.js reads it back from the canvas.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/shared/shared.h screen_lines REGEX "^constexpr int SCREEN_(WIDTH|HEIGHT) = [0-9]+;")
foreach(line ${screen_lines})
  string(REGEX REPLACE "^constexpr int (SCREEN_[A-Z]+) = ([0-9]+);.*" "\\1;\\2" pair "${line}")
  list(GET pair 0 name)
  list(GET pair 1 value)
  set(${name} ${value})
endforeach()
if(NOT SCREEN_WIDTH OR NOT SCREEN_HEIGHT)
  message(FATAL_ERROR "web: no SCREEN_WIDTH and SCREEN_HEIGHT found in src/shared/shared.h")
endif()
configure_file(${WEB}/shell.html ${CMAKE_BINARY_DIR}/shell.html @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/shared/shared.h)
set_target_properties(briskvane PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PAGE}
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/shell.html;${WEB}/storage.js")
# The page's own scripts, beside the program: the page, its touch controls, its pause while
# hidden, the program's loader, the runs kept and watched.
set(PAGE_SCRIPTS ${WEB}/page.js ${WEB}/touch.js ${WEB}/tab_life.js ${WEB}/loader.js ${WEB}/runs.js)
# The browser calls the game once per animation frame (web_main.cpp): no asyncify is needed.
target_link_options(briskvane PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMINIFY_HTML=0   # Debian's emcc minifies the page with a broken htmlmin call
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  # What SDL's own JavaScript calls and our storage.js names (emscripten's SDL port adds these).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB}/library_functions.txt
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/share/briskvane
  --shell-file ${CMAKE_BINARY_DIR}/shell.html --pre-js ${WEB}/storage.js)
file(GLOB RECORDINGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/recordings/*.bvr)
# The page's files beside the program, then each compressed (FILE.gz, which scripts/web.sh serve
# sends to a browser that takes gzip) and download.json, the sizes the progress bar counts.
find_program(NODE_EXECUTABLE node REQUIRED)
add_custom_command(OUTPUT ${PAGE}/download.json
  COMMAND ${CMAKE_COMMAND} -E copy ${PAGE_SCRIPTS} ${PAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/icons/32x32/apps/briskvane.png ${PAGE}/icon-32.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/icons/128x128/apps/briskvane.png ${PAGE}/icon-128.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAGE}/recordings
  COMMAND ${CMAKE_COMMAND} -E copy ${RECORDINGS} ${PAGE}/recordings/
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web/precompress.js ${PAGE}
  DEPENDS briskvane ${PAGE_SCRIPTS} ${RECORDINGS} ${CMAKE_SOURCE_DIR}/scripts/web/precompress.js
  VERBATIM)
add_custom_target(page_files ALL DEPENDS ${PAGE}/download.json)

# ---------------------------------------------------------------- the replay checker under node
file(GLOB replay_sources CONFIGURE_DEPENDS tools/briskvane-replay/*.cpp)
add_executable(briskvane-replay ${replay_sources})
target_link_libraries(briskvane-replay PRIVATE briskvane_game platform_headless)
set_target_properties(briskvane-replay PROPERTIES SUFFIX .js)
# Node's own file system: recordings, assets and the private folder under /tmp are real files.
# The program is read and compiled at once: this emscripten takes any fetch for the browser's,
# and node's (since node 18) cannot open a file path.
target_link_options(briskvane-replay PRIVATE
  -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0)

# ---------------------------------------------------------------- tests
# The native build's replay checker gives the reference: BRISKVANE_NATIVE_BUILD (build/).
set(BRISKVANE_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The desktop build to compare against")
enable_testing()
foreach(recording ${RECORDINGS})
  get_filename_component(name ${recording} NAME_WE)
  add_test(NAME web_replay_${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/node_replay.sh
    ${recording} ${CMAKE_BINARY_DIR} ${BRISKVANE_NATIVE_BUILD})
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/web/browser_test.sh)
  add_test(NAME web_browser COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/browser_test.sh
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${BRISKVANE_NATIVE_BUILD})
endif()
