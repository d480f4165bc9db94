// No exception leaves a handler into Qt's event loop. Every entry point from Qt into the
// program (an event of the view, a menu command or shortcut, a dialog's button, dropped
// files, a timer) runs its work through GuardQtEntry. An exception that escapes the work
// is written to the log and shown in a message box that does not block (a modal report
// would stop the timers and could re-enter the handler that failed); the program goes on.
#pragma once

#include <exception>

class QWidget;

// The report of an escaped exception: the log line, and the box over pOwner (none when a
// report is already on the screen). pszWhat is null for an exception of unknown type.
void ReportEscapedException(QWidget* pOwner, const char* pszWhere, const char* pszWhat);

// Runs fn; true when it ended without an exception.
template <typename Fn>
bool GuardQtEntry(QWidget* pOwner, const char* pszWhere, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ReportEscapedException(pOwner, pszWhere, e.what());
  } catch (...) {
    ReportEscapedException(pOwner, pszWhere, nullptr);
  }
  return false;
}
