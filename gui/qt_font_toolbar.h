// The text-format bar as a Qt toolbar: CFontToolBar's logic with a QComboBox as its face
// box. The main window creates the bar, adds the buttons of toolbar 348 and asks for the
// face box where the resource has its place holder.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

#include "app/font_toolbar.h"

class CKestruneView;

// The face box: an editable combo box that leaves its list as it is given.
class CQtFaceBox : public QComboBox, public CFaceBox {
  Q_OBJECT

 public:
  explicit CQtFaceBox(QWidget* pParent);

  void AddString(const std::string& face) override;
  int GetCount() const override { return count(); }
  std::string GetLBText(int nIndex) const override { return itemText(nIndex).toStdString(); }
  void SetCurSel(int nIndex) override;
  void SetEditText(const std::string& text) override;

  // Called when the user is done with the box: Enter, or Escape (which also shows back
  // the face the box showed before typing).
  std::function<void()> m_onDone;
  // The text Escape puts back: what the box shows now.
  void RememberShownText() { m_strShown = currentText(); }

 protected:
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  QString m_strShown;  // the text the box showed last, put back by Escape
};

class CQtFontToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit CQtFontToolBar(QWidget* pParent);

  // Puts the face box at the end of the bar, once, and fills it with the installed
  // faces; later calls return the same box.
  QComboBox* CreateFaceBox();
  QComboBox* FaceBox() const { return m_pFaceBox; }

  void SetActiveView(std::function<CKestruneView*()> fnView) { m_bar.SetActiveView(std::move(fnView)); }
  // The widget that gets the keyboard back once a face is chosen (or Escape pressed), so
  // that Delete and the shortcuts reach the drawing again.
  void SetFocusReturn(QWidget* pCanvas) { m_pCanvas = pCanvas; }
  void ShowFace(const std::string& face) { m_bar.ShowFace(face); }
  CFontToolBar& GetBar() { return m_bar; }

  // The display's fonts: every family by its plain name (without the foundry that the
  // font database adds when two foundries ship one family), scalable ones marked as
  // TrueType.
  static std::vector<ENUMFONTFACE> EnumFontFaces();
  // "C059 [urw]" -> "C059".
  static QString PlainFamilyName(const QString& family);

 private:
  CFontToolBar m_bar;
  void ReturnFocus();

  CQtFaceBox* m_pFaceBox = nullptr;
  QPointer<QWidget> m_pCanvas;
};
