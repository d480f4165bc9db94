// What the text-format commands do to the selected labels of a circuit. A selected label
// is a symbol of kind 14 whose m_bSelected is set; every operation visits them in list
// order and leaves every other symbol alone. The operations that change the font also
// re-measure the labels they change, through the device context they are given.
#pragma once

#include <string>
#include <vector>

#include "model/data_model.h"
#include "platform/dc.h"
#include "symbols/logic_text.h"

// The selected labels, in list order.
std::vector<CLogicText*> GetSelectedTexts(CDataModel& model);
bool HasSelectedTexts(CDataModel& model);

// Queries: the value all selected labels share; weight 0, a flag -1 and a face "" when
// they differ or none is selected.
int32_t GetSelectedTextWeight(CDataModel& model);
int32_t GetSelectedTextItalic(CDataModel& model);
int32_t GetSelectedTextUnderline(CDataModel& model);
int32_t GetSelectedTextStrikeOut(CDataModel& model);
int32_t GetSelectedTextTransparent(CDataModel& model);
int32_t GetSelectedTextFrame(CDataModel& model);
std::string GetSelectedTextFace(CDataModel& model);

// Font changes.
void SetSelectedTextFace(CDataModel& model, const std::string& face);
void RecalcSelectedTextRects(CDataModel& model, CDC* pDC);
// One point larger or smaller, within the sizes a label can take (1 to 999 points): a
// label already at the limit keeps its size.
void GrowSelectedTexts(CDataModel& model, CDC* pDC);
void ShrinkSelectedTexts(CDataModel& model, CDC* pDC);
// Every selected label after the first takes the first one's size.
void MatchSelectedTextSize(CDataModel& model, CDC* pDC);

// Toggles. The new value is on only when every selected label agrees on off; when they
// agree on on, or differ, it is off. Bold: 700 only when all share 400, else 400. The
// font toggles re-measure the labels; transparency and frame do not change the size.
void ToggleSelectedTextBold(CDataModel& model, CDC* pDC);
void ToggleSelectedTextItalic(CDataModel& model, CDC* pDC);
void ToggleSelectedTextUnderline(CDataModel& model, CDC* pDC);
void ToggleSelectedTextStrikeOut(CDataModel& model, CDC* pDC);
void ToggleSelectedTextTransparent(CDataModel& model);
void ToggleSelectedTextFrame(CDataModel& model);

// Attributes that leave the rectangles as they are.
void SetSelectedTextAlign(CDataModel& model, int32_t nAlign);  // 0 left, 1 centre, 2 right
void SetSelectedTextColor(CDataModel& model, COLORREF cr);
void SetSelectedTextBackColor(CDataModel& model, COLORREF cr);

// The toggle rule on one shared value (as the queries return it): on only from a shared off.
inline BOOL ToggledTextFlag(int32_t nShared) { return nShared == 0 ? TRUE : FALSE; }
inline int32_t ToggledTextWeight(int32_t nSharedWeight) { return nSharedWeight == 400 ? 700 : 400; }
