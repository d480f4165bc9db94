# Installs a build into a scratch prefix and checks the desktop layout there:
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE _rc
                OUTPUT_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_rc})")
endif()

foreach(_file bin/kestrune bin/kestrune-cli share/applications/kestrune.desktop
              share/icons/hicolor/32x32/apps/kestrune.png share/mime/packages/kestrune.xml
              share/doc/kestrune/Kestrune.pdf share/doc/kestrune/Kestrune-en.pdf)
  if(NOT EXISTS "${PREFIX}/${_file}")
    message(FATAL_ERROR "missing after install: ${_file}")
  endif()
endforeach()

# The menu entry starts the installed program on a file and offers it both file kinds,
# under the icon's installed name.
file(READ "${PREFIX}/share/applications/kestrune.desktop" _entry)
foreach(_line "Exec=kestrune %f" "Icon=kestrune"
              "MimeType=application/x-kestrune-circuit;application/x-kestrune-macro;")
  string(FIND "${_entry}" "\n${_line}\n" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "kestrune.desktop lacks the line: ${_line}")
  endif()
endforeach()
find_program(_validate desktop-file-validate)
if(_validate)
  execute_process(COMMAND ${_validate} "${PREFIX}/share/applications/kestrune.desktop" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses kestrune.desktop")
  endif()
endif()

# Where the install refreshed the MIME database, it holds both types.
if(EXISTS "${PREFIX}/share/mime/globs2")
  file(READ "${PREFIX}/share/mime/globs2" _globs)
  foreach(_glob "application/x-kestrune-circuit:*.ktc" "application/x-kestrune-macro:*.mtc")
    string(FIND "${_globs}" "${_glob}" _at)
    if(_at EQUAL -1)
      message(FATAL_ERROR "the MIME database lacks ${_glob}")
    endif()
  endforeach()
endif()

foreach(_manual Kestrune.pdf Kestrune-en.pdf)
  file(READ "${PREFIX}/share/doc/kestrune/${_manual}" _head LIMIT 5 HEX)
  if(NOT _head STREQUAL "255044462d")  # "%PDF-"
    message(FATAL_ERROR "the installed manual ${_manual} is not a PDF")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
