// Points and rectangles read from a stream stay within the drawing range: a damaged file
// cannot bring a coordinate to where painting, moving or routing would overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/archive.h"
#include "tests/case_name.h"

namespace {

// The limit is inclusive and symmetric: kMax and -kMax are accepted, one further out is refused.
constexpr int32_t kMax = CArchive::kMaxCoordinate;

// Encodes through a storing archive, so the test data follows the archive's own integer format.
std::vector<uint8_t> Int32s(std::initializer_list<int32_t> values) {
  CClassRegistry registry;
  CArchive out(CArchive::store, registry);
  for (int32_t v : values) out << v;
  return out.Buffer();
}

struct CoordinateCase {
  int32_t v;
  bool bAccepted;
};

// GoogleTest finds this by argument-dependent lookup and shows the value instead of raw bytes when
// a case fails.
void PrintTo(const CoordinateCase& c, std::ostream* os) { *os << c.v << (c.bAccepted ? " accepted" : " refused"); }

class ArchiveCoordinates : public testing::TestWithParam<CoordinateCase> {};

TEST_P(ArchiveCoordinates, EveryFieldOfPointsAndRectanglesIsChecked) {
  const CoordinateCase& t = GetParam();
  CClassRegistry registry;
  for (int nField = 0; nField < 2; ++nField) {
    // Only one field carries the tested value; 7 is valid, so a refusal can come only from that
    // field.
    CArchive in(CArchive::load, registry, Int32s({nField == 0 ? t.v : 7, nField == 1 ? t.v : 7}));
    POINT pt{};
    if (t.bAccepted) {
      in.ReadPoint(pt);
      EXPECT_EQ(nField == 0 ? pt.x : pt.y, t.v);
    } else {
      // Differs from the filler 7. With a bad y, a reader that stored x before checking y would
      // leave {7, 4} and be caught.
      POINT before{3, 4};
      pt = before;
      try {
        in.ReadPoint(pt);
        ADD_FAILURE() << "point field " << nField << " = " << t.v << " was accepted";
      } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
      }
      EXPECT_EQ(pt, before) << "a refused point leaves the destination alone";
    }
  }
  for (int nField = 0; nField < 4; ++nField) {
    // Distinct values make swapped rectangle fields visible in the comparison.
    std::vector<int32_t> fields{1, 2, 3, 4};
    fields[nField] = t.v;
    CArchive in(CArchive::load, registry, Int32s({fields[0], fields[1], fields[2], fields[3]}));
    RECT rc{};
    if (t.bAccepted) {
      in.ReadRect(rc);
      EXPECT_EQ((RECT{fields[0], fields[1], fields[2], fields[3]}), rc);
    } else {
      EXPECT_THROW(in.ReadRect(rc), CArchiveException) << "rectangle field " << nField << " = " << t.v;
    }
  }
}

// Covers both edges, the first values beyond them and the extremes of the 32-bit range, where
// negating or adding could itself overflow. The -200 shows that ordinary negative coordinates are
// valid.
INSTANTIATE_TEST_SUITE_P(Range, ArchiveCoordinates,
                         testing::Values(CoordinateCase{0, true}, CoordinateCase{-200, true},
                                         CoordinateCase{kMax, true}, CoordinateCase{-kMax, true},
                                         CoordinateCase{kMax + 1, false}, CoordinateCase{-kMax - 1, false},
                                         CoordinateCase{INT32_MAX - 4, false}, CoordinateCase{INT32_MIN, false}),
                         [](const testing::TestParamInfo<CoordinateCase>& info) {
                           // GoogleTest does not allow a minus sign in a test name, so the number
                           // goes through CaseName first.
                           return CaseName(std::to_string(info.param.v)) +
                                  (info.param.bAccepted ? "Accepted" : "Refused");
                         });

}  // namespace
