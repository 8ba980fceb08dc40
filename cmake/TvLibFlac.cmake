# libFLAC for the FLAC plug-ins: Debian's own source package (orig tarball
# checked against its sha256, Debian's patches applied), built static at
# build time with its own CMake and this build's toolchain. Nothing of it is
# committed; its licence text is copied beside the plug-ins.
#
# Gives the imported target tv_libflac (include path, FLAC__NO_DLL) and
# TV_FLAC_LICENSE_FILE.
include_guard(GLOBAL)
include(ExternalProject)

set(TV_FLAC_DEBIAN_VERSION "1.4.2+ds-2")
set(TV_FLAC_ORIG_SHA256 "47274ac8fcb1f0e6caa91d29f943925d7a40c0a3f6357c3275773bdb1ee46638")
set(TV_FLAC_SOURCE_DIR "" CACHE PATH
    "An unpacked flac ${TV_FLAC_DEBIAN_VERSION} source tree (empty: fetched from Debian at configure time)")
# Shared by both build trees, so the package is fetched once.
set(TV_DEBIAN_SOURCE_CACHE ${CMAKE_SOURCE_DIR}/build/debian-source CACHE PATH
    "Where Debian source packages are downloaded and unpacked")

if(NOT TV_FLAC_SOURCE_DIR)
  tv_debian_source(_tv_flac_src flac ${TV_FLAC_DEBIAN_VERSION} ${TV_FLAC_ORIG_SHA256} ${TV_DEBIAN_SOURCE_CACHE}
                   src/libFLAC/CMakeLists.txt)
else()
  set(_tv_flac_src ${TV_FLAC_SOURCE_DIR})
endif()

set(_tv_flac_build ${CMAKE_BINARY_DIR}/external/libflac)
set(_tv_flac_lib ${_tv_flac_build}/src/libFLAC/libFLAC.a)
ExternalProject_Add(tv_libflac_build
  SOURCE_DIR ${_tv_flac_src}
  BINARY_DIR ${_tv_flac_build}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    -DWITH_OGG=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF
    -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DBUILD_SHARED_LIBS=OFF
    # Both need libssp, which a fully static plug-in cannot carry.
    -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target FLAC
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${_tv_flac_lib})

add_library(tv_libflac STATIC IMPORTED GLOBAL)
set_target_properties(tv_libflac PROPERTIES
  IMPORTED_LOCATION ${_tv_flac_lib}
  INTERFACE_INCLUDE_DIRECTORIES ${_tv_flac_src}/include
  INTERFACE_COMPILE_DEFINITIONS FLAC__NO_DLL)
add_dependencies(tv_libflac tv_libflac_build)

set(TV_FLAC_LICENSE_FILE ${_tv_flac_src}/COPYING.Xiph)
