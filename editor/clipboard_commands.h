// The Edit menu's Select All, Copy, Cut and Paste, as a command target of their own. A
// circuit travels through the system clipboard as the bytes of a circuit document, so that
// another window (or this one, after the drawing has changed) reads it back through the
// very reader that opens files; a picture of it travels beside it for other programs.
#pragma once

#include <memory>
#include <string>

#include "platform/command.h"
#include "platform/geometry.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

class CClipboardService;
class CDataModel;
class CKestruneView;
class CShellServices;
class CWnd;

// Shown when the clipboard's circuit bytes cannot be read.
inline constexpr CResourceText kClipboardDamagedMessage{IDS_CLIPBOARD_DAMAGED};

class CClipboardCommands : public CCmdTarget {
 public:
  CClipboardCommands(CKestruneView& view, CWnd* pWnd);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // The clipboard (not owned) carries circuits between windows; without one Copy, Cut and
  // Paste are off.
  void SetClipboard(CClipboardService* pClipboard) { m_pClipboard = pClipboard; }
  // Where the reader's messages show (not owned); without it they only beep.
  void SetShellServices(CShellServices* pShell) { m_pShell = pShell; }

  void OnEditSelectAll();  // selects every symbol as a band around the whole drawing would
  void OnEditCopy();       // the selection, with the links between its symbols
  void OnEditCut();        // copy, then delete the selection
  void OnEditPaste();      // the clipboard's circuit becomes a carried group copy
  bool HasSelectionToCopy() const;
  bool CanPaste() const;

 private:
  // The circuit on the clipboard, read as a file is; null after the reader's message.
  std::unique_ptr<CDataModel> ReadClipboardCircuit();
  void ShowMessage(const std::string& text);

  CKestruneView& m_view;
  CWnd* m_pWnd;
  CClipboardService* m_pClipboard = nullptr;
  CShellServices* m_pShell = nullptr;
};
