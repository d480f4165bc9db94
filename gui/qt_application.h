// The Qt side of the application object: the factory that makes the main window for the
// document, and the program's start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "platform/frame_factory.h"

class CDialogHost;
class CQtMainWindow;
class CQtPrinting;

class CQtFrameFactory : public CFrameFactory {
 public:
  explicit CQtFrameFactory(CDialogHost& dialogs);
  ~CQtFrameFactory() override;
  CMainFrame* CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) override;
  void DestroyMainFrame() override;
  CQtMainWindow* GetMainWindow() const { return m_pWindow.get(); }
  CQtPrinting* GetPrinting() const { return m_pPrinting.get(); }

 private:
  CDialogHost& m_dialogs;
  std::unique_ptr<CQtPrinting> m_pPrinting;  // the window's frame refers to it: it goes last
  std::unique_ptr<CQtMainWindow> m_pWindow;
};

// Where the settings live: the company key and the application title. What earlier
// versions kept under "Kestrune" moves there now (CQtSettingsStore::MoveEarlierSettings).
void SetApplicationIdentity();

// Chooses the language the program speaks (resources/language_choice.h) from "--lang",
// which it takes out of args, the choice kept in the settings and the system's settings,
// before any window is made. An unknown "--lang" is reported on the error output and passed
// over.
void ChooseProgramLanguage(std::vector<std::string>& args);

// Qt's own dialogs and buttons (message boxes, file and print dialogs) follow the program's
// language when Qt's translations for it are installed.
void InstallQtTranslations();
