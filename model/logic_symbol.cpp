/*
 * Builds, copies, moves, stores and draws the common part of a symbol: its anchor, bounds and
 * owned contacts. Contact positions are absolute, fixed from the anchor when a column is added, so
 * from then on anchor, bounds and contacts have to shift together, as Offset does. Copying and
 * loading keep the order of both contact lists, because a signal mark names an output by its
 * index. The two branches of Serialize follow one field order, inputs before outputs, and must be
 * changed together.
 */
#include "model/logic_symbol.h"

#include <algorithm>

#include "model/bitmap_tools.h"
#include "model/symbol_kind_registry.h"

IMPLEMENT_DYNAMIC(CLogicSymbol, CObject)

namespace {

// Vertical offsets of a column, by the column's size (row n-1), top to bottom.
constexpr int kColumnOffsets[8][8] = {
    {0},
    {-7, 7},
    {-15, 0, 15},
    {-15, -5, 5, 15},
    {-20, -10, 0, 10, 20},
    {-25, -15, -5, 5, 15, 25},
    {-30, -20, -10, 0, 10, 20, 30},
    {-35, -25, -15, -5, 5, 15, 25, 35},
};

// A copy's contact: same type and place, nothing else carried over.
std::unique_ptr<CLogicContact> CopyContact(const CLogicContact& source) {
  auto pContact = std::make_unique<CLogicContact>();
  pContact->m_nType = source.m_nType;
  pContact->m_ptPos = source.m_ptPos;
  return pContact;
}

void StoreContacts(CArchive& ar, const ContactList& list) {
  // The count goes first, at a fixed 32 bits, so that LoadContacts knows how many objects follow.
  ar << static_cast<int32_t>(list.size());
  for (const auto& pContact : list) ar.WriteObject(pContact.get());
}

// Each contact must be a new object: a contact belongs to exactly one symbol.
void LoadContacts(CArchive& ar, ContactList& list) {
  int32_t n = 0;
  ar >> n;
  // Appends without clearing, so contacts already in the list stay in front of the loaded ones. A
  // count of zero or less reads nothing.
  for (int32_t i = 0; i < n; ++i) list.push_back(ar.ReadOwnedObject<CLogicContact>(RUNTIME_CLASS(CLogicContact)));
}

}  // namespace

// A copy of a floating symbol is not floating itself, and neither selection nor mark comes along.
CLogicSymbol::CLogicSymbol(const CLogicSymbol& other)
    : CObject(),
      m_nKind(other.m_nKind),
      m_nBitmapId(other.m_nBitmapId),
      m_ptPos(other.m_ptPos),
      m_rcBounds(other.m_rcBounds),
      m_bFloating(FALSE),
      m_bSelected(FALSE),
      m_bMarked(FALSE),
      m_signalMarks(other.m_signalMarks) {
  m_inputs.reserve(other.m_inputs.size());
  // The lists own their contacts, so each one is made anew; sharing a pointer is not possible
  // here.
  for (const auto& pContact : other.m_inputs) m_inputs.push_back(CopyContact(*pContact));
  m_outputs.reserve(other.m_outputs.size());
  for (const auto& pContact : other.m_outputs) m_outputs.push_back(CopyContact(*pContact));
}

int CLogicSymbol::ColumnOffset(int n, int i) {
  if (n < 1 || n > kMaxColumnContacts || i < 0 || i >= n) return 0;
  // Row n-1 has n real offsets and then zero padding, which the check above keeps out of reach.
  // For n = 4 and i = 1 the result is -5.
  return kColumnOffsets[n - 1][i];
}

void CLogicSymbol::AddContactColumn(ContactList& list, int nType, int nColumnX, int n) {
  if (n < 1 || n > kMaxColumnContacts) return;
  for (int i = 0; i < n; ++i) {
    auto pContact = std::make_unique<CLogicContact>();
    pContact->m_nType = nType;
    // With the anchor at (100, 50), two narrow inputs land at (73, 43) and (73, 57).
    pContact->m_ptPos = POINT{m_ptPos.x + nColumnX, m_ptPos.y + ColumnOffset(n, i)};
    list.push_back(std::move(pContact));
  }
}

void CLogicSymbol::AddInputs(int n) { AddContactColumn(m_inputs, CONTACT_INPUT, COLUMN_NARROW_INPUTS, n); }
void CLogicSymbol::AddWideInputs(int n) { AddContactColumn(m_inputs, CONTACT_INPUT, COLUMN_WIDE_INPUTS, n); }
void CLogicSymbol::AddOutputs(int n) { AddContactColumn(m_outputs, CONTACT_OUTPUT, COLUMN_NARROW_OUTPUTS, n); }
void CLogicSymbol::AddWideOutputs(int n) { AddContactColumn(m_outputs, CONTACT_OUTPUT, COLUMN_WIDE_OUTPUTS, n); }

// The dots are not moved: the next Draw recomputes them from the positions.
void CLogicSymbol::Offset(int dx, int dy) {
  m_ptPos.x += dx;
  m_ptPos.y += dy;
  OffsetRect(&m_rcBounds, dx, dy);
  for (auto& pContact : m_inputs) {
    pContact->m_ptPos.x += dx;
    pContact->m_ptPos.y += dy;
  }
  for (auto& pContact : m_outputs) {
    pContact->m_ptPos.x += dx;
    pContact->m_ptPos.y += dy;
  }
}

BOOL CLogicSymbol::Activate(CDialogHost& host) {
  (void)host;
  return TRUE;
}

void CLogicSymbol::SetSelected(BOOL bSelected) {
  m_bSelected = bSelected;
  for (auto& pContact : m_inputs) pContact->m_bSelected = bSelected;
  for (auto& pContact : m_outputs) pContact->m_bSelected = bSelected;
}

// The size is unsigned, so n is capped first: dropping 5 of 2 inputs leaves 0 instead of wrapping
// round. Shrinking the list destroys the dropped contacts.
void CLogicSymbol::DropInputs(size_t n) { m_inputs.resize(m_inputs.size() - std::min(n, m_inputs.size())); }

void CLogicSymbol::DropOutputs(size_t n) { m_outputs.resize(m_outputs.size() - std::min(n, m_outputs.size())); }

void CLogicSymbol::UpdateBitmapId() {
  const CSymbolKindInfo* pKind = KindInfo();
  if (pKind != nullptr && !pKind->bOwnPicture) m_nBitmapId = static_cast<int32_t>(pKind->nBitmapId);
}

void CLogicSymbol::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nKind;
    ar.WritePoint(m_ptPos);
    ar.WriteRect(m_rcBounds);
    StoreContacts(ar, m_inputs);
    StoreContacts(ar, m_outputs);
  } else {
    ar >> m_nKind;
    // The picture number is not stored but derived from the kind, so this has to follow the
    // reading of m_nKind.
    UpdateBitmapId();
    ar.ReadPoint(m_ptPos);
    ar.ReadRect(m_rcBounds);
    // A new symbol starts out floating and the flag is not in the archive, so loading has to mark
    // it as placed.
    m_bFloating = FALSE;
    LoadContacts(ar, m_inputs);
    LoadContacts(ar, m_outputs);
  }
}

void CLogicSymbol::Draw(CDC* pDC) {
  DrawImage(pDC);
  DrawContactDots(pDC);
}

// The settings stay on the context afterwards; callers with another mapping see it reset.
void CLogicSymbol::DrawImage(CDC* pDC) {
  pDC->SetBkMode(OPAQUE);
  pDC->SetROP2(R2_COPYPEN);
  pDC->SetMapMode(MM_TEXT);
  CBitmapTools picture;
  // Only the low 16 bits select the bitmap. When it cannot be loaded the picture is left out, yet
  // Draw still goes on to the contact dots.
  if (!picture.LoadBitmap(pDC, m_nBitmapId & 0xFFFF)) return;
  if (m_bFloating || m_bSelected)
    picture.DrawSilhouette(pDC, m_rcBounds);
  else
    picture.DrawTransparent(pDC, m_rcBounds);
}

void CLogicSymbol::DrawContactDots(CDC* pDC) {
  for (auto& pContact : m_inputs) DrawContactDot(pDC, *pContact);
  for (auto& pContact : m_outputs) DrawContactDot(pDC, *pContact);
}

void DrawContactDot(CDC* pDC, CLogicContact& contact) {
  const POINT& pt = contact.m_ptPos;
  // The right and bottom edges are exclusive, hence +5 against -4: a contact at (10, 20) gets (6,
  // 16, 15, 25), nine pixels each way with the contact in the middle.
  contact.m_rcDot = RECT{pt.x - 4, pt.y - 4, pt.x + 5, pt.y + 5};
  const CBrush brush{false, contact.m_nValue != 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)};
  const CBrush previous = pDC->SelectBrush(brush);
  pDC->Ellipse(contact.m_rcDot);
  // Puts the caller's brush back, so the dot's colour does not leak into later drawing.
  pDC->SelectBrush(previous);
}
