# The browser build: the same libraries, compiled to WebAssembly against the prefix scripts/web prepares.
# Included by the top-level CMakeLists.txt when the toolchain is Emscripten, before any target exists.

set(REBOUND_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# The toolchain's C++ library lacks a few C++20 pieces; small headers in front of it add them.
include_directories(BEFORE SYSTEM ${REBOUND_WEB_DIR}/compat)
# Coroutines hand over to each other by tail call; exceptions go through JavaScript, the only kind the
# toolchain's prebuilt C++ library supports.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1)

# The page: rebound.js, rebound.wasm, rebound.data (assets and fonts) and index.html in build/web.
# The node build beside it runs the command-line tools (sim, dump-board) on real files.
set(REBOUND_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the page goes")
set(REBOUND_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "DejaVuSans.ttf and DejaVuSans-Bold.ttf for the page")

function(rebound_web_executables)
  set_target_properties(rebound PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${REBOUND_WEB_OUTPUT})
  # CMake would double the '$' of these names on a command line; a response file keeps them.
  file(WRITE ${CMAKE_BINARY_DIR}/web-library.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall,$ENV\n")
  # The page's files sit where the game looks for fonts on Debian.
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(rebound PRIVATE
    @${CMAKE_BINARY_DIR}/web-library.rsp
    -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
    "SHELL:--pre-js ${REBOUND_WEB_DIR}/saves.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${REBOUND_WEB_FONTS}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${REBOUND_WEB_FONTS}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  # The packed files are part of the link: a changed asset links the page again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET rebound APPEND PROPERTY LINK_DEPENDS ${REBOUND_WEB_DIR}/saves.js ${packed}
    ${REBOUND_WEB_FONTS}/DejaVuSans.ttf ${REBOUND_WEB_FONTS}/DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${REBOUND_WEB_OUTPUT}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${REBOUND_WEB_DIR}/index.html ${REBOUND_WEB_OUTPUT}/index.html
    DEPENDS ${REBOUND_WEB_DIR}/index.html)
  add_custom_target(rebound-page ALL DEPENDS ${REBOUND_WEB_OUTPUT}/index.html)

  add_executable(rebound-node ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(rebound-node PRIVATE rebound_app)
  set_target_properties(rebound-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
  target_link_options(rebound-node PRIVATE @${CMAKE_BINARY_DIR}/web-library.rsp -sENVIRONMENT=node -sNODERAWFS=1)
endfunction()
