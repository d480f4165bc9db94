/*
 * Moves whole files between disk and memory, and turns a failed load into a message and an exit
 * status. LoadCircuitFile gets the bytes from ReadWholeFile and sorts what ReadCircuitFile makes
 * of them into contents, a refusal or an archive error. The two byte-level functions print nothing
 * and return false on failure, so their callers word the message.
 */
#include "tools/kestrune_cli/cli_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/archive.h"
#include "tools/kestrune_cli/cli.h"

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // On some platforms a directory opens as a stream and fails only when read. With the error_code
  // overload a failed lookup does not throw and the open below decides.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes beside the target and renames, so that a failed write leaves the old file whole.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes the buffered bytes out now, so that a full disk shows in the stream's state before
    // the old file is replaced.
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<CCircuitFileContents> LoadCircuitFile(const std::string& path, std::ostream& err, int& nExitStatus) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    err << "kestrune-cli: cannot read " << path << "\n";
    nExitStatus = CLI_ARCHIVE_ERROR;
    return std::nullopt;
  }
  try {
    CCircuitFileContents contents = ReadCircuitFile(bytes, IsMacroFileName(path));
    switch (contents.m_nStatus) {
      case CCircuitFileContents::statusNotRecognised:
        err << kUnrecognisedFileMessage.c_str() << "\n";
        nExitStatus = CLI_FILE_REFUSED;
        return std::nullopt;
      case CCircuitFileContents::statusNewerVersion:
      case CCircuitFileContents::statusNewerAddition:
        err << RefusalMessage(contents.m_nStatus) << "\n";
        nExitStatus = CLI_FILE_REFUSED;
        return std::nullopt;
      // An empty file is a successful load: the caller gets contents and status 0.
      case CCircuitFileContents::statusRead:
      case CCircuitFileContents::statusEmptyFile: break;
    }
    nExitStatus = CLI_OK;
    return contents;
  } catch (const CArchiveException& e) {
    // Only archive errors are handled here; other exceptions travel up to RunKestruneCli.
    err << "kestrune-cli: " << path << ": archive error: " << CArchiveException::CauseText(e.m_cause) << "\n";
    nExitStatus = CLI_ARCHIVE_ERROR;
    return std::nullopt;
  }
}
