# Small helpers shared by every part of the tree.

# tv_static_library(NAME [LIBS ...]): a static library of every .cpp in the
# calling folder (not recursing), with the folder as a public include path.
function(tv_static_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)  # a folder whose first sources are still to come
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# tv_plugin(NAME FOLDER SOURCES ... [LIBS ...] [DEF file]): a plug-in DLL put
# into bin/<FOLDER> (decoder, encoder, DSPs, or a test folder).
function(tv_plugin name)
  cmake_parse_arguments(ARG "" "FOLDER;DEF;OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES} ${ARG_DEF})
  set_target_properties(${name} PROPERTIES PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${TV_BIN_DIR}/${ARG_FOLDER}
    LIBRARY_OUTPUT_DIRECTORY ${TV_BIN_DIR}/${ARG_FOLDER}
    # Plug-ins of different kinds may share a file name (WAVE.dll as decoder and encoder).
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/${ARG_FOLDER})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# The folder of the IDL files widl imports (oaidl.idl and its neighbours; the
# mingw headers ship none, libwine-dev does), and the folder holding the
# standard OLE type library (stdole2.tlb) that a library block imports.
# Wine's own build for the target's processor is preferred; the 64-bit one
# serves the 32-bit build too, since widl reads only type descriptions from
# it, and the type library it writes takes the system kind of --win32.
function(_tv_typelib_folders idl_dir_var stdole_dir_var)
  if(NOT TV_WINE_IDL_DIR)
    execute_process(COMMAND dpkg -L libwine-dev OUTPUT_VARIABLE files ERROR_QUIET)
    string(REGEX MATCH "[^\n]*/windows/oaidl\\.idl" oaidl "${files}")
    if(NOT oaidl)
      message(FATAL_ERROR "Type libraries need the IDL files of libwine-dev (oaidl.idl).")
    endif()
    get_filename_component(dir ${oaidl} DIRECTORY)
    set(TV_WINE_IDL_DIR ${dir} CACHE PATH "Folder of the IDL files widl imports")
  endif()
  if(NOT TV_STDOLE_DIR)
    if(TV_WIN64)
      set(candidates /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
    else()
      set(candidates /usr/lib/i386-linux-gnu/wine/i386-windows /usr/lib/wine/i386-windows
                     /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
    endif()
    foreach(dir ${candidates})
      if(EXISTS ${dir}/stdole2.tlb)
        set(TV_STDOLE_DIR ${dir} CACHE PATH "Folder of stdole2.tlb for widl")
        break()
      endif()
    endforeach()
    if(NOT TV_STDOLE_DIR)
      message(FATAL_ERROR "Type libraries need Wine's stdole2.tlb (package libwine); looked in: ${candidates}")
    endif()
  endif()
  set(${idl_dir_var} ${TV_WINE_IDL_DIR} PARENT_SCOPE)
  set(${stdole_dir_var} ${TV_STDOLE_DIR} PARENT_SCOPE)
endfunction()

# tv_add_typelib(TARGET IDL file.idl [RC file.rc] [TLB_VARIABLE var]):
# compiles the IDL into <build folder>/<idl name>.tlb with the target
# processor's widl (--win64 or --win32) and embeds it in TARGET as resource
# "1 TYPELIB". With RC, that resource script (which names the .tlb itself,
# e.g. configured from TLB_VARIABLE) is added to TARGET instead of a
# generated one, and is rebuilt when the .tlb changes. TLB_VARIABLE receives
# the .tlb's path in the caller's scope.
function(tv_add_typelib target)
  cmake_parse_arguments(ARG "" "IDL;RC;TLB_VARIABLE" "" ${ARGN})
  if(NOT ARG_IDL)
    message(FATAL_ERROR "tv_add_typelib(${target}): IDL is required")
  endif()
  get_filename_component(idl ${ARG_IDL} ABSOLUTE)
  get_filename_component(stem ${idl} NAME_WE)
  set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${stem}.tlb)
  _tv_typelib_folders(idl_dir stdole_dir)
  if(TV_WIN64)
    set(kind --win64)
  else()
    set(kind --win32)
  endif()
  add_custom_command(OUTPUT ${tlb}
    COMMAND ${TV_WIDL} ${kind} -I${idl_dir} -L${stdole_dir} -t -o ${tlb} ${idl}
    DEPENDS ${idl}
    COMMENT "Type library ${stem}.tlb (${kind})")
  if(ARG_RC)
    set(rc ${ARG_RC})
  else()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_typelib.rc)
    file(GENERATE OUTPUT ${rc} CONTENT "1 TYPELIB \"${tlb}\"\n")
  endif()
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${tlb})
  target_sources(${target} PRIVATE ${rc})
  if(ARG_TLB_VARIABLE)
    set(${ARG_TLB_VARIABLE} ${tlb} PARENT_SCOPE)
  endif()
endfunction()

# tv_debian_source(OUT_VAR NAME VERSION ORIG_SHA256 CACHE_DIR MARKER): the
# folder of Debian's source package NAME VERSION, fetched, checked and
# unpacked by tools/debian-source.sh (a folder unpacked once is reused);
# MARKER is a file the unpacked tree must hold. Stops the configuration
# when the package cannot be had.
function(tv_debian_source out name version sha256 cache marker)
  execute_process(
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/debian-source.sh ${name} ${version} ${sha256} ${cache}
    OUTPUT_VARIABLE script_out
    RESULT_VARIABLE script_rc
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The folder is the script's last line.
  string(REGEX REPLACE ".*\n" "" dir "${script_out}")
  if(NOT script_rc EQUAL 0 OR NOT EXISTS "${dir}/${marker}")
    message(FATAL_ERROR "${name}: fetching Debian's ${name} ${version} source failed (tools/debian-source.sh)")
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()
