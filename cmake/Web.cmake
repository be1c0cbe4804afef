# The browser build: the libraries scripts/web.sh built for the browser, the platform's browser sources
# in place of the desktop's, and the page that scripts/web.sh copies to build/web/.
set(DF_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the libraries built for the browser")
if(NOT DF_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DDF_WEB_PREFIX (scripts/web.sh sets it)")
endif()
# Threads for the sprite painters and the HTTP worker; tail calls for the coroutines' symmetric transfer.
set(DF_THREADS -pthread)
add_compile_options(-mtail-call)
# The game's own code vectorized and optimized across its files; the floor tail calls set is above both.
add_compile_options(-msimd128 -flto)
add_link_options(-flto)
# C++ exceptions are not caught here, so a throw ends the game: nothing the game reads makes it throw,
# and the tests fail on any throw. JavaScript-based catching cost about 6% of the logic per frame and
# 170 KB of download; the browser's own (-fwasm-exceptions) built but failed at start with this compiler.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=1)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=1)
add_compile_options(${DF_THREADS})
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
add_link_options(${DF_THREADS})

add_library(df_web_libraries INTERFACE)
target_include_directories(df_web_libraries SYSTEM INTERFACE ${DF_WEB_PREFIX}/include ${DF_WEB_PREFIX}/include/SDL2
  ${DF_WEB_PREFIX}/include/libxml2 ${DF_WEB_PREFIX}/include/freetype2)
# Named by their files: emcc takes "-lSDL2" for its own port, which it would download.
foreach(library SDL2_ttf SDL2_mixer SDL2 freetype xml2 png16 z sqlite3)
  target_link_libraries(df_web_libraries INTERFACE ${DF_WEB_PREFIX}/lib/lib${library}.a)
endforeach()
set(DF_PLATFORM_DEPS df_web_libraries)
set(DF_PLATFORM_LEFT_OUT src/platform/sdl/FontLocator.cpp src/platform/http/HttplibTransport.cpp
  src/platform/notify/DesktopNotifier.cpp)

# The page: the game as doughfactory.js/.wasm/.data, the data and the fonts in the packed file system.
function(df_web_page target)
  set(fonts ${CMAKE_BINARY_DIR}/web-fonts)
  target_link_options(${target} PRIVATE
    -sPTHREAD_POOL_SIZE=12 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -sFORCE_FILESYSTEM=1
    -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker -sMODULARIZE=0
    -sEXPORTED_FUNCTIONS=_main,_df_console,_free -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,IDBFS
    # The runtime's functions SDL's own scripts call, in a file since their names begin with "$".
    @${CMAKE_SOURCE_DIR}/cmake/web-runtime.rsp
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts}@/usr/share/fonts/truetype/nanum"
    "SHELL:--preload-file ${DF_LOCALE_DIR}@/assets/locale")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
