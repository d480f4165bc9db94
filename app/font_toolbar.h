// The text-format bar (toolbar 348) and its face box, control 1233. The box takes the
// place of the bar's first button and lists the installed scalable faces, sorted; the
// face the user chooses goes to the active view, and the view shows back the face of
// the selected labels (or of the next label) through ShowFace.
//
// This is the bar's logic; gui/ gives it a real combo box through CFaceBox and
// the display's fonts as ENUMFONTFACE records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/face_box.h"

class CKestruneView;

class CFontToolBar {
 public:
  static constexpr int kFaceBoxWidth = 200;
  static constexpr int kFaceBoxListHeight = 200;  // the open list

  // The font of the box: the desktop's interface face (an empty face name), character
  // height 13, normal weight.
  static LOGFONT GetFaceBoxFont();
  // The faces the box lists: each TrueType face once, sorted as the box sorts its list
  // (ignoring case).
  static std::vector<std::string> ListFaces(const std::vector<ENUMFONTFACE>& fonts);

  // The box (none when it could not be created) and the way to the active view.
  void AttachFaceBox(CFaceBox* pBox) { m_pFaceBox = pBox; }
  CFaceBox* GetFaceBox() const { return m_pFaceBox; }
  void SetActiveView(std::function<CKestruneView*()> fnView) { m_fnActiveView = std::move(fnView); }

  void FillFaceBox(const std::vector<ENUMFONTFACE>& fonts);
  // The first entry that begins with face, ignoring case; -1 for an empty face or none.
  int FindFaceEntry(const std::string& face) const;
  // Selects the entry of a face. An empty face (labels of different faces) shows no
  // entry; a face that is not installed shows its name in the edit field.
  void ShowFace(const std::string& face);
  // The user chose entry nIndex: the active view applies its face.
  void OnSelChangeFace(int nIndex);

 private:
  CFaceBox* m_pFaceBox = nullptr;
  std::function<CKestruneView*()> m_fnActiveView;
};
