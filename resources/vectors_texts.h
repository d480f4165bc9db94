// The Spanish texts of the test-vectors window. The vectors file's own complaints (line,
// column and what was expected) are the command line's, shown after kFileError.
#pragma once

namespace vectors_text {

inline constexpr const char* kWindowTitle = "Probar con vectores";
inline constexpr const char* kOpen = "Abrir vectores…";
inline constexpr const char* kRunAgain = "Volver a probar";
inline constexpr const char* kCancel = "Cancelar";
inline constexpr const char* kOpenCaption = "Abrir vectores de prueba";
inline constexpr const char* kFileFilter = "Vectores de prueba (*.ktv);;Todos los archivos (*)";
inline constexpr const char* kNoFile = "Ningún archivo de vectores";
inline constexpr const char* kLineColumn = "Línea";
inline constexpr const char* kInputsColumn = "Entradas";
inline constexpr const char* kExpectedColumn = "Esperado";
inline constexpr const char* kActualColumn = "Obtenido";
inline constexpr const char* kUnsettled = "no se estabiliza";
inline constexpr const char* kRunning = "Probando… %1 filas";
// "%1 filas, todas correctas" / "%1 filas, %2 fallan"
inline constexpr const char* kAllPassed = "%1 filas, todas correctas";
inline constexpr const char* kSomeFailed = "%1 filas, %2 fallan";
inline constexpr const char* kCancelled = "Cancelado después de %1 filas (%2 fallan)";
inline constexpr const char* kFileError = "Error en el archivo de vectores: ";
inline constexpr const char* kCannotRead = "No se puede leer %1";
inline constexpr const char* kNoCircuit = "No hay ningún circuito que probar";
inline constexpr const char* kRowsNotKept = "Se muestran %1 filas; las demás se contaron sin guardarlas";
inline constexpr const char* kRowShown = "El circuito está en el estado de la fila de la línea %1";
inline constexpr const char* kCircuitChanged =
    "El circuito ha cambiado desde la prueba: vuelva a probar para ver el estado de una fila";
inline constexpr const char* kRowNotKept = "Esa fila no se guardó: no se puede reproducir su estado";
inline constexpr const char* kClickHint = "Un clic en una fila pone el circuito en el estado de esa fila.";

}  // namespace vectors_text
