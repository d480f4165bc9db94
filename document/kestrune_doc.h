#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/undo_history.h"
#include "model/data_model.h"
#include "platform/command.h"
#include "platform/document.h"
#include "platform/geometry.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

class CMacroSymbol;
class CKestruneDocTemplate;
class CStatusMessages;

// A file read whole and checked for Open, not yet the document's: the document changes
// only when it takes one.
struct COpenedFile {
  std::string m_strPath;
  BOOL m_bMacroMode = FALSE;  // from the extension
  CCircuitFileContents m_contents;
};

// The single document: the circuit being edited and, in macro mode, the macro made
// from it or read from a macro file. The circuit is shared with that macro symbol.
// It is also a command target (Save and Save As are the document's commands).
class CKestruneDoc : public CDocument, public CCmdTarget {
 public:
  CKestruneDoc();
  ~CKestruneDoc() override;

  // The circuit being edited (New and Open may replace it: hold it no longer than a
  // command, or listen through AddCircuitListener).
  const std::shared_ptr<CDataModel>& Circuit() const { return m_pDataModel; }
  // Macro mode: the drawing is the inside of the document's macro, framed and saved as a
  // macro file.
  bool IsMacroMode() const { return m_bMacroMode != FALSE; }
  // The macro made from the drawing or read from a macro file; null when there is none.
  // After New it still wraps the old, emptied circuit.
  CMacroSymbol* MacroSymbol() const { return m_pMacroSymbol.get(); }
  // The macro's name, description and frame: what the macro dialog proposes next, and
  // what a macro file written without a macro symbol holds.
  const std::string& MacroName() const { return m_strMacroName; }
  const std::string& MacroDescription() const { return m_strMacroDescription; }
  const RECT& MacroFrame() const { return m_rcMacroFrame; }

  // The desktop services (reading files, messages) and the template whose filter the
  // file dialogs use. Neither is owned; without services no file can be opened.
  void AttachServices(CShellServices* pShell, CKestruneDocTemplate* pTemplate) {
    m_pShell = pShell;
    m_pDocTemplate = pTemplate;
  }
  // Where a save tells that it wrote a file of another name than the one chosen (not
  // owned; may stay null).
  void SetStatusMessages(CStatusMessages* pStatus) { m_pStatus = pStatus; }

  // Makes pCircuit the document's circuit. Every circuit listener leaves the previous
  // one (told OnCircuitReplacing) and listens to the new one. The only way to replace
  // it.
  void SetCircuit(std::shared_ptr<CDataModel> pCircuit);
  // Listeners of whatever circuit the document holds, now and after New and Open (not
  // owned; remove them before they go).
  void AddCircuitListener(CCircuitListener* pListener);
  void RemoveCircuitListener(CCircuitListener* pListener);
  // The undo history of the document's circuit (it listens to whatever circuit the
  // document holds). Undo and Redo play one step back or forth; the modified flag
  // follows: cleared exactly when they lead back to the state of the last save.
  CUndoHistory& GetUndoHistory() { return m_undoHistory; }
  const CUndoHistory& GetUndoHistory() const { return m_undoHistory; }
  bool Undo();
  bool Redo();
  // Told after every save that wrote the file: the frame's caption follows a new path
  // name, the timing diagram keeps its rows under it.
  void AddSavedListener(std::function<void()> onSaved) { m_savedListeners.push_back(std::move(onSaved)); }

  void DeleteContents() override;
  // New: an empty circuit in place of the previous one, out of macro mode (the old
  // drawing is gone, so no contactor goes back anywhere); the macro fields stay as the
  // macro dialog's proposal.
  virtual bool OnNewDocument();
  // Open: the file read whole and checked, then taken (ReadFileToOpen, TakeOpenedFile).
  // False, after the could-not-open report and with the document exactly as it was, when
  // the file cannot be read or is damaged.
  virtual bool OnOpenDocument(const std::string& path);
  // The first half of Open: reads and checks the whole file, as a macro file when its
  // extension says so, touching nothing of the document. Nullopt after the could-not-open
  // report naming the cause. A refused header is no failure: it is told when taken.
  std::optional<COpenedFile> ReadFileToOpen(const std::string& path);
  // The second half: the file read replaces the drawing (after the message of a refused
  // header, which leaves the drawing empty); macro mode follows the file, the undo
  // history starts again and the document is unmodified. The caller sets the path name.
  void TakeOpenedFile(COpenedFile& file);
  // The last open read a file whose header was refused (not one of ours, or newer): the
  // document is empty under that file's name.
  bool HeaderWasRefused() const { return m_bHeaderRefused; }

  // The circuit's macro symbol wraps the document's circuit itself.
  bool MacroSymbolWrapsCircuit() const;

  // The test vectors file the circuit remembers, a whole path; empty: none. Its file keeps
  // it relative to the circuit's folder when it lies in it or below, so a folder sent
  // whole keeps it. Remembering another one is a change to the circuit to be saved.
  const std::string& VectorsFile() const { return m_strVectorsFile; }
  void RememberVectorsFile(const std::string& path);

  // ---- Saving ----
  // Save and Save As are the document's commands.
  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;
  // Save: to the path name when that file exists, else through the save dialog.
  bool DoFileSave();
  // Save As when path is empty (the save dialog), else a save to path. bReplace false is
  // a save of a copy: the document keeps its path name. False when cancelled or failed.
  virtual bool DoSave(const std::string& path, bool bReplace = true);
  // Writes the file whose name GetSavedFileName builds from path. A failed write leaves
  // any previous file of that name untouched and the document modified, after the
  // could-not-save report.
  virtual bool OnSaveDocument(const std::string& path);
  // A save writes a macro file: in macro mode, while the document's macro wraps the
  // drawing (or there is no macro: the drawing is then stored as a macro without pins).
  // After New the macro keeps the old, emptied circuit: the new drawing is a circuit.
  bool WritesMacroFile() const;
  // The file a save to path writes: path's folder, then for a macro file the name of the
  // document's macro (made safe as a file name) and ".mtc", else path's base name and
  // ".ktc". The given extension is always discarded.
  std::string GetSavedFileName(const std::string& path) const;
  // The bytes of the whole file: header, then the macro record or the circuit body.
  // strPath is where they go: the vectors file is kept relative to its folder.
  std::vector<uint8_t> WriteDocument(const std::string& strPath = std::string());

  // ---- Macros ----
  // The free contactor inputs and outputs that would become the pins of a macro.
  void CountMacroPins(int& nInputs, int& nOutputs) const;
  // A macro has at most this many inputs and as many outputs.
  static constexpr int kMaxMacroPins = 8;
  // Makes the drawing into a macro: frame, pins from the free contactors, the contactors
  // moved to the frame's edges (their places remembered). False, with nothing changed,
  // when the drawing has more than kMaxMacroPins free contactor inputs or outputs, or
  // when its macros already nest as deep as a macro may (after kMacroNestedTooDeep).
  bool CreateMacroFromDrawing(const std::string& name, const std::string& description);
  // True when a macro made from the drawing would nest macros deeper than a macro may.
  bool DrawingNestsTooDeepForMacro() const;
  // Leaves macro mode: exactly the contactors that entering it moved go back to where
  // they stood. The macro symbol and the macro fields stay.
  void LeaveMacroMode();
  // The document takes pMacro as its macro, in macro mode, as opening a macro file does:
  // its circuit (when it has one) becomes the drawing, its name, description and frame
  // the macro fields. Nothing before it is undone.
  void TakeMacro(std::unique_ptr<CMacroSymbol> pMacro);
  // Reads a macro file for placing; the document is not changed. Null when the file
  // cannot be read, is empty, holds no macro, or its header is refused (after its
  // message). *pbDamaged tells a damaged file apart (reported as could-not-open).
  std::unique_ptr<CMacroSymbol> LoadMacroFile(const std::string& path, bool* pbDamaged = nullptr);

 protected:
  // The platform's new-document step: contents deleted, no path, not modified.
  bool BaseNewDocument();
  void EnsureCircuit();
  void TakeMacroSymbol(CCircuitFileContents& contents);
  void TakeCircuitBody(CCircuitFileContents& contents);
  void CopyMacroFields();
  void MessageBox(const std::string& text);
  // The could-not-open report for path, naming why (the file is missing or unreadable, or
  // the damage found).
  void ReportOpenFailure(const std::string& path, const std::string& cause);
  void ReportUnreadableFile(const std::string& path);
  // The name the save dialog proposes: the path name, or the title with the mode's extension.
  std::string ProposedSaveName(bool bReplace) const;
  // The document's own watch over its circuit: before a symbol goes, the document's macro
  // forgets its pins on that symbol and a contactor that entering macro mode moved is no
  // longer returned; when the whole circuit goes, all of them.
  class CCircuitWatch : public CCircuitListener {
   public:
    explicit CCircuitWatch(CKestruneDoc& doc) : m_doc(doc) {}
    void OnSymbolRemoving(CLogicSymbol& symbol, size_t nIndex) override;
    void OnCircuitReplacing(CDataModel& circuit) override;

   private:
    CKestruneDoc& m_doc;
  };
  CCircuitWatch m_circuitWatch{*this};
  CUndoHistory m_undoHistory;
  std::vector<CCircuitListener*> m_circuitListeners;
  std::vector<std::function<void()>> m_savedListeners;

  // A contactor that entering macro mode moved, and where it stood before.
  struct CMovedContactor {
    const CLogicSymbol* pContactor;
    POINT ptBefore;
  };
  std::vector<CMovedContactor> m_movedContactors;
  // The file last opened when its header was refused (not recognised, or newer): Save
  // never writes over it without the save dialog, whose replace prompt warns first.
  std::string m_strRefusedPath;
  std::string m_strVectorsFile;
  bool m_bHeaderRefused = false;

 private:
  std::shared_ptr<CDataModel> m_pDataModel;
  std::string m_strMacroName;
  std::string m_strMacroDescription;
  BOOL m_bMacroMode = FALSE;
  RECT m_rcMacroFrame{};
  std::unique_ptr<CMacroSymbol> m_pMacroSymbol;
  CShellServices* m_pShell = nullptr;
  CKestruneDocTemplate* m_pDocTemplate = nullptr;
  CStatusMessages* m_pStatus = nullptr;
};

// The platform's report that a document could not be opened.
inline constexpr CResourceText kFailedToOpenDocument{IDS_DOC_FAILED_TO_OPEN};
// The report that a document could not be saved; the file's name follows on a new line.
inline constexpr CResourceText kFailedToSaveDocument{IDS_DOC_FAILED_TO_SAVE};
// Why a drawing whose macros already go as deep as a macro may hold is not made a macro.
inline constexpr CResourceText kMacroNestedTooDeep{IDS_DOC_MACRO_NESTED_TOO_DEEP};
// After a save that wrote another name than the one chosen, the status bar says
// IDS_DOC_SAVED_AS with the written file's name.

// A macro name made safe as the base of a file name in the chosen folder: path
// separators, characters that no file name may hold and control characters become "_",
// blanks and dots at either end go. Empty when nothing usable is left.
std::string SafeFileBaseName(const std::string& name);
