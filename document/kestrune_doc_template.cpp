/*
 * Hands out document-string fields, but takes the filter extension from the member, so a narrowed
 * extension wins over the resource.
 */
#include "document/kestrune_doc_template.h"

#include "resources/ids.h"
#include "resources/string_table.h"

bool CKestruneDocTemplate::GetDocString(std::string& text, DocStringIndex index) const {
  if (index == filterExt) {
    text = m_strFilterExt;
    return true;
  }
  text = GetResourceStringField(IDS_DOCUMENT_STRING, index);
  return !text.empty();
}
