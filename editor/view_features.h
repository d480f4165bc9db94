// The view's feature command targets, each beside its feature: zoom and scrolling, the
// clipboard, undo, text format, macros, the simulator and the probes. The frame asks them
// for commands right after the view, in the order Targets() gives.
#pragma once

#include <utility>
#include <vector>

#include "editor/clipboard_commands.h"
#include "editor/macro_commands.h"
#include "editor/probe_commands.h"
#include "editor/simulator_commands.h"
#include "editor/text_format_commands.h"
#include "editor/undo_commands.h"
#include "editor/zoom_commands.h"
#include "resources/command_table.h"

class CDialogHost;
class CKestruneDoc;
class CKestruneView;
class CShellServices;
class CViewport;
class CWnd;

class CViewFeatures {
 public:
  CViewFeatures(CKestruneView& view, CViewport& viewport, CWnd* pWnd, CKestruneDoc* pDoc, CDialogHost* pDialogs);

  CZoomCommands& Zoom() { return m_zoom; }
  const CZoomCommands& Zoom() const { return m_zoom; }
  CClipboardCommands& Clipboard() { return m_clipboard; }
  CUndoCommands& Undo() { return m_undo; }
  CTextFormatCommands& TextFormat() { return m_textFormat; }
  CMacroCommands& Macros() { return m_macros; }
  CSimulatorCommands& Simulator() { return m_simulator; }
  CProbeCommands& Probes() { return m_probes; }

  // The desktop services the clipboard's messages and the macro tool's file dialog use
  // (not owned).
  void SetShellServices(CShellServices* pShell);
  // Each target with what the command table calls it, in the order the frame asks them.
  std::vector<std::pair<CMDTARGET, CCmdTarget*>> Targets();
  // The document was created or opened.
  void OnDocumentChanged();

 private:
  CZoomCommands m_zoom;
  CClipboardCommands m_clipboard;
  CUndoCommands m_undo;
  CTextFormatCommands m_textFormat;
  CMacroCommands m_macros;
  CSimulatorCommands m_simulator;
  CProbeCommands m_probes;
};

// The view, then its features, asked as the frame asks them, for a program without a frame
// (the benchmarks, the tests): true when one of them took the command or knew its state.
bool SendViewCommand(CKestruneView& view, UINT nID);
bool UpdateViewCommandUI(CKestruneView& view, CCmdUI* pCmdUI);
