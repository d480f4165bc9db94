// Why the editor refused an action: shown in the status bar's message pane beside the
// beep, for users who hear no sound.
#pragma once

inline constexpr const char* kNothingToMakeMacro = "No se puede hacer una macro: el dibujo está vacío";
inline constexpr const char* kMacroNotMade = "No se puede hacer la macro de este dibujo";
inline constexpr const char* kCannotPlaceTouching = "No se puede colocar: los símbolos se tocarían";
inline constexpr const char* kCannotDropTouching = "No se puede soltar: los símbolos se tocarían";
inline constexpr const char* kCannotDropOutside = "No se puede soltar: el símbolo quedaría fuera del dibujo";
inline constexpr const char* kCannotPlaceOutside = "No se puede colocar: el símbolo quedaría fuera del dibujo";
inline constexpr const char* kMacroTooDeepToPlace =
    "No se puede colocar: la macro anidaría demasiados niveles de macros";
inline constexpr const char* kNoOutputHere = "No se puede conectar: aquí no hay ninguna salida";
inline constexpr const char* kInputAlreadyLinked = "No se puede conectar: esa entrada ya tiene una conexión";
inline constexpr const char* kNoFreeInputHere = "No se puede conectar: aquí no hay ninguna entrada libre";
inline constexpr const char* kNoInputHere = "No se puede suprimir: aquí no hay ninguna entrada conectada";
inline constexpr const char* kNoSymbolHere = "No se puede suprimir: aquí no hay ningún símbolo";
inline constexpr const char* kNotWhileDragging = "Suelte antes el botón izquierdo";
inline constexpr const char* kEmptyText = "Texto vacío: no hay nada que colocar";
inline constexpr const char* kCannotPasteHere = "No se puede pegar aquí: los símbolos se tocarían";
inline constexpr const char* kNothingSelected = "No hay nada seleccionado";
inline constexpr const char* kNothingToPaste = "El portapapeles no tiene ningún circuito";
inline constexpr const char* kNoOutputToProbe = "No se puede poner una sonda: aquí no hay ninguna salida";
inline constexpr const char* kNoDialogsHere = "Esta orden no está disponible aquí";
inline constexpr const char* kNothingToUndo = "No hay nada que deshacer";
inline constexpr const char* kNothingToRedo = "No hay nada que rehacer";
