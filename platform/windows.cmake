# The platform layer's Windows files: Qt's windows plugin keeps the clipboard after the program
# (it flushes it as it goes), the session's end arrives as window messages, and the pictures come
# rendered from their SVG sources by the Linux build, since there is no Qt Svg for Windows here.
target_sources(platform PRIVATE
  clipboard_keeper_windows.cpp
  clipboard_managers_windows.cpp
  clipboard_marks_windows.cpp
  clipboard_reader_none.cpp
  console_text_windows.cpp
  display_connection_none.cpp
  core_dumps_windows.cpp
  end_signals_windows.cpp
  picture_raster.cpp
  window_system_sync_none.cpp
)
# ole32: the clipboard flush.
target_link_libraries(platform PRIVATE ole32)
set_property(SOURCE command_line.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUILLMOOR_VERSION="${PROJECT_VERSION}")
