// The text-format bar's face box: a list of font faces with an edit field, and the
// display's fonts it is filled from. gui/ gives it a real combo box.
#pragma once

#include <string>

// One font of the display's font enumeration.
struct ENUMFONTFACE {
  std::string strFaceName;
  bool bTrueType = false;  // a scalable outline face
};

// What the bar needs of its face box: a list with an edit field.
class CFaceBox {
 public:
  virtual ~CFaceBox() = default;
  virtual void AddString(const std::string& face) = 0;  // appended after the others
  virtual int GetCount() const = 0;
  virtual std::string GetLBText(int nIndex) const = 0;
  virtual void SetCurSel(int nIndex) = 0;  // -1: no entry selected
  virtual void SetEditText(const std::string& text) = 0;
};
