#pragma once

#include <memory>
#include <vector>

#include "model/logic_contact.h"
#include "model/signal_mark.h"
#include "model/symbol_kind.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/geometry.h"

class CBatchStepBuilder;
class CDialogHost;
class CSymbolFieldSink;
struct CSymbolKindInfo;
using ContactList = std::vector<std::unique_ptr<CLogicContact>>;

// Horizontal distance of each contact column from the anchor.
enum : int {
  COLUMN_NARROW_INPUTS = -27,
  COLUMN_WIDE_INPUTS = -42,
  COLUMN_NARROW_OUTPUTS = 27,
  COLUMN_WIDE_OUTPUTS = 42,
};

// Abstract base of every symbol: kind, picture, anchor, bounds and owned contacts.
class CLogicSymbol : public CObject {
  DECLARE_DYNAMIC(CLogicSymbol)
 public:
  CLogicSymbol() = default;                 // a floating prototype's common part
  CLogicSymbol(const CLogicSymbol& other);  // copy: same places, values 0, no links
  CLogicSymbol& operator=(const CLogicSymbol&) = delete;
  ~CLogicSymbol() override = default;

  void Serialize(CArchive& ar) override;

  // The kind code (model/symbol_kind.h) and the picture it shows.
  int32_t Kind() const { return m_nKind; }
  int32_t BitmapId() const { return m_nBitmapId; }
  // The anchor (MoveTo and Offset move it with everything else) and the rectangle a
  // click hits.
  const POINT& Pos() const { return m_ptPos; }
  const RECT& Bounds() const { return m_rcBounds; }
  // The contacts, inputs then outputs. Each contact is reachable for linking; adding and
  // removing them is the symbol's own work.
  const ContactList& Inputs() const { return m_inputs; }
  const ContactList& Outputs() const { return m_outputs; }
  // A floating symbol is not yet placed: a prototype, or one carried by a tool.
  BOOL IsFloating() const { return m_bFloating; }
  void SetFloating(BOOL bFloating) { m_bFloating = bFloating; }
  BOOL IsSelected() const { return m_bSelected; }
  // A mark the circuit keeps on a symbol for its own operations (the selection it
  // remembers while the editor shows another).
  BOOL IsMarked() const { return m_bMarked; }
  void SetMarked(BOOL bMarked) { m_bMarked = bMarked; }

  virtual std::unique_ptr<CLogicSymbol> Clone() const = 0;
  virtual void PlaceAt(int x, int y) { MoveTo(x, y); }
  virtual void MoveTo(int x, int y) { Offset(x - m_ptPos.x, y - m_ptPos.y); }
  virtual void Draw(CDC* pDC);
  virtual void Evaluate() = 0;
  // Tells the batch compiler what Evaluate does (see batch_step_builder.h). False: the
  // kind cannot be run by the batch engine, and a circuit holding it cannot be analysed.
  virtual bool DescribeStep(CBatchStepBuilder& builder) const {
    (void)builder;
    return false;
  }
  // The row of the kind table for m_nKind (symbols/symbol_kinds.cpp), or null when the
  // code is no kind's: what the picture and the default timing row come from.
  virtual const CSymbolKindInfo* KindInfo() const { return nullptr; }
  // The right-button action; dialogs run through the host. Nonzero: the symbol changed.
  virtual BOOL Activate(CDialogHost& host);
  // The right-button action edits what the symbol stores through a dialog (an edit that
  // can be undone), rather than setting a value for the simulation.
  virtual bool ActivateEdits() const { return false; }
  virtual void AddInputs(int n);
  virtual void AddWideInputs(int n);
  virtual void AddOutputs(int n);
  virtual void AddWideOutputs(int n);
  virtual void Tick() {}
  virtual void RestorePosition() {}
  virtual void GetBodyRect(RECT& rc) const { (void)rc; }
  virtual void Offset(int dx, int dy);
  virtual void MoveBy(int dx, int dy) { Offset(dx, dy); }
  virtual BOOL HitTest(POINT pt) const { return PtInRect(m_rcBounds, pt); }
  // Tells the fields the kind stores beyond the common part, in their stored order.
  virtual void DescribeFields(CSymbolFieldSink& sink) const { (void)sink; }
  // What the symbol draws besides its contacts' values (a display's number, a pulse
  // generator's level, a data bit's digit), so that the canvas knows when to paint it
  // again; 0 for a symbol that draws nothing else that can change.
  virtual int32_t ShownState() const { return 0; }

  void DrawImage(CDC* pDC);
  void DrawContactDots(CDC* pDC);  // inputs, then outputs
  // The kind's picture; a kind that keeps its own (a macro) or no kind leaves it.
  void UpdateBitmapId();
  // Selects or deselects the symbol together with every one of its contacts.
  void SetSelected(BOOL bSelected);
  // Drops the last n inputs or outputs (all of them when there are fewer), as a damaged
  // file may leave a symbol. Nothing may link them.
  void DropInputs(size_t n);
  void DropOutputs(size_t n);
  // Runs read (which reads the stored fields again, an undo's bytes) while the symbol
  // keeps its own contacts, which links join and whose values belong to the simulation:
  // whatever contacts the reading makes are dropped. read must not throw.
  template <class TRead>
  void ReadKeepingContacts(TRead&& read) {
    ContactList inputs = std::move(m_inputs);
    ContactList outputs = std::move(m_outputs);
    m_inputs.clear();
    m_outputs.clear();
    read();
    m_inputs = std::move(inputs);
    m_outputs = std::move(outputs);
  }
  // The occupied rectangle, starting from all zeros as every caller expects.
  RECT GetBody() const {
    RECT rc{};
    GetBodyRect(rc);
    return rc;
  }

  // Vertical offsets of a column of n contacts (1 <= n <= 8), top to bottom.
  static int ColumnOffset(int n, int i);
  static constexpr int kMaxColumnContacts = 8;

  // The names and probes of the symbol's signals (model/circuit_signals.h); a copy
  // carries them, the circuit's file keeps them in its addition.
  const SignalMarkList& GetSignalMarks() const { return m_signalMarks; }
  void SetSignalMarks(SignalMarkList marks) { m_signalMarks = std::move(marks); }

 protected:
  int32_t m_nKind = 0;
  int32_t m_nBitmapId = 0;
  POINT m_ptPos{};
  RECT m_rcBounds{};
  ContactList m_inputs;
  ContactList m_outputs;
  BOOL m_bFloating = TRUE;
  BOOL m_bSelected = FALSE;
  BOOL m_bMarked = FALSE;

  // A prototype's common part: the kind and its picture, anchored at the origin with
  // rcBounds around it.
  void StartPrototype(int32_t nKind, const RECT& rcBounds) {
    m_nKind = nKind;
    UpdateBitmapId();
    m_ptPos = POINT{0, 0};
    m_rcBounds = rcBounds;
  }
  // Appends n contacts of one type in the column nColumnX from the anchor. Columns
  // exist for 1 to 8 contacts; any other count adds nothing.
  void AddContactColumn(ContactList& list, int nType, int nColumnX, int n);

 private:
  SignalMarkList m_signalMarks;
};

// Dot of one contact: (x-4, y-4, x+5, y+5), red when high, blue when low.
void DrawContactDot(CDC* pDC, CLogicContact& contact);
