# The program file on Windows: a GUI program (no console window opens with it), with the
# program's icon and a version resource that Explorer and the installer show.
set_target_properties(quillmoor PROPERTIES WIN32_EXECUTABLE ON)
set(QUILLMOOR_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
configure_file(quillmoor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/quillmoor.rc @ONLY)
target_sources(quillmoor PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/quillmoor.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/quillmoor.rc APPEND PROPERTY OBJECT_DEPENDS
  ${QUILLMOOR_PROGRAM_ICON})
