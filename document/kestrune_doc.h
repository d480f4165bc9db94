#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/data_model.h"
#include "platform/command.h"
#include "platform/document.h"
#include "platform/geometry.h"

class CMacroSymbol;
class CKestruneDocTemplate;
struct CCircuitFileContents;

// The single document: the circuit being edited and, in macro mode, the macro made
// from it or read from a macro file. The circuit is shared with that macro symbol.
// It is also a command target (Save and Save As are the document's commands).
class CKestruneDoc : public CDocument, public CCmdTarget {
 public:
  CKestruneDoc();
  ~CKestruneDoc() override;

  std::shared_ptr<CDataModel> m_pDataModel;
  std::string m_strMacroName;
  std::string m_strMacroDescription;
  BOOL m_bMacroMode = FALSE;
  RECT m_rcMacroFrame{};
  std::unique_ptr<CMacroSymbol> m_pMacroSymbol;

  // The desktop services (reading files, messages) and the template whose filter the
  // file dialogs use. Neither is owned; without services no file can be opened.
  CShellServices* m_pShell = nullptr;
  CKestruneDocTemplate* m_pDocTemplate = nullptr;
  void AttachServices(CShellServices* pShell, CKestruneDocTemplate* pTemplate) {
    m_pShell = pShell;
    m_pDocTemplate = pTemplate;
  }

  void DeleteContents() override;
  // New: an empty circuit in place of the previous one; macro mode and the macro
  // fields stay.
  virtual bool OnNewDocument();
  // Open: macro mode from the extension, then the file read as a circuit or a macro.
  // False (after the standard report) when the file cannot be read.
  virtual bool OnOpenDocument(const std::string& path);

  // The circuit's macro symbol wraps the document's circuit itself.
  bool MacroSymbolWrapsCircuit() const;

 protected:
  // The platform's new-document step: contents deleted, no path, not modified.
  bool BaseNewDocument();
  // The platform's open step: empty the document, then parse the file's bytes.
  bool LoadDocument(const std::vector<uint8_t>& bytes);
  void SetMacroModeFromExtension(const std::string& path);
  void EnsureCircuit();
  // Parses the bytes of a file (header, then a circuit body or a macro record).
  // Throws CArchiveException when the body is damaged.
  void ReadDocument(const std::vector<uint8_t>& bytes);
  // A damaged file leaves the document cleared, after the standard report.
  bool ReadDocumentOrClear(const std::vector<uint8_t>& bytes);
  void TakeMacroSymbol(CCircuitFileContents& contents);
  void TakeCircuitBody(CCircuitFileContents& contents);
  void CopyMacroFields();
  void MessageBox(const std::string& text);
  void ReportOpenFailure();
};

// The platform's report that a document could not be opened.
extern const char* const kFailedToOpenDocument;
