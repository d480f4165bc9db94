/*
 * Builds the whole diagram text in memory, in the format the path's ending selects, then hands it
 * to the shell in one write.
 */
#include "document/timing_export.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "document/kestrune_doc.h"
#include "model/timing_recorder.h"
#include "model/waveform_writers.h"
#include "platform/document.h"

bool IsVcdFileName(const std::string& path) {
  // A three-character path would wrap the unsigned subtraction below, and substr would throw.
  if (path.size() < 4) return false;
  std::string strExt = path.substr(path.size() - 4);
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined.
  std::transform(strExt.begin(), strExt.end(), strExt.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return strExt == ".vcd";
}

bool ExportTimingDiagram(CShellServices& shell, const std::string& path, const CTimingRecorder& recorder,
                         const std::string& strScope) {
  const std::string strText =
      IsVcdFileName(path) ? WriteVcd(recorder, strScope, ShownRowVariables(recorder)) : WriteCsv(recorder);
  // An empty path skips the write and is reported like a failed one.
  if (!path.empty() && shell.WriteFileAtomically(path, std::vector<uint8_t>(strText.begin(), strText.end())))
    return true;
  shell.MessageBox(std::string(kFailedToSaveDocument) + "\n" + path);
  return false;
}
