# quillmoor_public_headers(TARGET HEADERS...): the headers TARGET shows to itself and its users,
# paths from the source root. Each target reads its headers from a folder of its own in the
# build tree, never from the source root, so an include of another layer's header compiles
# only where the target links that layer.
function(quillmoor_public_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS ARGN)
    get_filename_component(folder ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Every header of the calling folder but those named.
function(quillmoor_folder_headers out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARGN)
    list(REMOVE_ITEM headers ${folder}/${excluded})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
