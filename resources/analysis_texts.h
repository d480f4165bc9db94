// The Spanish texts of the circuit analysis: the expression reader's complaints, the
// analysis window's labels and messages, the names of the minimisers.
#pragma once

namespace analysis_text {

// Expression errors (after "posición N: ").
inline constexpr const char* kEmpty = "no hay ninguna salida (escriba NOMBRE = expresión)";
inline constexpr const char* kExpectedOperand = "se esperaba un nombre, 0, 1, «~» o «(»";
inline constexpr const char* kUnclosed = "falta «)»";
inline constexpr const char* kUnexpected = "sobra";
inline constexpr const char* kInvalidCharacter = "carácter no válido";
inline constexpr const char* kBadConstant = "las únicas constantes son 0 y 1";
inline constexpr const char* kMissingName = "falta el nombre de la salida (NOMBRE = expresión)";
inline constexpr const char* kDuplicateOutput = "la salida ya está escrita";
inline constexpr const char* kOutputAsInput = "es una salida y no puede ser también entrada";
inline constexpr const char* kTooManyInputs = "más de 24 entradas";
inline constexpr const char* kPosition = "posición";
inline constexpr const char* kLine = "línea";
inline constexpr const char* kColumn = "columna";

// Minimisers.
inline constexpr const char* kExactMinimiser = "Quine–McCluskey, mínimo exacto";
inline constexpr const char* kGreedyCoverMinimiser = "Quine–McCluskey con cobertura aproximada";
inline constexpr const char* kHeuristicMinimiser = "heurístico (más de 12 entradas)";
inline constexpr const char* kTooManyTerms = "demasiados términos para mostrarlos";

// The analysis window.
inline constexpr const char* kMenuCircuit = "&Circuito";
inline constexpr const char* kAnalyseCommand = "&Analizar circuito…";
inline constexpr const char* kAnalysePrompt =
    "Tabla de verdad, expresiones y mapa de Karnaugh del circuito\nAnalizar circuito";
inline constexpr const char* kWindowTitle = "Análisis del circuito";
inline constexpr const char* kTableTab = "Tabla de verdad";
inline constexpr const char* kExpressionsTab = "Expresiones";
inline constexpr const char* kMapTab = "Mapa de Karnaugh";
inline constexpr const char* kCancel = "Cancelar";
inline constexpr const char* kComputing = "Calculando la tabla de verdad…";
inline constexpr const char* kCancelled = "Cálculo cancelado";
inline constexpr const char* kCopyText = "Copiar como texto";
inline constexpr const char* kExportCsv = "Exportar CSV…";
inline constexpr const char* kCsvFilter = "Valores separados por comas (*.csv)";
inline constexpr const char* kExportVectors = "Exportar como vectores…";
inline constexpr const char* kVectorsFilter = "Vectores de prueba (*.ktv)";
inline constexpr const char* kVectorsComment =
    "Vectores de la tabla de verdad del análisis del circuito; X: la salida no se comprueba.";
inline constexpr const char* kBuild = "Construir circuito";
inline constexpr const char* kGatesPlain = "AND, OR y NOT";
inline constexpr const char* kGatesNand = "Solo NAND";
inline constexpr const char* kGatesNor = "Solo NOR";
inline constexpr const char* kApplyExpressions = "Aplicar expresiones";
inline constexpr const char* kSumOfProducts = "Suma de productos";
inline constexpr const char* kProductOfSums = "Producto de sumas";
inline constexpr const char* kMinimiser = "Método";
inline constexpr const char* kOutput = "Salida";
inline constexpr const char* kHoldsState =
    "El circuito guarda estado: algunas filas dan otro resultado partiendo de todo a 0.";
inline constexpr const char* kOscillates = "E: la salida oscila en esa fila.";
inline constexpr const char* kNoInputs = "El circuito no tiene entradas (símbolos binarios, pulsos o decodificadores).";
inline constexpr const char* kNoOutputs = "El circuito no tiene salidas.";
inline constexpr const char* kMapNeeds = "El mapa de Karnaugh se dibuja para 2 a 6 entradas.";
inline constexpr const char* kCellHelp = "Clic en una celda de salida: 0 → 1 → X → 0.";
inline constexpr const char* kWriteFailed = "No se pudo escribir el archivo.";
inline constexpr const char* kTooManyInputBits =
    "El circuito tiene más de 24 bits de entrada: la tabla tendría demasiadas filas.";
inline constexpr const char* kNotAnalysable = "El circuito tiene símbolos que no se pueden analizar.";
inline constexpr const char* kTableTooLargeToBuild = "La tabla da demasiados términos para construir el circuito.";

}  // namespace analysis_text
