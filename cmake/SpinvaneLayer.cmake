# How every library of the project is made, so that the layers hold by construction.

# Gives target the folder of the calling CMakeLists.txt as its one include root, with the scope
# given (PUBLIC, or INTERFACE for headers only): its users find its headers as "folder/header.h"
# and nothing else of the source tree. The root is a folder of the build tree holding a single
# link, named after the source folder, to it; a quoted include is also looked up beside the
# including file, which finds only that file's own folder. So a file cannot even find a header
# of a layer that its library does not link.
function(spinvane_export_folder target scope)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

# spinvane_add_layer(NAME [STATIC] [SOURCES file...] [DEPENDS library...] [PRIVATE library...])
#
# The library spinvane_NAME, alias spinvane::NAME, of the folder whose CMakeLists.txt calls it,
# exporting that folder alone (spinvane_export_folder). It is static, or shared under
# BUILD_SHARED_LIBS=ON and then installed beside the program; STATIC keeps it static always, for
# code that a plug-in takes in whole. Without SOURCES it holds headers only. DEPENDS are the
# libraries that its headers use, PRIVATE those that only its sources use.
function(spinvane_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "STATIC" "" "SOURCES;DEPENDS;PRIVATE")
  set(target spinvane_${name})
  if(NOT layer_SOURCES)
    add_library(${target} INTERFACE)
    spinvane_export_folder(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${layer_DEPENDS})
  else()
    if(layer_STATIC)
      add_library(${target} STATIC ${layer_SOURCES})
      # Each shared object that takes it in keeps a copy of its own: none is seen from outside.
      set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    else()
      add_library(${target} ${layer_SOURCES})
    endif()
    spinvane_export_folder(${target} PUBLIC)
    target_link_libraries(${target} PUBLIC ${layer_DEPENDS}
      PRIVATE ${layer_PRIVATE} spinvane_warnings)
  endif()
  add_library(spinvane::${name} ALIAS ${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    # The layers find each other in their installed folder.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION ${SPINVANE_LIBRARY_DIR})
  endif()
endfunction()
