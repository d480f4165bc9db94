#pragma once

#include <memory>
#include <string>

#include "model/data_model.h"
#include "platform/document.h"
#include "platform/geometry.h"

class CMacroSymbol;

// The single document: the circuit being edited and, in macro mode, the macro made
// from it or read from a macro file. The circuit is shared with that macro symbol.
class CKestruneDoc : public CDocument {
 public:
  CKestruneDoc();
  ~CKestruneDoc() override;

  std::shared_ptr<CDataModel> m_pDataModel;
  std::string m_strMacroName;
  std::string m_strMacroDescription;
  BOOL m_bMacroMode = FALSE;
  RECT m_rcMacroFrame{};
  std::unique_ptr<CMacroSymbol> m_pMacroSymbol;

  void DeleteContents() override;
};
