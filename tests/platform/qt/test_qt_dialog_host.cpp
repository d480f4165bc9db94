// The Qt dialog host running template dialogs: data exchange both ways, validation that
// keeps the dialog open, Enter and Ctrl+Enter in the text dialog, radio commands,
// limits, and the controls laid out from dialog units.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "platform/qt/qt_dialog_host.h"
#include "resources/ids.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// Records the message boxes instead of showing them.
class CRecordingDialogHost : public CQtDialogHost {
 public:
  std::vector<std::string> m_messages;

 protected:
  // Returns at once, so a failed validation inside Click(IDOK) lets the script go on to its next
  // step. A real box would wait there for an answer. The icon is dropped and only the text is
  // kept.
  void ShowMessage(const QString& text, QMessageBox::Icon) override { m_messages.push_back(text.toStdString()); }
};

// The interval dialog: an unsigned number from 1 to 600 in edit 1001.
class CTestDelayDialog : public CDialog {
 public:
  CTestDelayDialog() : CDialog(static_cast<int>(IDD_DELAY)) {}
  unsigned m_nInterval = 7;
  // Null leaves the caption of the template. Only the pointer is kept, so the string has to live
  // until DoModal has read it.
  const char* m_pCaption = nullptr;
  void PreInitDialog(CDialogHost& host) override {
    if (m_pCaption != nullptr) host.SetWindowText(m_pCaption);
    host.SetIcon(static_cast<int>(IDI_APPLICATION_ICON));
  }
  // Serves both directions: pDX tells whether the number goes into the field or comes back from
  // it. The range check reads m_nInterval, so the transfer has to stand before it.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_DELAY_INTERVAL, m_nInterval);
    DDV_MinMaxUInt(pDX, m_nInterval, 1, 600);
  }
};

// The text dialog: multi-line text and the angle radios.
class CTestInputTextDialog : public CDialog {
 public:
  CTestInputTextDialog() : CDialog(static_cast<int>(IDD_INPUT_TEXT)) {}
  std::string m_strText;
  int m_nAngle = 0;
  std::vector<int> m_commands;
  // The radios are set by hand because DoDataExchange covers the text alone. An angle other than 0
  // or 90 would leave both of them unchecked.
  bool OnInitDialog(CDialogHost& host) override {
    CDialog::OnInitDialog(host);
    if (m_nAngle == 0) host.CheckDlgButton(IDC_ANGLE_0, true);
    if (m_nAngle == 90) host.CheckDlgButton(IDC_ANGLE_90, true);
    return true;
  }
  // Records the id before acting on it. The text test opens at 0, clicks the 90 radio and confirms
  // with Enter, yet expects IDC_ANGLE_90 alone in the list: neither the check made in OnInitDialog
  // nor the OK may arrive here.
  void OnCommand(CDialogHost&, int nId) override {
    m_commands.push_back(nId);
    if (nId == IDC_ANGLE_0) m_nAngle = 0;
    if (nId == IDC_ANGLE_90) m_nAngle = 90;
  }
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_INPUT_TEXT, m_strText); }
};

class CTestMacroNameDialog : public CDialog {
 public:
  CTestMacroNameDialog() : CDialog(static_cast<int>(IDD_MACRO_NAME)) {}
  std::string m_strName = "SUMA";
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_MACRO_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 8);
  }
};

class QtDialogHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_watchdog.setSingleShot(true);
    // A timeout after the dialog has closed finds no current dialog and does nothing. Otherwise
    // the reject makes DoModal return, so the test fails instead of waiting for ever.
    m_watchdog.callOnTimeout([this] {
      if (QDialog* pDialog = m_host.CurrentDialog()) {
        ADD_FAILURE() << "the dialog was left open";
        pDialog->reject();
      }
    });
  }

  // Runs script once the dialog shows; a dialog that the script leaves open is cancelled
  // after a while, so that a failing check cannot hang the test program.
  void WhenShown(std::function<void()> script) {
    // The zero timer fires once an event loop runs, which is the one inside DoModal, so WhenShown
    // must be called before DoModal. The assertion leaves just this lambda; the watchdog then
    // deals with the dialog.
    QTimer::singleShot(0, [this, script] {
      ASSERT_NE(m_host.CurrentDialog(), nullptr);
      script();
    });
    // Starting a running timer begins its time anew, so a second dialog in the same test gets the
    // full five seconds.
    m_watchdog.start(5000);
  }
  // Gives null for a control of another kind, such as the multi-line edit of the text dialog.
  QLineEdit* Edit(int nId) { return qobject_cast<QLineEdit*>(m_host.Control(nId)); }
  void Click(int nId) {
    // QAbstractButton is the common base of push buttons and radios, so one helper serves IDOK and
    // IDC_ANGLE_90 alike. The click is handled before the call returns, and the results can be
    // checked on the next line.
    auto* pButton = qobject_cast<QAbstractButton*>(m_host.Control(nId));
    ASSERT_NE(pButton, nullptr) << "control " << nId;
    pButton->click();
  }
  static void Key(QWidget* pTarget, int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers);
    QApplication::sendEvent(pTarget, &press);
  }

  CRecordingDialogHost m_host;
  QTimer m_watchdog;  // ends with the test
};

TEST_F(QtDialogHostTest, FailedValidationReportsKeepsTheDialogOpenAndFocusesTheField) {
  CTestDelayDialog dlg;
  std::vector<std::string> seenTexts;
  WhenShown([&] {
    seenTexts.push_back(Edit(IDC_DELAY_INTERVAL)->text().toStdString());
    // One value below the range, one above it, one that is no number and an empty field.
    for (const char* pszBad : {"0", "601", "abc", ""}) {
      SCOPED_TRACE(pszBad);
      Edit(IDC_DELAY_INTERVAL)->setText(QString::fromUtf8(pszBad));
      // Takes the focus away from the field first; without this the focus check below would pass
      // even if the host never moved it back.
      m_host.Control(IDOK)->setFocus();
      Click(IDOK);
      EXPECT_TRUE(m_host.CurrentDialog()->isVisible());
      EXPECT_EQ(m_host.CurrentDialog()->focusWidget(), m_host.Control(IDC_DELAY_INTERVAL));
      EXPECT_EQ(Edit(IDC_DELAY_INTERVAL)->selectedText(), QString::fromUtf8(pszBad));
    }
    // The upper limit itself is valid, so this OK closes the dialog and adds no fifth message.
    Edit(IDC_DELAY_INTERVAL)->setText("600");
    Click(IDOK);
  });
  EXPECT_EQ(dlg.DoModal(m_host), IDOK);
  EXPECT_EQ(seenTexts, std::vector<std::string>{"7"});  // the field showed the value first
  EXPECT_EQ(dlg.m_nInterval, 600u);
  ASSERT_EQ(m_host.m_messages.size(), 4u);
  EXPECT_EQ(m_host.m_messages[0], "Escriba un entero entre 1 y 600.");
  EXPECT_EQ(m_host.m_messages[1], "Escriba un entero entre 1 y 600.");
  EXPECT_NE(m_host.m_messages[2], m_host.m_messages[0]);  // not a number at all
  EXPECT_EQ(m_host.CurrentDialog(), nullptr);
}

TEST_F(QtDialogHostTest, CancelAndEscapeLeaveTheValueAsItWas) {
  for (bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape" : "Cancelar");
    CTestDelayDialog dlg;
    WhenShown([&] {
      // 42 would pass the validation, so finding 7 afterwards shows that cancelling skips the
      // transfer, not that the value was refused.
      Edit(IDC_DELAY_INTERVAL)->setText("42");
      if (bEscape)
        Key(m_host.CurrentDialog(), Qt::Key_Escape);
      else
        Click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(m_host), IDCANCEL);
    EXPECT_EQ(dlg.m_nInterval, 7u);
  }
}

TEST_F(QtDialogHostTest, TextDialogTakesCtrlEnterAsNewLineAndEnterAsOK) {
  CTestInputTextDialog dlg;
  // Window state is copied out while the dialog is open, because the host has no current dialog
  // once DoModal returns.
  bool bNoCloseBox = false;
  bool bAngle0Checked = false;
  WhenShown([&] {
    QWidget* pWindow = m_host.CurrentDialog();
    bNoCloseBox = !(pWindow->windowFlags() & Qt::WindowCloseButtonHint);
    bAngle0Checked = m_host.IsDlgButtonChecked(IDC_ANGLE_0);
    auto* pEdit = qobject_cast<QPlainTextEdit*>(m_host.Control(IDC_INPUT_TEXT));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pWindow->focusWidget(), pEdit);
    pEdit->insertPlainText("uno");
    Key(pEdit, Qt::Key_Return, Qt::ControlModifier);
    pEdit->insertPlainText("dos");
    EXPECT_TRUE(pWindow->isVisible());
    Click(IDC_ANGLE_90);
    EXPECT_FALSE(m_host.IsDlgButtonChecked(IDC_ANGLE_0));
    Key(pEdit, Qt::Key_Return);  // confirms the dialog
  });
  EXPECT_EQ(dlg.DoModal(m_host), IDOK);
  EXPECT_TRUE(bNoCloseBox);
  EXPECT_TRUE(bAngle0Checked);
  // The edit holds a bare line feed between the words; the transfer to the member turns it into
  // the CR LF pair.
  EXPECT_EQ(dlg.m_strText, "uno\r\ndos");
  EXPECT_EQ(dlg.m_nAngle, 90);
  EXPECT_EQ(dlg.m_commands, std::vector<int>{IDC_ANGLE_90});
}

TEST_F(QtDialogHostTest, ControlAccessBetweenTheDialogAndItsFields) {
  CTestInputTextDialog dlg;
  dlg.m_strText = "a\r\nb";
  dlg.m_nAngle = 90;
  WhenShown([&] {
    auto* pEdit = qobject_cast<QPlainTextEdit*>(m_host.Control(IDC_INPUT_TEXT));
    EXPECT_EQ(pEdit->toPlainText(), "a\nb");
    EXPECT_EQ(m_host.GetDlgItemText(IDC_INPUT_TEXT), "a\r\nb");
    EXPECT_TRUE(m_host.IsDlgButtonChecked(IDC_ANGLE_90));
    // Qt ignores an attempt to uncheck the checked button of an exclusive group, so the host needs
    // more than a plain setChecked(false). Clearing 90 must not check 0 in its place.
    m_host.CheckDlgButton(IDC_ANGLE_90, false);  // an exclusive radio can still be cleared
    EXPECT_FALSE(m_host.IsDlgButtonChecked(IDC_ANGLE_90));
    EXPECT_FALSE(m_host.IsDlgButtonChecked(IDC_ANGLE_0));
    m_host.SetWindowText("Otro título");
    EXPECT_EQ(m_host.CurrentDialog()->windowTitle(), QString::fromUtf8("Otro título"));
    EXPECT_EQ(m_host.GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(m_host.GetDlgItemText(12345), "");  // no such control
    Click(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(m_host), IDCANCEL);
  EXPECT_EQ(m_host.GetDlgItemText(IDC_INPUT_TEXT), "");  // no dialog any more
}

TEST_F(QtDialogHostTest, LayoutFollowsDialogUnitsAndGroupBoxesLetClicksThrough) {
  CTestInputTextDialog dlg;
  WhenShown([&] {
    QDialog* pWindow = m_host.CurrentDialog();
    // A horizontal unit is a quarter of cx and a vertical one an eighth of cy, rounded down. With
    // a base of 7 by 16, the width of 235 units gives 1645 / 4 = 411 pixels and the height of 117
    // gives 234.
    const SIZE base = CQtDialogHost::DialogBaseUnits(pWindow->font());
    EXPECT_EQ(pWindow->width(), 235 * base.cx / 4);
    EXPECT_EQ(pWindow->height(), 117 * base.cy / 8);
    QWidget* pRadio = m_host.Control(IDC_ANGLE_90);
    EXPECT_EQ(pRadio->x(), 195 * base.cx / 4);
    EXPECT_EQ(pRadio->y(), 40 * base.cy / 8);
    // The " Angulo" box comes last in the template but lies under the radios.
    for (QGroupBox* pGroup : pWindow->findChildren<QGroupBox*>()) {
      EXPECT_TRUE(pGroup->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // childAt passes over widgets that are transparent to the mouse, so it finds the radio even
    // where a group box covers the same point.
    EXPECT_EQ(pWindow->childAt(pRadio->geometry().center()), pRadio);
    auto* pOK = qobject_cast<QPushButton*>(m_host.Control(IDOK));
    EXPECT_TRUE(pOK->isDefault());
    Click(IDCANCEL);
  });
  dlg.DoModal(m_host);
}

TEST_F(QtDialogHostTest, CaptionLimitAndCloseBoxFromTheDialogAndItsTemplate) {
  CTestDelayDialog delay;
  delay.m_pCaption = "Velocidad de Simulación";
  WhenShown([&] {
    EXPECT_EQ(m_host.CurrentDialog()->windowTitle(), QString::fromUtf8("Velocidad de Simulación"));
    EXPECT_TRUE(m_host.CurrentDialog()->windowFlags() & Qt::WindowCloseButtonHint);
    Click(IDCANCEL);
  });
  delay.DoModal(m_host);

  CTestMacroNameDialog macro;
  WhenShown([&] {
    // The limit given to DDV_MaxChars also reaches the field as its maximum length. "SUMADOR4" has
    // exactly 8 characters and must come back uncut.
    EXPECT_EQ(Edit(IDC_MACRO_NAME)->maxLength(), 8);
    EXPECT_EQ(Edit(IDC_MACRO_NAME)->text(), "SUMA");
    Edit(IDC_MACRO_NAME)->setText("SUMADOR4");
    Click(IDOK);
  });
  EXPECT_EQ(macro.DoModal(m_host), IDOK);
  EXPECT_EQ(macro.m_strName, "SUMADOR4");
}

TEST_F(QtDialogHostTest, UnknownTemplateIsCancelledWithoutShowing) {
  // No WhenShown here: no dialog appears, and its script would fail on the missing one.
  CDialog dlg(4242);
  EXPECT_EQ(dlg.DoModal(m_host), IDCANCEL);
}

TEST_F(QtDialogHostTest, MessageBoxWaitsForTheUserOverTheOwner) {
  // A plain host, since the recording one would swallow the box.
  CQtDialogHost host;
  QString shown;
  QTimer poll;
  // MessageBox blocks in an event loop of its own, and this timer fires inside it. It has to be
  // started before the call and repeats, as the box may not be visible at the first tick.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
      auto* pBox = qobject_cast<QMessageBox*>(pWidget);
      if (pBox != nullptr && pBox->isVisible()) {
        shown = pBox->text();
        pBox->accept();
      }
    }
  });
  poll.start(10);
  host.MessageBox("Archivo no reconocido");
  poll.stop();
  EXPECT_EQ(shown, "Archivo no reconocido");
}

}  // namespace
