/*
 * Keeps a box of font faces and the active view's text face in step. Enumerated fonts are filtered
 * and sorted into the box, a face to show is looked up there by prefix, and a chosen entry is
 * applied through the view's text-format feature. Without an attached box, filling, showing and
 * choosing do nothing.
 */
#include "app/font_toolbar.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "editor/kestrune_view.h"

namespace {

// std::tolower is undefined for negative values other than EOF, which a plain char may hold; hence
// the cast.
char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool BeginsIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// A tiny, thin face would make the names hard to read: the box takes the desktop's
// interface face at a size that reads at a glance.
LOGFONT CFontToolBar::GetFaceBoxFont() {
  LOGFONT lf;
  lf.lfHeight = -13;
  lf.lfWeight = 400;
  lf.lfFaceName = "";
  return lf;
}

std::vector<std::string> CFontToolBar::ListFaces(const std::vector<ENUMFONTFACE>& fonts) {
  // The enumeration reports a face once per style and script: each name is listed once.
  std::set<std::string> unique;
  for (const ENUMFONTFACE& font : fonts)
    if (font.bTrueType && !font.strFaceName.empty()) unique.insert(font.strFaceName);
  std::vector<std::string> faces(unique.begin(), unique.end());
  // The set ordered the names by case, so they are sorted again; being stable, this leaves Arial
  // ahead of arial when both exist.
  std::stable_sort(faces.begin(), faces.end(), LessIgnoringCase);
  return faces;
}

void CFontToolBar::FillFaceBox(const std::vector<ENUMFONTFACE>& fonts) {
  if (m_pFaceBox == nullptr) return;
  for (const std::string& face : ListFaces(fonts)) m_pFaceBox->AddString(face);
}

int CFontToolBar::FindFaceEntry(const std::string& face) const {
  if (m_pFaceBox == nullptr || face.empty()) return -1;
  const int nCount = m_pFaceBox->GetCount();
  // The first match relies on sorted entries: Arial precedes Arial Black, so the exact name is
  // found first.
  for (int i = 0; i < nCount; ++i)
    if (BeginsIgnoringCase(m_pFaceBox->GetLBText(i), face)) return i;
  return -1;
}

void CFontToolBar::ShowFace(const std::string& face) {
  if (m_pFaceBox == nullptr) return;
  const int nIndex = FindFaceEntry(face);
  // The selection is set first: in a combo box, index -1 also clears the edit field and would wipe
  // the name written next.
  m_pFaceBox->SetCurSel(nIndex);
  if (nIndex < 0) m_pFaceBox->SetEditText(face);
}

void CFontToolBar::OnSelChangeFace(int nIndex) {
  if (m_pFaceBox == nullptr || nIndex < 0 || nIndex >= m_pFaceBox->GetCount()) return;
  // An empty std::function throws when called, so an unset one counts as no view.
  CKestruneView* pView = m_fnActiveView ? m_fnActiveView() : nullptr;
  if (pView == nullptr) return;
  pView->Features().TextFormat().ApplyTextFace(m_pFaceBox->GetLBText(nIndex));
}
