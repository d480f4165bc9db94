// A headless device context for tests: it keeps the state a real context keeps
// (Select* and Set* hand back the previous value) and records every call with the
// state that was current at that moment, so tests can check paint order and arguments.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dc.h"

struct CRecordingDCState {
  CPen pen{};      // BLACK_PEN
  CBrush brush{};  // WHITE_BRUSH
  LOGFONT font{};
  int nBkMode = OPAQUE;
  COLORREF crBk = RGB(255, 255, 255);
  COLORREF crText = RGB(0, 0, 0);
  int nROP2 = R2_COPYPEN;
  int nMapMode = MM_TEXT;
  POINT ptWindowOrg{};
  SIZE szWindowExt{1, 1};
  POINT ptViewportOrg{};
  SIZE szViewportExt{1, 1};
  POINT ptViewScroll{};
  int nViewZoom = 100;
  bool bClipped = false;
  RECT rcClip{};
  POINT ptCurrent{};  // MoveTo/LineTo pen position
};

struct CRecordedCall {
  std::string op;           // the member's name: "Ellipse", "SelectPen", ...
  RECT rc{};                // rectangle argument (also the clip, DrawText's rectangle)
  std::vector<POINT> pts;   // points: Polyline, MoveTo, LineTo, TextOut, Set/GetPixel
  std::string text;         // TextOut / DrawText text; LOGFONT face for SelectFont
  unsigned nFormat = 0;     // DrawText format
  int nArg = 0;             // mode, bitmap id, saved-state id
  COLORREF cr = 0;          // colour argument
  CPen pen{};               // SelectPen argument
  CBrush brush{};           // SelectBrush argument
  LOGFONT font{};           // SelectFont argument
  CBitmap bitmap{};         // DrawTransparent / DrawSilhouette picture
  CRecordingDCState state;  // the context's state when the call was made (before it)
};

class CRecordingDC : public CDC {
 public:
  CRecordingDC();

  // Recorded calls, oldest first.
  const std::vector<CRecordedCall>& Calls() const { return m_calls; }
  std::vector<CRecordedCall> CallsOf(const std::string& op) const;
  int Count(const std::string& op) const;
  void ClearCalls() { m_calls.clear(); }
  const CRecordingDCState& State() const { return m_state; }

  // Picture sizes by id; the symbol pictures are known, tests may add others.
  void SetBitmapSize(int nId, SIZE size) { m_bitmapSizes[nId] = size; }
  static SIZE KnownBitmapSize(int nId);
  int LoadedBitmapCount() const { return m_nBitmapsLoaded; }

  // Pixels written with SetPixel; unset pixels read as white.
  const std::map<std::pair<int, int>, COLORREF>& Pixels() const { return m_pixels; }

  // Text metric of the measuring mode: character width and line height of a font.
  static int CharWidth(const LOGFONT& font);
  static int LineHeight(const LOGFONT& font);

  CPen SelectPen(const CPen& pen) override;
  CBrush SelectBrush(const CBrush& brush) override;
  LOGFONT SelectFont(const LOGFONT& font) override;
  int SetBkMode(int mode) override;
  COLORREF SetBkColor(COLORREF color) override;
  COLORREF SetTextColor(COLORREF color) override;
  int SetROP2(int mode) override;
  int SetMapMode(int mode) override;
  void SetWindowOrg(POINT org) override;
  void SetWindowExt(SIZE ext) override;
  void SetViewportOrg(POINT org) override;
  void SetViewportExt(SIZE ext) override;
  void SetViewScale(POINT ptScroll, int nZoomPercent) override;
  void IntersectClipRect(const RECT& rc) override;
  int SaveDC() override;
  void RestoreDC(int nSaved) override;

  void Rectangle(const RECT& rc) override;
  void Ellipse(const RECT& rc) override;
  void Polyline(const POINT* pts, int count) override;
  void MoveTo(POINT pt) override;
  void LineTo(POINT pt) override;
  void FillWhite(const RECT& rc) override;
  void SetPixel(int x, int y, COLORREF color) override;
  COLORREF GetPixel(int x, int y) override;

  // Every face counts as installed except these.
  std::set<std::string> m_missingFaces;
  bool HasFontFace(const std::string& face) const override { return m_missingFaces.count(face) == 0; }

  void TextOut(int x, int y, const std::string& utf8) override;
  int DrawText(const std::string& utf8, RECT& rc, unsigned format) override;

  CBitmap LoadBitmap(int nId) override;
  void DrawTransparent(const CBitmap& bmp, const RECT& rc) override;
  void DrawSilhouette(const CBitmap& bmp, const RECT& rc) override;

 private:
  CRecordedCall& Record(const char* op);

  CRecordingDCState m_state;
  std::vector<CRecordedCall> m_calls;
  std::vector<CRecordingDCState> m_saved;
  std::map<std::pair<int, int>, COLORREF> m_pixels;
  std::map<int, SIZE> m_bitmapSizes;
  int m_nBitmapsLoaded = 0;
};
