# Sets QUILLMOOR_RUNTIME_DEPENDS to the Debian packages of the Qt plugins the program loads at
# run time, which no linker sees: the SVG image and icon plugins (every window's icon and
# pictures) and the Wayland platform (without it a Wayland desktop silently runs the program
# through XWayland). Their packages differ between releases (the SVG plugins moved from
# libqt6svg6 to qt6-svg-plugins in Debian 13), so each is the package that holds the plugin's
# file on the building machine, as dpkg knows it.
set(runtime_plugins
  imageformats/libqsvg.so
  iconengines/libqsvgicon.so
  platforms/libqwayland-generic.so)

set(QUILLMOOR_RUNTIME_DEPENDS "")
find_program(DPKG_QUERY dpkg-query)
if(NOT DPKG_QUERY)
  # Not a Debian system: no Debian package is built here.
  return()
endif()

get_target_property(qtpaths Qt6::qtpaths LOCATION)
execute_process(COMMAND ${qtpaths} --query QT_INSTALL_PLUGINS
  OUTPUT_VARIABLE plugin_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# owner_of FILE VAR: sets VAR to the package that holds FILE.
function(owner_of file var)
  execute_process(COMMAND ${DPKG_QUERY} --search ${file}
    OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "No installed package holds ${file}, which the program loads at run "
      "time: run tools/ensure-packages.")
  endif()
  # "libqt6svg6:amd64: /usr/lib/..." names the package with its architecture.
  string(REGEX REPLACE "^([^:]+).*" "\\1" owner "${owner}")
  set(${var} ${owner} PARENT_SCOPE)
endfunction()

set(packages "")
foreach(plugin IN LISTS runtime_plugins)
  owner_of(${plugin_dir}/${plugin} owner)
  list(APPEND packages ${owner})
endforeach()
list(REMOVE_DUPLICATES packages)
# Where a plugin comes with a library the program links (on Debian 12 the SVG plugins come with
# libqt6svg6), dpkg-shlibdeps names that package already, with its version.
foreach(library Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg)
  get_target_property(file ${library} LOCATION)
  owner_of(${file} owner)
  list(REMOVE_ITEM packages ${owner})
endforeach()
list(JOIN packages ", " QUILLMOOR_RUNTIME_DEPENDS)
