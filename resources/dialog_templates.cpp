// The dialog templates, control by control in tab order, in dialog units.
#include <array>

#include "platform/dialog.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"

namespace {

// Controls are given as x, y, width, height, the way dialog editors show them.
DLGITEM Control(DLGITEM::Kind kind, int id, const char* text, int x, int y, int cx, int cy, unsigned style = 0) {
  return DLGITEM{kind, id, text, RECT{x, y, x + cx, y + cy}, style};
}

DLGTEMPLATE AboutBox() {
  return DLGTEMPLATE{
      static_cast<int>(IDD_ABOUTBOX),
      "Acerca de Kestrune",
      "MS Shell Dlg",
      8,
      SIZE{307, 187},
      {
          Control(DLGITEM::Icon, IDC_STATIC, "128", 7, 7, 20, 20),
          Control(DLGITEM::Label, IDC_STATIC, "Kestrune   Versión 2.1   (18 de abril de 2016)", 34, 9, 195, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Copyright © 2016. Todos los derechos reservados.", 34, 20, 195, 9),
          Control(DLGITEM::Bitmap, IDC_STATIC, "336", 236, 7, 64, 39),
          Control(DLGITEM::Bitmap, IDC_STATIC, "337", 7, 50, 32, 30),
          Control(DLGITEM::Label, IDC_STATIC, "Instituto Politécnico de Valdelora", 46, 52, 185, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Departamento de Sistemas Digitales", 46, 63, 185, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Autor:", 46, 81, 26, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Marta Quesada Ibarra", 74, 81, 150, 9),
          Control(DLGITEM::Bitmap, IDC_STATIC, "342", 7, 102, 85, 25),
          Control(DLGITEM::Label, IDC_STATIC, "Talleres Brezo, Lógica Aplicada", 100, 105, 200, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Circuitos claros, ideas claras", 100, 116, 200, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Valdelora, abril de 2016", 7, 144, 200, 9),
          Control(DLGITEM::Button, IDC_ABOUT_MANUAL, "Manual del usuario...", 7, 166, 80, 14),
          Control(DLGITEM::Button, IDC_ABOUT_WEBSITE, "www.talleresbrezo.example", 93, 166, 120, 14),
          Control(DLGITEM::DefButton, IDOK, "Aceptar", 250, 166, 50, 14),
      },
  };
}

DLGTEMPLATE DecoderValue() {
  return DLGTEMPLATE{
      static_cast<int>(IDD_DECODER_VALUE),
      "Valor del Decodificador",
      "MS Shell Dlg",
      8,
      SIZE{139, 62},
      {
          Control(DLGITEM::DefButton, IDOK, "Aceptar", 7, 41, 50, 14),
          Control(DLGITEM::Button, IDCANCEL, "Cancelar", 81, 41, 50, 14),
          Control(DLGITEM::Label, IDC_STATIC, "Valor :", 22, 19, 22, 8),
          Control(DLGITEM::Edit, IDC_DECODER_VALUE, "", 47, 18, 40, 12, ES_AUTOHSCROLL),
      },
  };
}

DLGTEMPLATE Delay() {
  return DLGTEMPLATE{
      static_cast<int>(IDD_DELAY),
      "Frecuencia de la señal",
      "MS Shell Dlg",
      8,
      SIZE{167, 70},
      {
          Control(DLGITEM::DefButton, IDOK, "Aceptar", 37, 49, 50, 14),
          Control(DLGITEM::Button, IDCANCEL, "Cancelar", 91, 49, 50, 14),
          Control(DLGITEM::Label, IDC_STATIC, "Intervalo en 1/10 de segundos :", 7, 28, 104, 8),
          Control(DLGITEM::Edit, IDC_DELAY_INTERVAL, "", 120, 26, 40, 14, ES_AUTOHSCROLL),
          Control(DLGITEM::Icon, IDC_STATIC, "339", 7, 7, 20, 20),
      },
  };
}

DLGTEMPLATE MacroName() {
  return DLGTEMPLATE{
      static_cast<int>(IDD_MACRO_NAME),
      "Macro Símbolo",
      "MS Shell Dlg",
      8,
      SIZE{187, 85},
      {
          Control(DLGITEM::Icon, IDC_STATIC, "128", 7, 7, 20, 20),
          Control(DLGITEM::Label, IDC_STATIC, "Nombre :", 36, 12, 46, 8),
          Control(DLGITEM::Edit, IDC_MACRO_NAME, "", 86, 10, 60, 14, ES_AUTOHSCROLL),
          Control(DLGITEM::Label, IDC_STATIC, "Descripción :", 36, 34, 46, 8),
          Control(DLGITEM::Edit, IDC_MACRO_DESCRIPTION, "", 86, 32, 94, 14, ES_AUTOHSCROLL),
          Control(DLGITEM::DefButton, IDOK, "Aceptar", 36, 64, 50, 14),
          Control(DLGITEM::Button, IDCANCEL, "Cancelar", 100, 64, 50, 14),
      },
  };
}

DLGTEMPLATE InputText() {
  DLGTEMPLATE dlg{
      static_cast<int>(IDD_INPUT_TEXT),
      "Captura de un texto",
      "MS Sans Serif",
      8,
      SIZE{235, 117},
      {
          Control(DLGITEM::GroupBox, IDC_STATIC, " Texto ", 5, 5, 170, 71),
          Control(DLGITEM::MultiLineEdit, IDC_INPUT_TEXT, "", 10, 16, 160, 53,
                  ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL),
          Control(DLGITEM::AutoRadio, IDC_ANGLE_0, "0 °", 195, 23, 25, 10),
          Control(DLGITEM::AutoRadio, IDC_ANGLE_90, "90 °", 195, 40, 29, 10),
          Control(DLGITEM::DefButton, IDOK, "OK", 58, 97, 45, 15),
          Control(DLGITEM::Button, IDCANCEL, "Anular", 130, 97, 45, 15),
          Control(DLGITEM::Label, IDC_STATIC, "Para pasar a la siguiente línea, haga CTRL-ENTER", 10, 80, 166, 12),
          Control(DLGITEM::GroupBox, IDC_STATIC, " Angulo", 182, 5, 47, 71),
      },
  };
  // The dialog drops its system menu when it starts, so its caption has no close box.
  dlg.bNoCloseBox = true;
  return dlg;
}

}  // namespace

const DLGTEMPLATE* FindDialogTemplate(int nId) {
  static const std::array<DLGTEMPLATE, 5> kTemplates{AboutBox(), DecoderValue(), Delay(), MacroName(), InputText()};
  for (const DLGTEMPLATE& dlg : kTemplates) {
    if (dlg.id == nId) return &dlg;
  }
  return nullptr;
}
