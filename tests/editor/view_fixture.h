// A view on a fake window with a scripted dialog host, over a document with an empty
// circuit, as the application sets it up. Grid points where symbols sit: x = 91, 213,
// 335, 457, ... and y = 76, 178, 280, ...
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_state.h"
#include "model/data_model.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/scripted_dialog_host.h"

struct CViewScene {
  CKestruneDoc m_doc;
  CFakeWnd m_wnd;
  CScriptedDialogHost m_dialogs;
  CKestruneView m_view{&m_doc, &m_wnd, &m_dialogs};

  CViewScene() {
    m_doc.SetCircuit(std::make_shared<CDataModel>());
    m_wnd.SetEvents(&m_view);
    m_view.SetStatusMessages(&m_wnd);
    m_view.OnCreate();
  }

  CDataModel& Model() { return *m_doc.Circuit(); }

  // A placed symbol of the kind with its anchor at pt, appended to the circuit.
  CLogicSymbol* Add(int nKind, POINT pt) {
    std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(nKind);
    std::unique_ptr<CLogicSymbol> pCopy = CopySymbol(*pPrototype);
    pCopy->MoveTo(pt.x, pt.y);
    CLogicSymbol* p = pCopy.get();
    Model().AddSymbol(std::move(pCopy));
    return p;
  }

  CLogicLink* Connect(CLogicContact* pFrom, CLogicContact* pTo) { return Model().AddLink(pFrom, pTo); }

  void Command(UINT nId) { EXPECT_TRUE(SendViewCommand(m_view, nId)) << "command " << nId; }

  int Checked(UINT nId) {
    CCmdUI ui(nId);
    UpdateViewCommandUI(m_view, &ui);
    return ui.m_nCheck;
  }

  RECT Body(const CLogicSymbol* p) {
    RECT rc{};
    p->GetBodyRect(rc);
    return rc;
  }

  bool Contains(const CLogicSymbol* p) {
    for (const auto& s : Model().GetSymbols())
      if (s.get() == p) return true;
    return false;
  }

  // Selects the symbols with a band drawn from a to b.
  void Band(POINT a, POINT b) {
    m_wnd.LButtonDown(a);
    m_wnd.MouseMove(b, MK_LBUTTON);
    m_wnd.LButtonUp(b);
  }

  // Anchors of every symbol, in list order.
  std::vector<POINT> Anchors() {
    std::vector<POINT> v;
    for (const auto& s : Model().GetSymbols()) v.push_back(s->Pos());
    return v;
  }
};

class ViewTest : public ::testing::Test, public CViewScene {};

inline POINT Pt(int x, int y) { return POINT{x, y}; }
