// What the build carries into the program for the text sets (made by
// resources/embed_text_sets.cmake): the names of the ids as the headers spell them, and
// each language's file word for word.
#pragma once

#include <span>

#include "platform/geometry.h"

struct IDNAME {
  const char* pszName;  // "ID_FILE_NEW"
  UINT nId;
};

struct TEXTSETFILE {
  const char* pszLanguage;  // the file's name: "en" for resources/lang/en.txt
  const char* pszText;
};

std::span<const IDNAME> GetIdNames();
std::span<const TEXTSETFILE> GetTextSetFiles();
