// kestrune-cli render: arguments, the picture's size, and files it refuses.
#ifdef KESTRUNE_CLI_RENDER

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "tests/document/circuit_samples.h"
#include "tools/kestrune_cli/cli.h"

namespace {

namespace fs = std::filesystem;

// Checks that the render command writes a picture of the right size, and writes none when the
// arguments or the input are wrong. Each test works in its own directory: WriteFile stores a
// sample circuit there, Run calls the command line in the same process, and PngSize or ReadText
// looks at the picture it wrote. Sizes are read from the file's own header or viewBox, so no image
// decoder is needed. Pixels aren't compared. The whole suite is built only where
// KESTRUNE_CLI_RENDER is defined.
class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(::testing::TempDir()) /
            ("render_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (m_dir / name).string();
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  int Run(const std::vector<std::string>& args) {
    // The streams live as long as the fixture, so they are emptied first; otherwise a message from
    // an earlier command could satisfy a later check.
    m_out.str("");
    m_err.str("");
    return RunKestruneCli(args, m_out, m_err);
  }
  // Only builds the path. Nothing is created, so a test can use it to check that a file is absent.
  std::string Out(const std::string& name) const { return (m_dir / name).string(); }

  fs::path m_dir;
  std::ostringstream m_out;
  std::ostringstream m_err;
};

// Width and height as the PNG header gives them (big-endian, after the signature and
// the IHDR chunk's length and type).
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // 8 bytes of signature, 4 of length and 4 of type put the width at byte 16 and the height at
  // byte 20, so 24 bytes are enough. The buffer starts as zeros, and a missing file therefore
  // gives 0 x 0.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  // For the default width the four bytes are 00 00 05 00, and 5 shifted left by 8 gives 1280. The
  // cast to uint32_t comes before the shift because a promoted signed int could overflow at 24
  // bits.
  auto be = [&head](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  return {be(16), be(20)};
}

TEST_F(RenderCommandTest, WritesAPictureOfTheAskedOrDefaultSize) {
  const std::string circuit = WriteFile("c.ktc", WriteCircuitDocument(*samples::NotGateCircuit()));
  ASSERT_EQ(Run({"render", circuit, "-o", Out("a.png")}), CLI_OK) << m_err.str();
  // 1280 x 800 is the size without --size.
  EXPECT_EQ(PngSize(Out("a.png")), (std::pair<uint32_t, uint32_t>{1280, 800}));

  // The temporary macro lives until the end of the full expression, long enough for WriteMacroFile
  // to read it through the bare pointer.
  const std::string macro = WriteFile("m.mtc", WriteMacroFile(samples::InverterMacro().get()));
  ASSERT_EQ(Run({"render", macro, "-o", Out("b.png"), "--size", "640x480"}), CLI_OK) << m_err.str();
  EXPECT_EQ(PngSize(Out("b.png")), (std::pair<uint32_t, uint32_t>{640, 480}));
}

// --whole paints the drawing's whole canvas at 100 %: past a symbol far from the origin by
// the margin of one grid cell pair (122 x 102), and from the origin on.
TEST_F(RenderCommandTest, WholePaintsTheDrawingsWholeCanvas) {
  auto circuit = samples::NotGateCircuit();
  samples::Place<CSymbol_NOT>(*circuit, 2043, 1504);
  const std::string path = WriteFile("far.ktc", WriteCircuitDocument(*circuit));
  ASSERT_EQ(Run({"render", path, "-o", Out("w.png"), "--whole"}), CLI_OK) << m_err.str();
  const auto [nWidth, nHeight] = PngSize(Out("w.png"));
  // The width must lie between 2165 and 2225 and the height between 1606 and 1666, both ends
  // excluded. The 60 leaves room for the symbol's own extent beyond its position, without fixing
  // it.
  EXPECT_GT(nWidth, 2043u + 122u);
  EXPECT_LT(nWidth, 2043u + 122u + 60u);
  EXPECT_GT(nHeight, 1504u + 102u);
  EXPECT_LT(nHeight, 1504u + 102u + 60u);
  // --whole takes its size from the drawing, so it can't be combined with --size, and it may be
  // given only once.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"render", path, "-o", Out("x.png"), "--whole", "--size", "640x480"},
                                             {"render", path, "-o", Out("x.png"), "--whole", "--whole"}}) {
    EXPECT_EQ(Run(args), CLI_USAGE) << args.size();
    EXPECT_FALSE(fs::exists(Out("x.png")));
  }
}

TEST_F(RenderCommandTest, WrongArgumentsAreUsageErrors) {
  const std::string circuit = WriteFile("c.ktc", WriteCircuitDocument(*samples::NotGateCircuit()));
  // The sizes cover a missing height, a zero width ("0x480" is 0 by 480, not a hexadecimal
  // number), one above the limit and a negative one.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"render", circuit},
                                             {"render", "-o", Out("x.png")},
                                             {"render", circuit, "-o", Out("x.png"), "--size", "640"},
                                             {"render", circuit, "-o", Out("x.png"), "--size", "0x480"},
                                             {"render", circuit, "-o", Out("x.png"), "--size", "99999x10"},
                                             {"render", circuit, "-o", Out("x.png"), "--size", "-5x10"}}) {
    EXPECT_EQ(Run(args), CLI_USAGE) << args.size();
    // A usage error must come before the output file is opened, or an empty picture would be left
    // behind.
    EXPECT_FALSE(fs::exists(Out("x.png")));
  }
}

TEST_F(RenderCommandTest, RefusedAndDamagedFilesWriteNoPicture) {
  // These bytes don't begin with the document signature, so the file is refused, while the
  // shortened one below passes that check and fails in its body.
  const std::string refused = WriteFile("r.ktc", {'N', 'O', 'P', 'E', 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Run({"render", refused, "-o", Out("r.png")}), CLI_FILE_REFUSED);
  std::vector<uint8_t> bytes = WriteCircuitDocument(*samples::NotGateCircuit());
  bytes.resize(bytes.size() - 5);
  const std::string damaged = WriteFile("d.ktc", bytes);
  EXPECT_EQ(Run({"render", damaged, "-o", Out("d.png")}), CLI_ARCHIVE_ERROR);
  EXPECT_EQ(Run({"render", Out("missing.ktc"), "-o", Out("m.png")}), CLI_ARCHIVE_ERROR);
  EXPECT_FALSE(fs::exists(Out("r.png")));
  EXPECT_FALSE(fs::exists(Out("d.png")));
  EXPECT_FALSE(fs::exists(Out("m.png")));
}

TEST_F(RenderCommandTest, UnwritableOutputIsReported) {
  const std::string circuit = WriteFile("c.ktc", WriteCircuitDocument(*samples::NotGateCircuit()));
  // The input is valid and only the target's directory is missing, so the error can come only from
  // writing.
  EXPECT_EQ(Run({"render", circuit, "-o", (m_dir / "no-such-dir" / "x.png").string()}), CLI_ARCHIVE_ERROR);
  EXPECT_NE(m_err.str().find("cannot write"), std::string::npos);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --svg writes the same canvas as an SVG picture of the same size, its shapes drawn as
// vectors; an unwritable SVG leaves no file behind.
TEST_F(RenderCommandTest, SvgWritesAVectorPictureOfTheSameSize) {
  auto circuit = samples::NotGateCircuit();
  samples::Place<CSymbol_NOT>(*circuit, 2043, 1504);
  const std::string path = WriteFile("far.ktc", WriteCircuitDocument(*circuit));
  // The PNG is rendered first because its size is the measure for the SVG; both need the same
  // circuit and --whole.
  ASSERT_EQ(Run({"render", path, "-o", Out("w.png"), "--whole"}), CLI_OK) << m_err.str();
  ASSERT_EQ(Run({"render", path, "-o", Out("w.svg"), "--whole", "--svg"}), CLI_OK) << m_err.str();
  const auto [nWidth, nHeight] = PngSize(Out("w.png"));
  const std::string svg = ReadText(Out("w.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The viewBox starts at 0 0 and must repeat the PNG's width and height exactly, so one canvas
  // unit equals one pixel. On failure the first 600 characters show the actual header.
  EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\""),
            std::string::npos)
      << svg.substr(0, 600);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_NE(svg.find("<rect"), std::string::npos);  // the links, as filled bands

  ASSERT_EQ(Run({"render", path, "-o", Out("s.svg"), "--svg", "--size", "640x480"}), CLI_OK) << m_err.str();
  // --size applies to the vector form as well, where it sets the viewBox.
  EXPECT_NE(ReadText(Out("s.svg")).find("viewBox=\"0 0 640 480\""), std::string::npos);

  // A repeated --svg is refused like a repeated --whole, and again before a file appears.
  EXPECT_EQ(Run({"render", path, "-o", Out("x.svg"), "--svg", "--svg"}), CLI_USAGE);
  EXPECT_FALSE(fs::exists(Out("x.svg")));
  EXPECT_EQ(Run({"render", path, "-o", (m_dir / "no-such-dir" / "x.svg").string(), "--svg"}), CLI_ARCHIVE_ERROR);
  EXPECT_NE(m_err.str().find("cannot write"), std::string::npos);
}

}  // namespace

#endif  // KESTRUNE_CLI_RENDER
