/*
 * Builds a modal dialog's Qt widgets from a resource template, runs it, and lets the dialog object
 * reach its controls by number. RunModal builds the controls, pushes a record of the dialog on
 * m_running, lets the dialog object fill them in, then blocks in exec until a button or the window
 * closes it. Clicks come back through OnButton, which decides between closing and calling the
 * dialog object. The calls that take a control id look it up through Current, so they find nothing
 * until RunModal has pushed its record.
 */
#include "platform/qt/qt_dialog_host.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

#include "platform/qt/qt_guard.h"
#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_resources.h"
#include "resources/dialog_resource.h"
#include "resources/validation_texts.h"

namespace {

// A multi-line edit that leaves Enter to the dialog (so Enter confirms it) and takes
// Ctrl+Enter as a new line; Tab moves on to the next control as in any dialog.
class CDialogTextEdit : public QPlainTextEdit {
 public:
  explicit CDialogTextEdit(QWidget* pParent) : QPlainTextEdit(pParent) { setTabChangesFocus(true); }

 protected:
  // Both the main Enter key and the keypad's are caught before the base class, which would insert
  // a line break and accept the event, so the dialog would never see it. The inserted line break
  // raises textChanged like typed text, so the character limit counts it too.
  void keyPressEvent(QKeyEvent* pEvent) override {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
      if (pEvent->modifiers() & Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\n"));
        pEvent->accept();
      } else {
        pEvent->ignore();  // on to the dialog, which presses its default button
      }
      return;
    }
    QPlainTextEdit::keyPressEvent(pEvent);
  }
};

// The length is passed along, so text with a zero byte inside is not cut short there.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Edit controls keep lines apart with CR LF; Qt's editors with LF alone.
QString ToEditorText(const std::string& text) {
  QString s = FromUtf8(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

// Undoes ToEditorText: "a\r\nb" is edited as "a\nb" and read back as "a\r\nb". A lone LF passes
// into the editor unchanged but comes back as CR LF.
std::string FromEditorText(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return s.toStdString();
}

QPixmap IconPixmap(int nIconId) { return QPixmap::fromImage(LoadQtPicture(PICTURE_ICON, static_cast<UINT>(nIconId))); }

// A bitmap shows with its key colour transparent, at its own size.
QPixmap BitmapPixmap(int nBitmapId) {
  const std::shared_ptr<const CQtPicture> pPicture = CQtPicture::Load(nBitmapId);
  if (!pPicture) return QPixmap();
  return QPixmap::fromImage(pPicture->Stretched(pPicture->Width(), pPicture->Height(), false, false, false));
}

}  // namespace

CQtDialogHost::CQtDialogHost(QWidget* pOwner) : m_pOwner(pOwner) {}

CQtDialogHost::~CQtDialogHost() = default;

// The size in pixels of the cell that dialog units are measured in: a quarter of its width across,
// an eighth of its height down. Dividing by 26 gives twice the average letter width, and adding 1
// before halving rounds to nearest: 390 pixels give 15, then 16 / 2 = 8 for an average of 7.5.
// Neither side is ever 0.
SIZE CQtDialogHost::DialogBaseUnits(const QFont& font) {
  const QFontMetrics fm(font);
  const int nWidth52 = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return SIZE{std::max(1, (nWidth52 / 26 + 1) / 2), std::max(1, fm.height())};
}

int CQtDialogHost::RunModal(CDialog& dlg) {
  const DLGTEMPLATE* pTemplate = FindDialogTemplate(dlg.m_nTemplateId);
  if (pTemplate == nullptr) {
    qWarning("Kestrune: no dialog template %d", dlg.m_nTemplateId);
    return IDCANCEL;
  }
  // A dialog opened from within another belongs to that one, not to the main window. This has to
  // be read before the push below, after which the new dialog would be the current one.
  QWidget* pParent = Current() != nullptr ? static_cast<QWidget*>(Current()->pWindow) : m_pOwner.data();
  QDialog window(pParent);
  if (pTemplate->bNoCloseBox) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  } else {
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  }
  window.setWindowTitle(FromUtf8(pTemplate->caption));

  // Holds plain pointers to this function's locals, and the signal handlers keep a reference to
  // it, so it must stay in place until exec has returned. The widgets in its table belong to the
  // window.
  CRunningDialog running;
  running.pWindow = &window;
  running.pDialog = &dlg;
  BuildControls(*pTemplate, running);

  m_running.push_back(&running);
  // Stays the answer if the guarded body ends before exec has returned.
  int nResult = IDCANCEL;
  GuardQtEntry(m_pOwner.data(), "dialog", [&] {
    // The controls exist by now but the window is not yet shown, so both calls can set texts,
    // limits and checks. The selection is made after them, because it must cover the text they put
    // in.
    dlg.PreInitDialog(*this);
    dlg.OnInitDialog(*this);
    // The first edit takes the focus with its text selected, ready to be typed over.
    for (const DLGITEM& item : pTemplate->items) {
      if (item.kind != DLGITEM::Edit && item.kind != DLGITEM::MultiLineEdit) continue;
      if (QWidget* pEdit = Control(item.id)) {
        pEdit->setFocus(Qt::OtherFocusReason);
        if (auto* pLine = qobject_cast<QLineEdit*>(pEdit)) pLine->selectAll();
        if (auto* pText = qobject_cast<QPlainTextEdit*>(pEdit)) pText->selectAll();
      }
      break;
    }
    nResult = window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  });
  m_running.pop_back();
  return nResult;
}

// The font is set on the window before any control is made, so the controls inherit the font that
// the base units are measured with, and texts fit their rectangles. A template without a point
// size keeps the application's.
void CQtDialogHost::BuildControls(const DLGTEMPLATE& tmpl, CRunningDialog& running) {
  QDialog* pWindow = running.pWindow;
  QFont font = QApplication::font();
  if (tmpl.fontPoints > 0) font.setPointSize(tmpl.fontPoints);
  pWindow->setFont(font);
  const SIZE base = DialogBaseUnits(font);
  // Edges are converted rather than widths, so that controls sharing an edge in the template share
  // it in pixels. With a base width of 7, left 7 and right 57 become 49 / 4 = 12 and 399 / 4 = 99,
  // a width of 87.
  auto toPixels = [&](const RECT& rc) {
    const int x = rc.left * base.cx / 4, y = rc.top * base.cy / 8;
    const int r = rc.right * base.cx / 4, b = rc.bottom * base.cy / 8;
    return QRect(x, y, std::max(1, r - x), std::max(1, b - y));
  };
  pWindow->setFixedSize(tmpl.size.cx * base.cx / 4, tmpl.size.cy * base.cy / 8);

  std::vector<QWidget*> groupBoxes;
  for (const DLGITEM& item : tmpl.items) {
    const QString text = FromUtf8(item.text);
    QWidget* pControl = nullptr;
    switch (item.kind) {
      case DLGITEM::Button:
      case DLGITEM::DefButton: {
        auto* pButton = new QPushButton(text, pWindow);
        // In a QDialog a push button is otherwise auto-default and would take Enter over from the
        // template's default button once it has the focus.
        pButton->setAutoDefault(false);
        pButton->setDefault(item.kind == DLGITEM::DefButton);
        const int nId = item.id;
        QObject::connect(pButton, &QPushButton::clicked, pWindow, [this, &running, nId] { OnButton(running, nId); });
        pControl = pButton;
        break;
      }
      case DLGITEM::Label: {
        auto* pLabel = new QLabel(text, pWindow);
        pLabel->setWordWrap(true);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pControl = pLabel;
        break;
      }
      case DLGITEM::Edit: pControl = new QLineEdit(pWindow); break;
      case DLGITEM::MultiLineEdit: {
        auto* pEdit = new CDialogTextEdit(pWindow);
        const int nId = item.id;
        // The limit is looked up at each change because SetLimitText sets it only after the
        // control is built. A line break counts as one character here.
        QObject::connect(pEdit, &QPlainTextEdit::textChanged, pWindow, [&running, pEdit, nId] {
          // The character limit of a multi-line edit: further characters are refused.
          auto it = running.limits.find(nId);
          if (it == running.limits.end()) return;
          const QString current = pEdit->toPlainText();
          if (current.size() > it->second) {
            // Keeps setPlainText from calling this handler again from within itself. With a limit
            // of 5, "abcdefg" becomes "abcde" and the cursor goes to the end, since replacing the
            // text resets it.
            const QSignalBlocker block(pEdit);
            pEdit->setPlainText(current.left(it->second));
            pEdit->moveCursor(QTextCursor::End);
          }
        });
        pControl = pEdit;
        break;
      }
      case DLGITEM::AutoRadio: {
        auto* pRadio = new QRadioButton(text, pWindow);
        const int nId = item.id;
        // clicked comes from the user's clicks and not from setChecked, so CheckDlgButton does not
        // set off OnCommand.
        QObject::connect(pRadio, &QRadioButton::clicked, pWindow, [this, &running, nId] { OnButton(running, nId); });
        pControl = pRadio;
        break;
      }
      case DLGITEM::GroupBox: {
        auto* pGroup = new QGroupBox(text.trimmed(), pWindow);
        // A frame drawn behind the controls it surrounds; clicks go through to them.
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
        groupBoxes.push_back(pGroup);
        pControl = pGroup;
        break;
      }
      case DLGITEM::Icon:
      case DLGITEM::Bitmap: {
        auto* pPicture = new QLabel(pWindow);
        // For pictures the item's text carries the resource number; text that is not a number
        // gives 0.
        const int nPictureId = text.toInt();
        const QPixmap pixmap = item.kind == DLGITEM::Icon ? IconPixmap(nPictureId) : BitmapPixmap(nPictureId);
        pPicture->setPixmap(pixmap);
        pControl = pPicture;
        break;
      }
    }
    if (pControl == nullptr) continue;
    QRect geometry = toPixels(item.rc);
    if (item.kind == DLGITEM::Icon || item.kind == DLGITEM::Bitmap) {
      // Pictures show at their own size, from the control's top-left corner.
      const QPixmap pixmap = static_cast<QLabel*>(pControl)->pixmap();
      if (!pixmap.isNull()) geometry.setSize(pixmap.size());
    }
    pControl->setGeometry(geometry);
    // Items numbered -1 cannot be looked up later. If an id occurs twice, the later control is the
    // one found.
    if (item.id != -1) running.controls[item.id] = pControl;
  }
  // Siblings stack in the order they are made, so a frame listed after its controls would cover
  // them.
  for (QWidget* pGroup : groupBoxes) pGroup->lower();
}

// Cancel closes without asking the dialog object, while OK closes only if OnOK returns true;
// bClose starts false, so an OnOK that does not finish leaves the dialog open. Any other id, radio
// buttons included, goes to OnCommand.
void CQtDialogHost::OnButton(CRunningDialog& running, int nId) {
  if (nId == IDCANCEL) {
    running.pWindow->reject();
    return;
  }
  if (nId == IDOK) {
    bool bClose = false;
    GuardQtEntry(m_pOwner.data(), "dialog", [&] { bClose = running.pDialog->OnOK(*this); });
    if (bClose) running.pWindow->accept();
    return;
  }
  GuardQtEntry(m_pOwner.data(), "dialog", [&] { running.pDialog->OnCommand(*this, nId); });
}

QDialog* CQtDialogHost::CurrentDialog() const { return Current() != nullptr ? Current()->pWindow : nullptr; }

QWidget* CQtDialogHost::Control(int nId) const {
  const CRunningDialog* pRunning = Current();
  if (pRunning == nullptr) return nullptr;
  auto it = pRunning->controls.find(nId);
  return it == pRunning->controls.end() ? nullptr : it->second;
}

// The casts yield null for a null control, so an unknown id falls through to the empty string, as
// does a control of another kind.
std::string CQtDialogHost::GetDlgItemText(int nId) {
  QWidget* pControl = Control(nId);
  if (auto* pLine = qobject_cast<QLineEdit*>(pControl)) return pLine->text().toStdString();
  if (auto* pText = qobject_cast<QPlainTextEdit*>(pControl)) return FromEditorText(pText->toPlainText());
  if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) return pButton->text().toStdString();
  if (auto* pLabel = qobject_cast<QLabel*>(pControl)) return pLabel->text().toStdString();
  if (auto* pGroup = qobject_cast<QGroupBox*>(pControl)) return pGroup->title().toStdString();
  return std::string();
}

void CQtDialogHost::SetDlgItemText(int nId, const std::string& text) {
  QWidget* pControl = Control(nId);
  if (auto* pLine = qobject_cast<QLineEdit*>(pControl))
    pLine->setText(FromUtf8(text));
  else if (auto* pText = qobject_cast<QPlainTextEdit*>(pControl))
    pText->setPlainText(ToEditorText(text));
  else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
    pButton->setText(FromUtf8(text));
  else if (auto* pLabel = qobject_cast<QLabel*>(pControl))
    pLabel->setText(FromUtf8(text));
  else if (auto* pGroup = qobject_cast<QGroupBox*>(pControl))
    pGroup->setTitle(FromUtf8(text));
}

void CQtDialogHost::CheckDlgButton(int nId, bool bChecked) {
  auto* pButton = qobject_cast<QAbstractButton*>(Control(nId));
  if (pButton == nullptr) return;
  // setChecked has no effect on a button that is not checkable, as a push button is at first.
  pButton->setCheckable(true);
  if (!bChecked && pButton->autoExclusive()) {
    // An exclusive radio button cannot be cleared while it is exclusive.
    pButton->setAutoExclusive(false);
    pButton->setChecked(false);
    pButton->setAutoExclusive(true);
    return;
  }
  // Checking an exclusive radio button clears the others with the same parent. BuildControls gives
  // them all the window as parent, so they form one set.
  pButton->setChecked(bChecked);
}

bool CQtDialogHost::IsDlgButtonChecked(int nId) {
  auto* pButton = qobject_cast<QAbstractButton*>(Control(nId));
  return pButton != nullptr && pButton->isChecked();
}

void CQtDialogHost::SetWindowText(const std::string& caption) {
  if (QDialog* pWindow = CurrentDialog()) pWindow->setWindowTitle(FromUtf8(caption));
}

void CQtDialogHost::SetIcon(int nIconId) {
  QDialog* pWindow = CurrentDialog();
  const QPixmap pixmap = IconPixmap(nIconId);
  if (pWindow != nullptr && !pixmap.isNull()) pWindow->setWindowIcon(QIcon(pixmap));
}

// A single-line edit cuts its text to the limit at once; a multi-line one only records it, and the
// textChanged handler applies it at the next change.
void CQtDialogHost::SetLimitText(int nId, int nMaxChars) {
  CRunningDialog* pRunning = Current();
  if (pRunning == nullptr) return;
  QWidget* pControl = Control(nId);
  const int nLimit = nMaxChars > 0 ? nMaxChars : 32767;  // 0: the edit's default limit
  if (auto* pLine = qobject_cast<QLineEdit*>(pControl))
    pLine->setMaxLength(nLimit);
  else if (qobject_cast<QPlainTextEdit*>(pControl) != nullptr)
    pRunning->limits[nId] = nLimit;
}

std::string CQtDialogHost::ValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args) {
  return FormatValidationText(nText, args);
}

// The message box runs until it is dismissed, and only then is the offending control focused and
// its text selected for retyping. An id without a control gets the message alone.
void CQtDialogHost::ReportValidationFailure(const std::string& message, int nId) {
  ShowMessage(FromUtf8(message), QMessageBox::Warning);
  QWidget* pControl = Control(nId);
  if (pControl == nullptr) return;
  pControl->setFocus(Qt::OtherFocusReason);
  if (auto* pLine = qobject_cast<QLineEdit*>(pControl)) pLine->selectAll();
  if (auto* pText = qobject_cast<QPlainTextEdit*>(pControl)) pText->selectAll();
}

void CQtDialogHost::MessageBox(const std::string& text) { ShowMessage(FromUtf8(text), QMessageBox::NoIcon); }

QWidget* CQtDialogHost::MessageParent() const {
  return Current() != nullptr ? static_cast<QWidget*>(Current()->pWindow) : m_pOwner.data();
}

void CQtDialogHost::ShowMessage(const QString& text, QMessageBox::Icon icon) {
  QMessageBox box(icon, QStringLiteral("Kestrune"), text, QMessageBox::Ok, MessageParent());
  box.exec();
}
