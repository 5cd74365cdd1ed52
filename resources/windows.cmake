# The artwork of a Windows build: the PNG images and icons the Linux build rendered from the SVG
# sources (its target windows-artwork), embedded under :/raster, read by platform's pictures.
set(QUILLMOOR_ARTWORK_DIR "" CACHE PATH "The artwork rendered by a Linux build's windows-artwork")
if(NOT EXISTS "${QUILLMOOR_ARTWORK_DIR}/stamp")
  message(FATAL_ERROR "QUILLMOOR_ARTWORK_DIR must name the folder a Linux build's target "
                      "windows-artwork made (tools/windows-build does both)")
endif()
file(GLOB raster_images CONFIGURE_DEPENDS "${QUILLMOOR_ARTWORK_DIR}/*.png")
add_library(resources STATIC)
qt_add_resources(resources "artwork" PREFIX "/raster" BASE "${QUILLMOOR_ARTWORK_DIR}"
                 FILES ${raster_images})
target_link_libraries(resources PUBLIC Qt6::Gui)
# The program file's own icon, which Explorer, the Start menu and the taskbar show.
set(QUILLMOOR_PROGRAM_ICON "${QUILLMOOR_ARTWORK_DIR}/icon-program.ico" PARENT_SCOPE)
