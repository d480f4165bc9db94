#include "document/open_failure.h"

#include "document/kestrune_doc.h"

const char* const kFileNotFound = "El archivo no existe.";
const char* const kFileUnreadable = "No se puede leer el archivo.";

std::string ArchiveFailureCause(CArchiveException::Cause cause) {
  switch (cause) {
    case CArchiveException::endOfFile: return "El archivo termina antes de tiempo: está cortado.";
    case CArchiveException::badClass: return "El archivo contiene un objeto de una clase desconocida.";
    case CArchiveException::badSchema: return "El archivo contiene un objeto de una versión desconocida.";
    case CArchiveException::badIndex: return "El archivo remite a un objeto que no contiene.";
    case CArchiveException::none:
    case CArchiveException::generic:
    case CArchiveException::badFormat: break;
  }
  return "El archivo contiene datos que no son válidos.";
}

std::string OpenFailureMessage(const std::string& path, const std::string& cause) {
  return std::string(kFailedToOpenDocument) + "\n" + path + "\n" + cause;
}
