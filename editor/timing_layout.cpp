/*
 * Turns the rows of a timing diagram into text and back, and makes the settings key for a
 * document's path. Describing writes a line per default or probe row and names its symbol by place
 * in the circuit; applying reads the lines in order and moves each row it matches to the next
 * place from the top. The circuit's symbols must therefore stand in the same order both times.
 */
#include "editor/timing_layout.h"

#include <sstream>
#include <unordered_map>

#include "model/data_model.h"
#include "model/timing_recorder.h"

std::string TimingLayoutKey(const std::string& strDocumentPath) {
  // "a/b%" gives "cronograma/a%2Fb%25". Without escaping "%" as well, the paths "a/b" and "a%2Fb"
  // would share one key.
  std::string strKey = "cronograma/";
  for (char c : strDocumentPath) {
    if (c == '/')
      strKey += "%2F";
    else if (c == '\\')
      strKey += "%5C";
    else if (c == '%')
      strKey += "%25";
    else
      strKey += c;
  }
  return strKey;
}

std::string DescribeTimingLayout(const CTimingRecorder& recorder, const CDataModel& circuit) {
  std::unordered_map<const CLogicSymbol*, size_t> placeOf;
  for (size_t i = 0; i < circuit.GetSymbols().size(); ++i) placeOf[circuit.GetSymbols()[i].get()] = i;
  std::string strOut;
  for (const auto& pRow : recorder.Rows()) {
    if (pRow->m_nOrigin != ROW_DEFAULT && pRow->m_nOrigin != ROW_PROBE) continue;
    const auto it = placeOf.find(pRow->m_pSymbol);
    if (it == placeOf.end()) continue;
    strOut += pRow->m_nOrigin == ROW_PROBE ? "S " : "D ";
    // A hidden probe named Q on output 1 of the fourth symbol gives "S 3 1 1 Q". The name comes
    // last because it may hold blanks.
    strOut += std::to_string(it->second) + " " + std::to_string(pRow->m_nOrigin == ROW_PROBE ? pRow->m_nOutput : 0) +
              " " + (pRow->m_bHidden ? "1" : "0") + " " + pRow->m_strName + "\n";
  }
  return strOut;
}

void ApplyTimingLayout(CTimingRecorder& recorder, const CDataModel& circuit, const std::string& strLayout) {
  std::istringstream in(strLayout);
  std::string strLine;
  size_t nPlace = 0;  // where the next described row goes
  while (std::getline(in, strLine)) {
    std::istringstream line(strLine);
    std::string strOrigin;
    size_t nSymbol = 0;
    int nOutput = 0, nHidden = 0;
    if (!(line >> strOrigin >> nSymbol >> nOutput >> nHidden) || nSymbol >= circuit.GetSymbols().size()) continue;
    std::string strName;
    std::getline(line >> std::ws, strName);
    const CLogicSymbol& symbol = *circuit.GetSymbols()[nSymbol];
    CTimingRow* pRow = nullptr;
    if (strOrigin == "S") {
      pRow = recorder.AddProbe(symbol, nOutput);
    } else if (strOrigin == "D") {
      for (const auto& p : recorder.Rows())
        if (p->m_nOrigin == ROW_DEFAULT && p->m_pSymbol == &symbol) pRow = p.get();
    }
    const int nIndex = recorder.IndexOf(pRow);
    // Places below nPlace are already filled, so a second line for a row finds it there and leaves
    // it alone.
    if (nIndex < 0 || static_cast<size_t>(nIndex) < nPlace) continue;  // unknown, or named twice
    recorder.RenameRow(static_cast<size_t>(nIndex), strName);
    recorder.SetHidden(static_cast<size_t>(nIndex), nHidden != 0);
    recorder.MoveRow(static_cast<size_t>(nIndex), nPlace++);
  }
}
