// How the application object gets its main window. The window belongs to the layers
// above (the frame's logic in app/, its Qt window in gui/); they are only named here.
#pragma once

class CKestruneApp;
class CKestruneDoc;
class CMainFrame;

// Makes the main window with its view for the document. The platform owns the window;
// null when it cannot be made (its bars failed).
class CFrameFactory {
 public:
  virtual ~CFrameFactory() = default;
  virtual CMainFrame* CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) = 0;
  virtual void DestroyMainFrame() = 0;
};
