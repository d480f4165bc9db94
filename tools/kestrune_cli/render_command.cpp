// kestrune-cli render: the canvas of a circuit or macro file as a PNG or SVG picture,
// painted by the canvas's own circuit painter. Needs the Qt adapters: present only in builds that
// define KESTRUNE_CLI_RENDER.
#ifdef KESTRUNE_CLI_RENDER

#include <algorithm>
#include <ostream>

#include "document/kestrune_doc.h"
#include "gui/qt_render.h"
#include "tools/kestrune_cli/cli_commands.h"
#include "tools/kestrune_cli/cli_files.h"

namespace {

// Used when --size is absent, and as the area --whole paints for an empty drawing. The help text
// below spells out this size and the limit, so they must change together.
constexpr SIZE kDefaultSize{1280, 800};
// The longest side in pixels, itself allowed, for --size and --whole alike.
constexpr int kMaxExtent = 16384;

constexpr const char* kRenderHelp =
    "Usage: kestrune-cli render FILE -o OUT [--size WxH | --whole] [--svg]\n"
    "\n"
    "Reads FILE as the editor opens it and paints its canvas as the editor shows it with\n"
    "the selection tool at 100 % (grid, symbols, links, labels; for a macro file the\n"
    "macro's red frame and label) into the picture OUT, a PNG picture or with --svg an SVG\n"
    "one: the top-left W x H pixels (default 1280x800, each side 1 to 16384), or with\n"
    "--whole the drawing's whole canvas (every symbol and a margin of one grid cell pair,\n"
    "each side at most 16384).\n";

// "WxH" with both sides within bounds.
std::optional<SIZE> ParseSize(const std::string& text) {
  // Splits at the first lowercase 'x' and leaves the rest to ParseCount: "800x600" gives 800 and
  // 600, while "800x", "x600" and "800x600x2" give nothing.
  const size_t nX = text.find('x');
  if (nX == std::string::npos) return std::nullopt;
  const std::optional<unsigned long> w = ParseCount(text.substr(0, nX));
  const std::optional<unsigned long> h = ParseCount(text.substr(nX + 1));
  // The bounds are tested while the sides are still unsigned long, so the casts to int32_t cannot
  // lose digits.
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxExtent || *h > kMaxExtent) return std::nullopt;
  return SIZE{static_cast<int32_t>(*w), static_cast<int32_t>(*h)};
}

// Takes a switch (an option without a value) out of the arguments: how often it was given.
long TakeSwitch(std::vector<std::string>& args, const std::string& name) {
  // Switches have to go before ParseCommandLine runs, since it would take them for unknown
  // options. The count is taken before erasing, so that the caller can refuse a switch given
  // twice.
  const long nCount = static_cast<long>(std::count(args.begin(), args.end(), name));
  std::erase(args, name);
  return nCount;
}

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  (void)out;
  std::vector<std::string> rest = args;
  const long nWhole = TakeSwitch(rest, "--whole");
  const long nSvg = TakeSwitch(rest, "--svg");
  CParsedArguments parsed;
  // A repeated switch skips the parser altogether and leaves bParsed false; the two lines below
  // then name the switch.
  const bool bParsed = nWhole <= 1 && nSvg <= 1 && ParseCommandLine(rest, {"-o", "--size"}, parsed, err);
  if (nWhole > 1) err << "kestrune-cli: option '--whole' given twice\n";
  if (nSvg > 1) err << "kestrune-cli: option '--svg' given twice\n";
  if (bParsed && nWhole == 1 && parsed.options.count("--size")) {
    err << "kestrune-cli: --whole and --size do not go together\n" << kRenderHelp;
    return CLI_USAGE;
  }
  if (!bParsed || parsed.positional.size() != 1 || parsed.options.count("-o") == 0) {
    // Printed only after a successful parse, because the other failures have already been
    // explained.
    if (bParsed) err << "kestrune-cli: render takes one FILE and -o OUT\n";
    err << kRenderHelp;
    return CLI_USAGE;
  }
  SIZE size = kDefaultSize;
  // Looks the option up with find, as operator[] would add an empty "--size". Reading "-o" with
  // operator[] further down is fine, since its presence was checked above.
  if (auto it = parsed.options.find("--size"); it != parsed.options.end()) {
    const std::optional<SIZE> parsedSize = ParseSize(it->second);
    if (!parsedSize) {
      err << "kestrune-cli: --size must be WxH, each side 1 to " << kMaxExtent << "\n";
      return CLI_USAGE;
    }
    size = *parsedSize;
  }
  const std::string& path = parsed.positional[0];
  int nStatus = CLI_OK;
  std::optional<CCircuitFileContents> contents = LoadCircuitFile(path, err, nStatus);
  if (!contents) return nStatus;

  // The document the editor holds after opening the file, opened by its own code.
  CKestruneDoc doc;
  // The contents are moved into the record, so contents must not be read after this line.
  COpenedFile file{path, IsMacroFileName(path) ? TRUE : FALSE, std::move(*contents)};
  doc.TakeOpenedFile(file);
  const EPictureFormat format = nSvg == 1 ? EPictureFormat::Svg : EPictureFormat::Png;
  std::string error;
  bool bWritten = false;
  if (nWhole == 1) {
    RECT rcArea = WholeDrawingArea(doc);
    if (IsRectEmpty(rcArea)) rcArea = RECT{0, 0, kDefaultSize.cx, kDefaultSize.cy};  // an empty drawing
    // Widened to 64 bits before subtracting, so that far-apart edges do not overflow: left
    // -2000000000 and right 2000000000 are 4000000000 apart, more than a 32-bit int holds.
    if (int64_t{rcArea.right} - rcArea.left > kMaxExtent || int64_t{rcArea.bottom} - rcArea.top > kMaxExtent) {
      err << "kestrune-cli: the whole drawing is larger than " << kMaxExtent << " pixels a side\n";
      return CLI_USAGE;
    }
    bWritten = RenderCircuitArea(doc, rcArea, format, parsed.options["-o"], &error);
  } else {
    bWritten = RenderCircuit(doc, size, format, parsed.options["-o"], &error);
  }
  if (!bWritten) {
    // The reason comes from the renderer, which fills error through the pointer it was given.
    err << "kestrune-cli: cannot write " << parsed.options["-o"] << ": " << error << "\n";
    return CLI_ARCHIVE_ERROR;
  }
  return CLI_OK;
}

}  // namespace

CCliCommand RenderCommand() {
  return {"render", "paint a circuit or macro file's canvas into a PNG or SVG picture", kRenderHelp, &RunRender};
}

#endif  // KESTRUNE_CLI_RENDER
