// The main frame's logic: its bars, the caption, the View toggles and the command
// route view -> document -> frame -> application. The window itself is a CFrameWindow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/command.h"
#include "platform/frame_window.h"
#include "platform/status_messages.h"
#include "resources/command_table.h"

class CKestruneApp;
class CKestruneDoc;
class CPrintService;

class CMainFrame : public CCmdTarget, public CStatusMessages {
 public:
  CMainFrame(CKestruneApp& app, CFrameWindow& wnd);

  // The bars, in order: standard toolbar, symbol palette, text-format bar, status bar.
  // -1 when any of them cannot be created.
  int OnCreate();

  // The view is the first stop of every command; fnInitialUpdate tells it that its
  // document was created or opened.
  void SetView(CCmdTarget* pView, std::function<void()> fnInitialUpdate);
  // A feature's target (the timing diagram...), asked after the view in the order they
  // are added; nKind is what the command table's rows call it. Not owned.
  void AddCommandTarget(CMDTARGET nKind, CCmdTarget* pTarget) { m_featureTargets.push_back({nKind, pTarget}); }
  void SetDocument(CKestruneDoc* pDocument) { m_pDocument = pDocument; }
  CKestruneDoc* GetActiveDocument() const { return m_pDocument; }
  // Print Setup, Print and Print Preview go to the platform's printing (not owned).
  void SetPrintService(CPrintService* pPrinting) { m_pPrinting = pPrinting; }

  // Sends a command along the route; false when nobody took it. A command without a row
  // in the command table goes nowhere.
  bool OnCmdMsg(UINT nID);
  // Asks the route for a command's state. A command that nobody knows is disabled.
  void UpdateCmdUI(CCmdUI* pCmdUI);
  // Which target on the route answers for the command's state; CMDTARGET_NONE when none.
  CMDTARGET FindAnsweringTarget(UINT nID) const;

  // After New or Open: the caption and the view follow the document.
  void InitialUpdateFrame();
  void OnUpdateFrameTitle();
  // "Kestrune - " + document title, "*" while it is modified, " [macro]" in macro mode.
  std::string GetTitleText() const;
  // The idle update (the window calls it a few times a second): the caption follows the
  // modified flag and macro mode.
  void OnIdleUpdate();
  // In the status bar's message pane for a few seconds.
  void ShowStatusMessage(const std::string& text) override;

  // The close box, Exit and the system menu: the save-changes prompt, then the end.
  void OnClose();
  // Dropped files open as by Open (only the first one: there is one document).
  void OnDropFiles(const std::vector<std::string>& paths);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  CFrameWindow& GetWindow() { return m_wnd; }

 private:
  struct BarRecord {
    UINT nChildId;
    CControlBar* pBar;
  };
  bool CreateBar(UINT nChildId, CControlBar* pBar);
  // The bar toggles find the first bar created with the command's child id.
  CControlBar* FindControlBar(UINT nChildId) const;
  struct RouteStop {
    CMDTARGET nKind;
    CCmdTarget* pTarget;
  };
  static bool IsPrintCommand(UINT nID);
  std::vector<RouteStop> CommandRoute() const;

  CKestruneApp& m_app;
  CFrameWindow& m_wnd;
  CCmdTarget* m_pView = nullptr;
  std::vector<RouteStop> m_featureTargets;
  std::function<void()> m_fnInitialUpdate;
  CKestruneDoc* m_pDocument = nullptr;
  CPrintService* m_pPrinting = nullptr;
  std::vector<BarRecord> m_bars;  // creation order
  std::string m_strShownCaption;
};
