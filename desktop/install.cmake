# Installing Kestrune on a Linux desktop: the programs, the menu entry, the icon, the
# user manual and the description of the .ktc and .mtc files, each in its freedesktop
# place, so that the desktop lists Kestrune and opens those files with it.
include(GNUInstallDirs)

if(TARGET kestrune)
  install(TARGETS kestrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET kestrune-cli)
  install(TARGETS kestrune-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kestrune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/pictures/icon_128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME kestrune.png)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kestrune-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kestrune.xml)
if(KESTRUNE_MANUAL_PDFS)
  # The About box looks for them here (share/doc/kestrune beside the program's bin folder).
  install(FILES ${KESTRUNE_MANUAL_PDFS} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrune)
endif()

# The desktop reads compiled caches: bring them up to date under the prefix, except when
# a package is being staged (DESTDIR), whose own scripts do that on the target system.
install(CODE "set(_kestrune_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(_share "${_kestrune_datadir}")
    if(NOT IS_ABSOLUTE "${_share}")
      set(_share "${CMAKE_INSTALL_PREFIX}/${_share}")
    endif()
    find_program(_kestrune_update_mime update-mime-database)
    if(_kestrune_update_mime)
      execute_process(COMMAND ${_kestrune_update_mime} "${_share}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_kestrune_update_desktop update-desktop-database)
    if(_kestrune_update_desktop)
      execute_process(COMMAND ${_kestrune_update_desktop} -q "${_share}/applications" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_kestrune_update_icons gtk-update-icon-cache)
    if(_kestrune_update_icons AND EXISTS "${_share}/icons/hicolor/index.theme")
      execute_process(COMMAND ${_kestrune_update_icons} -q -t "${_share}/icons/hicolor" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])

# The installed layout, checked by installing into a scratch prefix.
if(TARGET kestrune AND KESTRUNE_MANUAL_PDFS)
  add_test(NAME desktop_install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                   -P ${CMAKE_SOURCE_DIR}/desktop/check_install.cmake)
  set_tests_properties(desktop_install_layout PROPERTIES LABELS slow TIMEOUT 300)
endif()
