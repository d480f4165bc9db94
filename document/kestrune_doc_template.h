// The single-document template: the document string 128 and the filter extension the
// file dialogs use.
#pragma once

#include <string>

class CKestruneDocTemplate {
 public:
  // Fields of the document string, in its order.
  enum DocStringIndex {
    windowTitle = 0,
    docName = 1,
    fileNewName = 2,
    filterName = 3,
    filterExt = 4,
    regFileTypeId = 5,
    regFileTypeName = 6
  };

  // ".?tc" matches both kinds of file until a save through the dialog narrows it to
  // the kind it wrote.
  std::string m_strFilterExt = ".?tc";

  // The filter extension comes from m_strFilterExt, every other field from string 128.
  // False when the field is empty.
  bool GetDocString(std::string& text, DocStringIndex index) const;

  // "*" + the filter extension: the pattern of the file dialogs.
  std::string GetFilterPattern() const { return "*" + m_strFilterExt; }
};
