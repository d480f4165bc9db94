# Writes the C++ source that carries the text sets into the program: the names of the ids
# (so that a text set names its texts the way the headers do) and each language's file,
# word for word. Run by the build whenever a header or a language file changes.
#   cmake -DOUTPUT=<file.cpp> -DID_HEADERS=<h;h...> -DTEXT_SETS=<txt;txt...> -P embed_text_sets.cmake

set(_names "")
foreach(_header IN LISTS ID_HEADERS)
  file(STRINGS ${_header} _lines REGEX "^constexpr (UINT|int) [A-Z][A-Z0-9_]* = [0-9]+;")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^constexpr (UINT|int) ([A-Z][A-Z0-9_]*) = ([0-9]+);.*" "    {\"\\2\", \\3}," _entry "${_line}")
    string(APPEND _names "${_entry}\n")
  endforeach()
endforeach()

set(_sets "")
foreach(_file IN LISTS TEXT_SETS)
  get_filename_component(_code ${_file} NAME_WE)
  file(READ ${_file} _content)
  if(_content MATCHES "\\)kestrune_text\"")
    message(FATAL_ERROR "${_file} holds the text set's closing mark")
  endif()
  string(APPEND _sets "    {\"${_code}\", R\"kestrune_text(${_content})kestrune_text\"},\n")
endforeach()

file(WRITE ${OUTPUT}.new
"// Made by resources/embed_text_sets.cmake from the id headers and resources/lang/*.txt.
#include \"resources/text_set_files.h\"

namespace {

const IDNAME kIdNames[] = {
${_names}};

const TEXTSETFILE kTextSetFiles[] = {
${_sets}};

}  // namespace

std::span<const IDNAME> GetIdNames() { return kIdNames; }

std::span<const TEXTSETFILE> GetTextSetFiles() { return kTextSetFiles; }
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
