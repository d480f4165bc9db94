// The rows of a document's timing diagram as the user arranged them: probes, names, order
// and hidden rows, kept in the user's settings under the document's full path (the circuit
// file itself does not change), written whenever they change and read back on open.
#pragma once

#include <string>

class CDataModel;
class CSettingsStore;
class CTimingRecorder;

// The settings key of a document's rows: its path with the characters a settings key
// gives a meaning to ("/", "\", "%") escaped.
std::string TimingLayoutKey(const std::string& strDocumentPath);

// One line per row, in the rows' order: "D" (a default row) or "S" (a probe), the
// symbol's place in the circuit, the output's index, 1 when hidden, and the name.
std::string DescribeTimingLayout(const CTimingRecorder& recorder, const CDataModel& circuit);

// Brings back the rows of a description on a recorder synchronised with the circuit:
// probes are put back, names and hidden rows restored, and rows ordered as described
// (rows it does not name follow). Lines that no longer fit the circuit are skipped.
void ApplyTimingLayout(CTimingRecorder& recorder, const CDataModel& circuit, const std::string& strLayout);
