// The text-format bar's commands, as a command target of their own: sizes, alignment,
// styles, transparency, colours, frame and face. Each acts on the selected labels when there
// are any; otherwise it changes the attributes the text tool gives to the next label, which
// this target keeps. Each command that changes the selected labels is one step of the undo
// history.
#pragma once

#include <string>

#include "platform/command.h"
#include "platform/dc.h"
#include "platform/geometry.h"

class CColorDialogHost;
class CKestruneView;
class CWnd;

// The text-format bar, as its commands see it: its face box shows a face, or no entry for
// an empty name.
class CTextFaceBar {
 public:
  virtual ~CTextFaceBar() = default;
  virtual void ShowFace(const std::string& face) = 0;
};

class CTextFormatCommands : public CCmdTarget {
 public:
  CTextFormatCommands(CKestruneView& view, CWnd* pWnd);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // Who shows the colour dialog of the colour commands; without one they beep.
  void SetColorDialogHost(CColorDialogHost* pColors) { m_pColorDialogs = pColors; }
  // The bar whose face box shows the selected labels' face (not owned; none: no face shows).
  void SetFaceBar(CTextFaceBar* pFaceBar) { m_pFaceBar = pFaceBar; }
  // The face box follows the selected labels, or the next label's face without any.
  void SyncFaceBox();
  // The document was created or opened: the face box shows the next label's face.
  void OnDocumentChanged();
  // The face chosen in the face box.
  void ApplyTextFace(const std::string& face);

  // Attributes of the next text label.
  const LOGFONT& GetTextFont() const { return m_lfText; }  // height in points
  std::string GetTextFaceName() const { return m_lfText.lfFaceName; }
  int GetTextAlign() const { return m_nTextAlign; }
  bool IsTextTransparent() const { return m_bTextTransparent != FALSE; }
  bool HasTextFrame() const { return m_bTextFrame != FALSE; }
  COLORREF GetTextColor() const { return m_crTextColor; }
  COLORREF GetTextBackColor() const { return m_crTextBack; }

  void OnTextGrow();
  void OnTextShrink();
  void OnTextSameSize();
  void OnTextAlignLeft();
  void OnTextAlignCenter();
  void OnTextAlignRight();
  void OnTextBold();
  void OnTextItalic();
  void OnTextUnderline();
  void OnTextStrikeOut();
  void OnTextTransparent();
  void OnTextFrame();
  void OnTextColor();
  void OnTextBackColor();

 private:
  static bool IsTextFormatCommand(UINT nID);
  void RunTextFormatCommand(UINT nID);
  // Runs the colour dialog from crInitial; true with the chosen colour in crChosen.
  bool ChooseTextColor(COLORREF crInitial, COLORREF& crChosen);

  CKestruneView& m_view;
  CWnd* m_pWnd;
  CColorDialogHost* m_pColorDialogs = nullptr;
  CTextFaceBar* m_pFaceBar = nullptr;
  LOGFONT m_lfText;  // attributes of new text labels; height in points
  int m_nTextAlign = 0;
  BOOL m_bTextTransparent = TRUE;
  BOOL m_bTextFrame = FALSE;
  COLORREF m_crTextColor = RGB(0, 0, 0);
  COLORREF m_crTextBack = RGB(255, 255, 255);
};
