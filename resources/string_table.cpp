#include "resources/string_table.h"

#include <algorithm>
#include <array>

#include "resources/ids.h"

namespace {

struct STRINGDEF {
  UINT nId;
  const char* text;
};

// Sorted by id so that a lookup is a binary search.
constexpr std::array kStrings = std::to_array<STRINGDEF>({
    {IDS_DOCUMENT_STRING,
     "Kestrune\nNuevo\nKestrune\nKestrune Files (*.ktc  | *.mtc)\n.?tc\nKestrune.Document\nKestrune.Document"},
    {ID_TOOL_NOT, "Crea un símbolo NOT\nSímbolo NOT"},
    {ID_TOOL_AND, "Crea un símbolo AND\nSímbolo AND"},
    {ID_TOOL_NAND, "Crea un símbolo NAND\nSímbolo NAND"},
    {ID_TOOL_OR, "Crea un símbolo OR\nSímbolo OR"},
    {ID_TOOL_NOR, "Crea un símbolo NOR\nSímbolo NOR"},
    {ID_TOOL_XOR, "Crea un símbolo XOR\nSímbolo XOR"},
    {ID_TOOL_SELECT, "Selecciona y desplaza\nSelección Punto"},
    {ID_TOOL_LINK, "Crea una CONEXION entre símbolo\nCONEXION"},
    {ID_TOOL_DELETE_SYMBOL, "Suprime un símbolo\nSuprime Símbolo"},
    {ID_TOOL_DATA, "Crea un símbolo BINARIO\nSímbolo BINARIO"},
    {ID_TOOL_PULSE, "Crea un símbolo PULSO\nSímbolo PULSO"},
    {ID_TOOL_ENCODER8, "Crea un símbolo ENCODER 8\nSímbolo ENCODER 8"},
    {ID_TOOL_ENCODER4, "Crea un símbolo ENCODER 4\nSímbolo ENCODER 4"},
    {ID_TOOL_DECODER4, "Crea un símbolo DECODER 4\nSímbolo DECODER 4"},
    {ID_TOOL_DELETE_LINK, "Suprime una conexión\nSuprime Conexión"},
    {ID_SIMULATOR_SPEED, "Fecuencia de la simulación\nFrecuencia Simulador"},
    {ID_SIMULATOR, "Activa el simulador\nSimulador"},
    {ID_TOOL_CONTACTOR, "Crea un símbolo CONTACTOR\nSímbolo CONTACTOR"},
    {ID_TOOL_MACRO, "Crea un símbolo MACRO\nSímbolo MACRO"},
    {ID_INDICATOR_MACRO, "MACRO"},
    {ID_VIEW_TIMING, "Mostrar u ocultar el cronograma de las señales\nCronograma"},
    {ID_FILE_EXPORT_TIMING, "Guardar el cronograma como VCD o CSV\nExportar cronograma"},
    {ID_TIMING_CLEAR, "Vaciar el cronograma\nBorrar cronograma"},
    {ID_TOOL_PROBE, "Pone o quita una sonda en la salida de un símbolo\nSonda"},
    {ID_VIEW_ZOOM_IN, "Muestra el dibujo más grande\nAcercar"},
    {ID_VIEW_ZOOM_OUT, "Muestra el dibujo más pequeño\nAlejar"},
    {ID_VIEW_ZOOM_ACTUAL, "Muestra el dibujo a su tamaño real (100 %)\nTamaño real"},
    {ID_VIEW_ZOOM_FIT, "Muestra todo el dibujo en la ventana\nVer todo el dibujo"},
    {ID_INDICATOR_ZOOM, "100 %"},
    {AFX_IDS_APP_TITLE, "Kestrune"},
    {AFX_IDS_IDLEMESSAGE, "Listo"},
    {ID_FILE_NEW, "Crear un documento nuevo\nNuevo"},
    {ID_FILE_OPEN, "Abrir un documento existente\nAbrir"},
    {ID_FILE_SAVE, "Guardar el documento activo\nGuardar"},
    {ID_FILE_SAVE_AS, "Guardar el documento activo con un nombre nuevo\nGuardar como"},
    {ID_FILE_PRINT_SETUP, "Cambiar las opciones de impresora y de impresión\nConfigurar impresión"},
    {ID_FILE_PRINT, "Imprimir el documento activo\nImprimir"},
    {ID_FILE_PRINT_PREVIEW, "Mostrar páginas completas\nVista previa de impresión"},
    {57616, "Abrir este documento"},
    {57617, "Abrir este documento"},
    {57618, "Abrir este documento"},
    {57619, "Abrir este documento"},
    {57620, "Abrir este documento"},
    {57621, "Abrir este documento"},
    {57622, "Abrir este documento"},
    {57623, "Abrir este documento"},
    {57624, "Abrir este documento"},
    {57625, "Abrir este documento"},
    {57626, "Abrir este documento"},
    {57627, "Abrir este documento"},
    {57628, "Abrir este documento"},
    {57629, "Abrir este documento"},
    {57630, "Abrir este documento"},
    {57631, "Abrir este documento"},
    {ID_EDIT_COPY, "Copiar la selección y la coloca en el Portapapeles\nCopiar"},
    {ID_EDIT_CUT, "Cortar la selección y la coloca en el Portapapeles\nCortar"},
    {ID_EDIT_PASTE, "Insertar el contenido del Portapapeles\nPegar"},
    {ID_EDIT_SELECT_ALL, "Seleccionar todo el documento\nSeleccionar todo"},
    {ID_EDIT_UNDO, "Deshacer la última acción\nDeshacer"},
    {ID_EDIT_REDO, "Rehacer la última acción deshecha\nRehacer"},
    {ID_APP_ABOUT, "Mostrar la información del programa, el número de versión y el aviso de derechos\nAcerca de"},
    {ID_APP_EXIT, "Salir de la aplicación; permite guardar documentos\nSalir"},
    {ID_NEXT_PANE, "Cambiar al siguiente panel de la ventana\nPanel siguiente"},
    {ID_PREV_PANE, "Cambiar al panel anterior de la ventana\nPanel anterior"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Mostrar u ocultar la barra de herramientas\nAlternar barra de herramientas"},
    {ID_VIEW_STATUS_BAR, "Mostrar u ocultar la barra de estado\nAlternar barra de estado"},
});

constexpr bool IsSortedById() {
  for (size_t i = 1; i < kStrings.size(); ++i) {
    if (kStrings[i - 1].nId >= kStrings[i].nId) return false;
  }
  return true;
}
static_assert(IsSortedById(), "the string table must stay sorted by id, without duplicates");

}  // namespace

const char* LoadResourceString(UINT nId) {
  auto it =
      std::lower_bound(kStrings.begin(), kStrings.end(), nId, [](const STRINGDEF& s, UINT id) { return s.nId < id; });
  if (it == kStrings.end() || it->nId != nId) return nullptr;
  return it->text;
}

std::string GetResourceStringField(UINT nId, int nField) {
  const char* text = LoadResourceString(nId);
  if (text == nullptr || nField < 0) return {};
  std::string_view rest(text);
  for (int i = 0; i < nField; ++i) {
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return {};
    rest.remove_prefix(nl + 1);
  }
  return std::string(rest.substr(0, rest.find('\n')));
}

std::string GetCommandPrompt(UINT nId) { return GetResourceStringField(nId, 0); }

std::string GetCommandToolTip(UINT nId) { return GetResourceStringField(nId, 1); }
