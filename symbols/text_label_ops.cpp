/*
 * Reads and changes the text attributes of a circuit's selected labels. A query folds the
 * selection into one shared value or a fallback; a change collects the selection and runs a setter
 * on each label inside the model's ChangeSymbols. Toggles join the two: they query first, derive
 * one new value from the answer, then write it to the whole selection. The size changes and the
 * font toggles measure the labels again after the new attribute is in place.
 */
#include "symbols/text_label_ops.h"

#include <optional>

namespace {

// The value every selected label shares, or nothing when they differ or none is selected.
template <class Value, class Getter>
std::optional<Value> SharedValue(CDataModel& model, Getter get) {
  std::optional<Value> shared;
  for (CLogicText* pText : GetSelectedTexts(model)) {
    const Value value = get(*pText);
    // The first label sets the reference and the first different one ends the search: weights 400,
    // 400, 700 give nothing at the third label.
    if (!shared)
      shared = value;
    else if (*shared != value)
      return std::nullopt;
  }
  return shared;
}

// Changes the labels through the circuit, which tells its listeners.
template <class Setter>
void ChangeTexts(CDataModel& model, const std::vector<CLogicText*>& texts, Setter set) {
  // With nothing to change the model is not called at all.
  if (texts.empty()) return;
  // ChangeSymbols works on base pointers, so the range constructor converts each label pointer
  // into a new vector.
  const std::vector<CLogicSymbol*> symbols(texts.begin(), texts.end());
  model.ChangeSymbols(symbols, [&] {
    for (CLogicText* pText : texts) set(*pText);
  });
}

template <class Setter>
void ForEachSelectedText(CDataModel& model, Setter set) {
  ChangeTexts(model, GetSelectedTexts(model), set);
}

// The member pointer picks the flag. Labels on and off share nothing, so the value is -1 and both
// go off; a second toggle then finds a shared 0 and turns both on. A null pDC skips the measuring.
void ToggleFlag(CDataModel& model, BOOL CLogicText::*pFlag, CDC* pDC) {
  const int32_t nShared = SharedValue<int32_t>(model, [pFlag](CLogicText& t) { return t.*pFlag; }).value_or(-1);
  const BOOL bNew = ToggledTextFlag(nShared);
  ForEachSelectedText(model, [&](CLogicText& t) { t.*pFlag = bNew; });
  if (pDC != nullptr) RecalcSelectedTextRects(model, pDC);
}

}  // namespace

// The pointers are borrowed from the model's list, so they must not outlive the symbols they point
// to.
std::vector<CLogicText*> GetSelectedTexts(CDataModel& model) {
  std::vector<CLogicText*> texts;
  for (const auto& pSymbol : model.GetSymbols()) {
    if (pSymbol->Kind() != KIND_TEXT || !pSymbol->IsSelected()) continue;
    if (auto* pText = dynamic_cast<CLogicText*>(pSymbol.get())) texts.push_back(pText);
  }
  return texts;
}

bool HasSelectedTexts(CDataModel& model) { return !GetSelectedTexts(model).empty(); }

int32_t GetSelectedTextWeight(CDataModel& model) {
  return SharedValue<int32_t>(model, [](CLogicText& t) { return t.m_nWeight; }).value_or(0);
}

int32_t GetSelectedTextItalic(CDataModel& model) {
  return SharedValue<int32_t>(model, [](CLogicText& t) { return t.m_bItalic; }).value_or(-1);
}

int32_t GetSelectedTextUnderline(CDataModel& model) {
  return SharedValue<int32_t>(model, [](CLogicText& t) { return t.m_bUnderline; }).value_or(-1);
}

int32_t GetSelectedTextStrikeOut(CDataModel& model) {
  return SharedValue<int32_t>(model, [](CLogicText& t) { return t.m_bStrikeOut; }).value_or(-1);
}

int32_t GetSelectedTextTransparent(CDataModel& model) {
  return SharedValue<int32_t>(model, [](CLogicText& t) { return t.m_bTransparent; }).value_or(-1);
}

int32_t GetSelectedTextFrame(CDataModel& model) {
  return SharedValue<int32_t>(model, [](CLogicText& t) { return t.m_bFrame; }).value_or(-1);
}

std::string GetSelectedTextFace(CDataModel& model) {
  return SharedValue<std::string>(model, [](CLogicText& t) { return t.m_strFaceName; }).value_or(std::string());
}

void SetSelectedTextFace(CDataModel& model, const std::string& face) {
  ForEachSelectedText(model, [&face](CLogicText& t) { t.m_strFaceName = face; });
}

void RecalcSelectedTextRects(CDataModel& model, CDC* pDC) {
  // Measuring counts as a change too: it goes through ChangeSymbols like an attribute does.
  ForEachSelectedText(model, [pDC](CLogicText& t) { t.CalcTextRect(pDC); });
}

void GrowSelectedTexts(CDataModel& model, CDC* pDC) {
  ForEachSelectedText(model, [pDC](CLogicText& t) {
    // A label at the upper limit keeps its size but is still measured again.
    if (t.m_nPointSize < CLogicText::kMaxPointSize) ++t.m_nPointSize;
    t.CalcTextRect(pDC);
  });
}

// Stops at one point: below that the size would mean "the mapper's default" or wrap
// around to a huge unsigned size.
void ShrinkSelectedTexts(CDataModel& model, CDC* pDC) {
  ForEachSelectedText(model, [pDC](CLogicText& t) {
    if (t.m_nPointSize > CLogicText::kMinPointSize) --t.m_nPointSize;
    t.CalcTextRect(pDC);
  });
}

void MatchSelectedTextSize(CDataModel& model, CDC* pDC) {
  const std::vector<CLogicText*> texts = GetSelectedTexts(model);
  // This check keeps front() and begin() + 1 below valid.
  if (texts.empty()) return;
  const UINT nSize = texts.front()->m_nPointSize;
  // The first label is only read: sizes 12, 8, 20 become 12, 12, 12. With one label selected the
  // range is empty and ChangeTexts returns at once.
  ChangeTexts(model, std::vector<CLogicText*>(texts.begin() + 1, texts.end()), [nSize, pDC](CLogicText& t) {
    t.m_nPointSize = nSize;
    t.CalcTextRect(pDC);
  });
}

void ToggleSelectedTextBold(CDataModel& model, CDC* pDC) {
  // Computed before any label is written. Weights 400 and 700 share nothing, so the query gives 0
  // and both labels become 400.
  const int32_t nWeight = ToggledTextWeight(GetSelectedTextWeight(model));
  ForEachSelectedText(model, [nWeight](CLogicText& t) { t.m_nWeight = nWeight; });
  RecalcSelectedTextRects(model, pDC);
}

void ToggleSelectedTextItalic(CDataModel& model, CDC* pDC) { ToggleFlag(model, &CLogicText::m_bItalic, pDC); }

void ToggleSelectedTextUnderline(CDataModel& model, CDC* pDC) { ToggleFlag(model, &CLogicText::m_bUnderline, pDC); }

void ToggleSelectedTextStrikeOut(CDataModel& model, CDC* pDC) { ToggleFlag(model, &CLogicText::m_bStrikeOut, pDC); }

void ToggleSelectedTextTransparent(CDataModel& model) { ToggleFlag(model, &CLogicText::m_bTransparent, nullptr); }

void ToggleSelectedTextFrame(CDataModel& model) { ToggleFlag(model, &CLogicText::m_bFrame, nullptr); }

void SetSelectedTextAlign(CDataModel& model, int32_t nAlign) {
  ForEachSelectedText(model, [nAlign](CLogicText& t) { t.m_nAlign = nAlign; });
}

void SetSelectedTextColor(CDataModel& model, COLORREF cr) {
  ForEachSelectedText(model, [cr](CLogicText& t) { t.m_crText = cr; });
}

void SetSelectedTextBackColor(CDataModel& model, COLORREF cr) {
  ForEachSelectedText(model, [cr](CLogicText& t) { t.m_crBack = cr; });
}
