find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2 REQUIRED)
# The window's real size on X11, which SDL only learns from the server.
find_package(X11 REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)

# Debian's libagg-dev ships a position-independent archive for shared code.
find_path(AGG_INCLUDE_DIR agg_basics.h PATH_SUFFIXES agg2 REQUIRED)
find_library(AGG_LIBRARY NAMES agg_pic agg REQUIRED)
add_library(pellorin_agg INTERFACE)
target_include_directories(pellorin_agg SYSTEM INTERFACE ${AGG_INCLUDE_DIR})
target_link_libraries(pellorin_agg INTERFACE ${AGG_LIBRARY})

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
if(PELLORIN_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Everything the engine links against.
add_library(pellorin_deps INTERFACE)
target_link_libraries(pellorin_deps INTERFACE
  ZLIB::ZLIB JPEG::JPEG Freetype::Freetype SDL2::SDL2 X11::X11
  PkgConfig::VORBISFILE pellorin_agg Threads::Threads ${CMAKE_DL_LIBS})
