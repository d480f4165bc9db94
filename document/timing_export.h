// "Exportar cronograma": the timing diagram's history written to a file the user chose.
#pragma once

#include <string>

class CShellServices;
class CTimingRecorder;

// True for a name that asks for a Value Change Dump (".vcd", any case); CSV otherwise.
bool IsVcdFileName(const std::string& path);

// Writes the shown rows to path (a dump, or CSV), replacing the file only once the whole
// text is written. A failure leaves any previous file untouched and shows the save report
// with the file's name. strScope names the circuit in a dump.
bool ExportTimingDiagram(CShellServices& shell, const std::string& path, const CTimingRecorder& recorder,
                         const std::string& strScope);
