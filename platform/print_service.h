// Printing as the frame offers it: Print Setup, Print and Print Preview. The window's
// platform supplies it (gui/: Qt's print dialogs painting the canvas with the
// view's own paint routine); without one the three commands stay disabled.
#pragma once

class CPrintService {
 public:
  virtual ~CPrintService() = default;
  // The page setup dialog; what it chooses is kept for the next runs.
  virtual void PrintSetup() = 0;
  // The print dialog, then the canvas on the chosen printer.
  virtual void Print() = 0;
  // The preview of the printed page, from which it may also be printed.
  virtual void PrintPreview() = 0;
};
