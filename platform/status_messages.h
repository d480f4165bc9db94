// A short message in the status bar's message pane: why an action was refused, or what a
// command did that the user might not expect. It stays a few seconds, then the pane
// shows its idle text again.
#pragma once

#include <string>

class CStatusMessages {
 public:
  virtual ~CStatusMessages() = default;
  // How long a message stays in the pane.
  static constexpr int kShowMs = 5000;
  virtual void ShowStatusMessage(const std::string& text) = 0;
};
