#include "gui/qt_font_toolbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/qt/qt_dc.h"
#include "resources/ids.h"

CQtFaceBox::CQtFaceBox(QWidget* pParent) : QComboBox(pParent) {
  setObjectName(QStringLiteral("faceBox"));
  setProperty("controlId", IDC_FACE_BOX);
  setEditable(true);
  // Typing selects among the installed faces; it never adds one.
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setFixedWidth(CFontToolBar::kFaceBoxWidth);
}

void CQtFaceBox::AddString(const std::string& face) { addItem(QString::fromStdString(face)); }

void CQtFaceBox::SetCurSel(int nIndex) {
  // Showing a face is not a choice: it must not send the face back to the view.
  const QSignalBlocker blocker(this);
  setCurrentIndex(nIndex);
  if (nIndex < 0 && lineEdit() != nullptr) lineEdit()->clear();
  m_strShown = currentText();
}

void CQtFaceBox::SetEditText(const std::string& text) {
  const QSignalBlocker blocker(this);
  setEditText(QString::fromStdString(text));
  m_strShown = currentText();
}

void CQtFaceBox::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_Escape) {
    const QSignalBlocker blocker(this);
    setEditText(m_strShown);
    pEvent->accept();
    if (m_onDone) m_onDone();
    return;
  }
  QComboBox::keyPressEvent(pEvent);
  // Enter applies a listed name (the activated signal); either way the box is done.
  if ((pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) && m_onDone) m_onDone();
}

CQtFontToolBar::CQtFontToolBar(QWidget* pParent) : QToolBar(pParent) {}

QComboBox* CQtFontToolBar::CreateFaceBox() {
  if (m_pFaceBox != nullptr) return m_pFaceBox;
  m_pFaceBox = new CQtFaceBox(this);
  // The desktop's interface face at the box's size, smoothed as other controls are.
  const LOGFONT lf = CFontToolBar::GetFaceBoxFont();
  QFont font = QApplication::font();
  if (!lf.lfFaceName.empty()) font.setFamilies({QString::fromStdString(lf.lfFaceName)});
  font.setPixelSize(-lf.lfHeight);
  font.setWeight(static_cast<QFont::Weight>(lf.lfWeight));
  m_pFaceBox->setFont(font);
  m_pFaceBox->view()->setFont(font);
  // The open list is about 200 pixels high.
  const int nItemHeight = std::max(1, QFontMetrics(font).height() + 2);
  m_pFaceBox->setMaxVisibleItems(std::max(1, CFontToolBar::kFaceBoxListHeight / nItemHeight));
  m_bar.AttachFaceBox(m_pFaceBox);
  m_bar.FillFaceBox(EnumFontFaces());
  // Only a choice of the user (a click in the list, or Enter on a typed name that is
  // listed) applies a face; the view's own ShowFace does not.
  connect(m_pFaceBox, &QComboBox::activated, this, [this](int nIndex) {
    m_bar.OnSelChangeFace(nIndex);
    m_pFaceBox->RememberShownText();
    ReturnFocus();
  });
  m_pFaceBox->m_onDone = [this] { ReturnFocus(); };
  addWidget(m_pFaceBox);
  return m_pFaceBox;
}

void CQtFontToolBar::ReturnFocus() {
  if (m_pCanvas != nullptr) m_pCanvas->setFocus(Qt::OtherFocusReason);
}

QString CQtFontToolBar::PlainFamilyName(const QString& family) {
  static const QRegularExpression s_foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  return QString(family).remove(s_foundry);
}

std::vector<ENUMFONTFACE> CQtFontToolBar::EnumFontFaces() {
  std::vector<ENUMFONTFACE> fonts;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    fonts.push_back(ENUMFONTFACE{PlainFamilyName(family).toStdString(), QFontDatabase::isSmoothlyScalable(family)});
  }
  return fonts;
}
