# libpng 1.6 from Debian's own source package (upstream tarball checked, Debian's
# patches applied by tools/debian-source.sh), built static for this toolchain
# against the mingw zlib. Nothing of it is kept in the repository.
#   target tv_png: the static library with its headers and zlib.
if(TARGET tv_png)
  return()
endif()

set(TV_LIBPNG_VERSION 1.6.39-2+deb12u5)
set(TV_LIBPNG_ORIG_SHA256 a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441)
set(TV_SOURCE_CACHE "$ENV{HOME}/.cache/tonvera-sources" CACHE PATH "Unpacked Debian source packages")

tv_debian_source(TV_LIBPNG_SOURCE_DIR libpng1.6 ${TV_LIBPNG_VERSION} ${TV_LIBPNG_ORIG_SHA256} ${TV_SOURCE_CACHE} png.h)

set(_tv_png_bin ${CMAKE_BINARY_DIR}/libpng)
set(_tv_zlib /usr/${TV_TRIPLE}/lib/libz.a)
set(_tv_png_lib ${_tv_png_bin}/libpng16.a)
set(_tv_png_launcher)
if(CMAKE_C_COMPILER_LAUNCHER)
  set(_tv_png_launcher -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER})
endif()

include(ExternalProject)
ExternalProject_Add(tv_libpng_build
  SOURCE_DIR ${TV_LIBPNG_SOURCE_DIR}
  BINARY_DIR ${_tv_png_bin}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release ${_tv_png_launcher}
             -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF
             -DZLIB_LIBRARY=${_tv_zlib} -DZLIB_INCLUDE_DIR=/usr/${TV_TRIPLE}/include
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${_tv_png_bin} --target png_static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${_tv_png_lib})

file(MAKE_DIRECTORY ${_tv_png_bin})
add_library(tv_png STATIC IMPORTED GLOBAL)
set_target_properties(tv_png PROPERTIES
  IMPORTED_LOCATION ${_tv_png_lib}
  INTERFACE_INCLUDE_DIRECTORIES "${TV_LIBPNG_SOURCE_DIR};${_tv_png_bin}"
  INTERFACE_LINK_LIBRARIES ${_tv_zlib})
add_dependencies(tv_png tv_libpng_build)
