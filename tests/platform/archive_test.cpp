// The archive on its own, with small storable classes of the test: byte encodings,
// counted strings, object records and every refusal of a damaged stream.
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Live-object count of the test classes: every object read is released exactly once.
int g_nLive = 0;

// The smallest storable object: its body is one 32-bit value. Both constructors count up and the
// destructor counts down, which lets the fixture detect an object that was leaked or released
// twice.
class CTestLeaf : public CObject {
  DECLARE_SERIAL(CTestLeaf)
 public:
  CTestLeaf() { ++g_nLive; }
  explicit CTestLeaf(int32_t v) : m_nValue(v) { ++g_nLive; }
  ~CTestLeaf() override { --g_nLive; }
  int32_t m_nValue = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_nValue;
    else
      ar >> m_nValue;
  }
};
IMPLEMENT_SERIAL(CTestLeaf, CObject, 0)

// Owns its leaves and an optional inner box; also refers to leaves it does not own.
class CTestBox : public CObject {
  DECLARE_SERIAL(CTestBox)
 public:
  CTestBox() { ++g_nLive; }
  ~CTestBox() override { --g_nLive; }
  std::vector<std::unique_ptr<CTestLeaf>> m_leaves;
  // Borrowed pointers to leaves that some box owns; the destructor must not release them.
  std::vector<CTestLeaf*> m_refs;
  std::unique_ptr<CTestBox> m_pInner;
  // The body is a leaf count and the leaves, a reference count and the references, then a flag and
  // perhaps an inner box. Loading must read in exactly this order, because nothing in the stream
  // labels the parts.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << static_cast<int32_t>(m_leaves.size());
      for (auto& p : m_leaves) ar.WriteObject(p.get());
      ar << static_cast<int32_t>(m_refs.size());
      for (auto* p : m_refs) ar.WriteObject(p);
      ar << static_cast<int32_t>(m_pInner ? 1 : 0);
      if (m_pInner) ar.WriteObject(m_pInner.get());
    } else {
      int32_t n = 0;
      ar >> n;
      // An owned read hands the object over to the box. If a later read throws, the leaves
      // gathered so far are released together with the box.
      for (int32_t i = 0; i < n; ++i) m_leaves.push_back(ar.ReadOwnedObject<CTestLeaf>());
      ar >> n;
      // References are read without taking ownership. The class passed to ReadObject makes the
      // archive refuse an object of another class, and that check is what the static_cast relies
      // on.
      for (int32_t i = 0; i < n; ++i)
        m_refs.push_back(static_cast<CTestLeaf*>(ar.ReadObject(RUNTIME_CLASS(CTestLeaf))));
      ar >> n;
      if (n != 0) m_pInner = ar.ReadOwnedObject<CTestBox>();
    }
  }
};
IMPLEMENT_SERIAL(CTestBox, CObject, 0)

// A leaf of a second class, to see class tags in the long form.
class CTestMark : public CTestLeaf {
  DECLARE_SERIAL(CTestMark)
 public:
  using CTestLeaf::CTestLeaf;
};
IMPLEMENT_SERIAL(CTestMark, CTestLeaf, 0)

class CTestUnknown : public CObject {
  // Deliberately not registered in TestClasses, so a stream naming it has an unknown class.
  DECLARE_SERIAL(CTestUnknown)
};
IMPLEMENT_SERIAL(CTestUnknown, CObject, 0)

const CClassRegistry& TestClasses() {
  // Built on first use and then shared by the archives of these tests, which avoids depending on
  // the order of static initialization.
  static const CClassRegistry registry = [] {
    CClassRegistry r;
    r.Register(RUNTIME_CLASS(CTestLeaf));
    r.Register(RUNTIME_CLASS(CTestBox));
    r.Register(RUNTIME_CLASS(CTestMark));
    return r;
  }();
  return registry;
}

// Byte-building helpers for hand-made streams.
void Put16(Bytes& b, uint16_t v) {
  // Low byte first, as the archive writes its integers.
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Builds a class description: the tag 0xFFFF, the schema number, the name length and the name
// without a terminator. The object's body must follow directly.
void PutClass(Bytes& b, const std::string& name, uint16_t schema = 0) {
  Put16(b, 0xFFFF);
  Put16(b, schema);
  Put16(b, static_cast<uint16_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
}
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Int32(int32_t v) {
  Bytes b;
  Put32(b, static_cast<uint32_t>(v));
  return b;
}

Bytes Store(const CObject* pObj) {
  CArchive ar(CArchive::store, TestClasses());
  ar.WriteObject(pObj);
  return ar.Buffer();
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Starting from zero keeps a leak in one test from failing the tests after it.
  void SetUp() override { g_nLive = 0; }
  // Whatever happened, nothing read may outlive its owner or the archive.
  void TearDown() override { EXPECT_EQ(g_nLive, 0); }
};

// ---------------------------------------------------------------------------
// Primitives

TEST_F(ArchiveTest, PrimitivesAreLittleEndianAndReadBackAlike) {
  CArchive out(CArchive::store, TestClasses());
  // Each width is written without padding: -2 becomes FE FF FF FF, and the single byte at the end
  // leaves the next field unaligned.
  out << int32_t{-2} << uint32_t{0x0007F1A5} << uint16_t{0x1234} << uint8_t{0xAB};
  out.WritePoint(POINT{1, -1});
  out.WriteRect(RECT{1, 2, 3, 4});
  const Bytes expected = Concat({{0xFE, 0xFF, 0xFF, 0xFF, 0xA5, 0xF1, 0x07, 0x00, 0x34, 0x12, 0xAB},
                                 Int32(1),
                                 Int32(-1),
                                 Int32(1),
                                 Int32(2),
                                 Int32(3),
                                 Int32(4)});
  EXPECT_EQ(out.Buffer(), expected);

  // Reads the hand-written bytes and not the buffer just produced, so both directions are held to
  // the same fixed format.
  CArchive in(CArchive::load, TestClasses(), expected);
  int32_t i = 0;
  uint32_t u = 0;
  uint16_t w = 0;
  uint8_t b = 0;
  POINT p;
  RECT r;
  in >> i >> u >> w >> b;
  in.ReadPoint(p);
  in.ReadRect(r);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x0007F1A5u);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(p, (POINT{1, -1}));
  EXPECT_EQ(r, (RECT{1, 2, 3, 4}));
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ArchiveTest, ShortDataIsEndOfFile) {
  CArchive in(CArchive::load, TestClasses(), Bytes{1, 2, 3});
  int32_t v = 0;
  try {
    in >> v;
    FAIL() << "read past the end";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_STREQ(e.what(), "end of file");
  }
  // The stream never had more than three bytes, so asking for four must fail here too, whatever
  // the first failed read consumed.
  uint8_t raw[4];
  EXPECT_THROW(in.Read(raw, 4), CArchiveException);
}

// ---------------------------------------------------------------------------
// Counted strings

struct StringCase {
  std::string text;   // UTF-8
  Bytes prefix;       // expected length prefix
  size_t bodyLength;  // Windows-1252 bytes after it
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.bodyLength << " characters"; }

class CountedStringTest : public ArchiveTest, public ::testing::WithParamInterface<StringCase> {};

// Checks the size before slicing off the prefix, since a shorter buffer would make the iterator
// range invalid.
TEST_P(CountedStringTest, PrefixFollowsLengthAndTextRoundTrips) {
  const StringCase& c = GetParam();
  CArchive out(CArchive::store, TestClasses());
  out.WriteString(c.text);
  const Bytes& b = out.Buffer();
  ASSERT_EQ(b.size(), c.prefix.size() + c.bodyLength);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + c.prefix.size()), c.prefix);
  CArchive in(CArchive::load, TestClasses(), b);
  EXPECT_EQ(in.ReadString(), c.text);
  EXPECT_EQ(in.Remaining(), 0u);
}

// Lengths up to 254 take one byte. From 255 on, 0xFF announces a 16-bit length: 300 is 0x012C,
// written FF 2C 01. The 16-bit form stops at 65533, because FF FE FF is the marker of a wide
// string; from 65534 on, FF FF FF announces a 32-bit length. The cases sit on both sides of each
// change.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CountedStringTest,
    ::testing::Values(StringCase{"", {0x00}, 0}, StringCase{"abc", {0x03}, 3},
                      StringCase{std::string(254, 'x'), {0xFE}, 254},
                      StringCase{std::string(255, 'x'), {0xFF, 0xFF, 0x00}, 255},
                      StringCase{std::string(300, 'x'), {0xFF, 0x2C, 0x01}, 300},
                      StringCase{std::string(65533, 'x'), {0xFF, 0xFD, 0xFF}, 65533},
                      StringCase{std::string(65534, 'x'), {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, 65534},
                      // Accented letters and the euro sign are one byte each on the wire.
                      StringCase{"Señal €", {0x07}, 7}),
    [](const ::testing::TestParamInfo<StringCase>& info) {
      // Test names must be unique and plain, so non-ASCII text is marked by a suffix and the text
      // itself is not used.
      const bool bAscii = std::all_of(info.param.text.begin(), info.param.text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      return "Length" + std::to_string(info.param.bodyLength) + (bAscii ? "" : "Accented");
    });

TEST_F(ArchiveTest, TextIsWindows1252OnTheWire) {
  CArchive out(CArchive::store, TestClasses());
  out.WriteString("ñ€“”");
  // Four characters give a length of 4 although their UTF-8 form is longer: the count is of
  // converted bytes, not of source bytes.
  EXPECT_EQ(out.Buffer(), (Bytes{0x04, 0xF1, 0x80, 0x93, 0x94}));
  // Characters outside the code page, and broken UTF-8, become '?'.
  EXPECT_EQ(Utf8ToCp1252("a日😀\xC3"), "a???");
  // Every byte survives a trip through UTF-8, the five unassigned ones included.
  std::string all;
  // Starts at 1, so a zero byte is not part of this check.
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

Bytes Utf16(const std::u16string& s) {
  Bytes b;
  for (char16_t c : s) Put16(b, c);
  return b;
}

TEST_F(ArchiveTest, WideStringsAreReadAndConverted) {
  // Marker FF FE FF, then the short prefix counting UTF-16 units.
  const std::u16string text = u"Añ€日😀";  // 6 units: the emoji is a surrogate pair
  // The count of 6 stands for twelve bytes. The short narrow string behind it shows that the
  // reader stopped exactly at the end of the wide text.
  CArchive in(CArchive::load, TestClasses(), Concat({{0xFF, 0xFE, 0xFF, 0x06}, Utf16(text), {0x02, 'o', 'k'}}));
  // The last two characters are outside Windows-1252 and become one '?' each: the surrogate pair
  // is joined before conversion, so it does not give two.
  EXPECT_EQ(in.ReadString(), "Añ€??");
  EXPECT_EQ(in.ReadString(), "ok");

  // A long wide text takes the 0xFF + uint16 prefix after the marker.
  const std::u16string longText(300, u'é');
  // 300 units are 0x012C, stored as 2C 01, with two bytes for each unit after that.
  CArchive in2(CArchive::load, TestClasses(), Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}, Utf16(longText)}));
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "é";
  EXPECT_EQ(in2.ReadString(), expected);
}

TEST_F(ArchiveTest, StringLongerThanTheDataLeftIsEndOfFileWithoutAllocating) {
  const std::vector<Bytes> cases = {
      {0x05, 'a', 'b'},                                              // short
      {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a'},               // claims 2 GB
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F},  // wide, claims 4 GB
      {0xFF, 0x2C},                                                  // prefix cut short
  };
  // The claimed length has to be compared with the bytes left before a buffer of that size is
  // made; otherwise a stream of a few bytes could demand gigabytes and fail with another error.
  for (const auto& bytes : cases) {
    CArchive in(CArchive::load, TestClasses(), bytes);
    try {
      in.ReadString();
      ADD_FAILURE() << "read a string that is not there";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

// ---------------------------------------------------------------------------
// Object records

TEST_F(ArchiveTest, ClassDescribedOnceThenNamedByIndexAndObjectsReferencedByIndex) {
  // Classes and objects draw their indices from one shared counter starting at 1, in the order
  // they first appear. The expected bytes below follow from that numbering.
  CTestBox box;
  box.m_leaves.push_back(std::make_unique<CTestLeaf>(7));
  box.m_leaves.push_back(std::make_unique<CTestLeaf>(8));
  box.m_refs.push_back(box.m_leaves[1].get());
  box.m_refs.push_back(nullptr);
  // Box: class 1, object 2. Leaf class 3, first leaf 4, second leaf 5.
  Bytes expected;
  PutClass(expected, "CTestBox");
  Put32(expected, 2);
  PutClass(expected, "CTestLeaf");
  Put32(expected, 7);
  // The high bit marks a class index: a new object of class 3, with its body following and no
  // second description.
  Put16(expected, 0x8003);
  Put32(expected, 8);
  Put32(expected, 2);
  // Without the high bit the tag refers to an object already in the stream, here the second leaf,
  // and no body follows. Zero stands for null.
  Put16(expected, 0x0005);
  Put16(expected, 0x0000);
  Put32(expected, 0);
  EXPECT_EQ(Store(&box), expected);

  CArchive in(CArchive::load, TestClasses(), expected);
  auto pBox = in.ReadOwnedObject<CTestBox>();
  ASSERT_EQ(pBox->m_leaves.size(), 2u);
  EXPECT_EQ(pBox->m_leaves[0]->m_nValue, 7);
  EXPECT_EQ(pBox->m_refs[0], pBox->m_leaves[1].get());  // one object, not a copy
  EXPECT_EQ(pBox->m_refs[1], nullptr);
}

TEST_F(ArchiveTest, LongFormTagsOnceIndicesReach0x7FFF) {
  // Box 2, leaf class 3, leaves 4 to 0x7FFE; then the first mark describes its class
  // at index 0x7FFF and takes 0x8000 itself, so the second mark names its class, and
  // references name both marks, in the long form 7FFF + uint32.
  CTestBox box;
  // Counts the indices from 4 to 0x7FFE inclusive, which is 32763 leaves, so the next index handed
  // out is exactly 0x7FFF.
  const int nLeaves = 0x7FFE - 4 + 1;
  for (int i = 0; i < nLeaves; ++i) box.m_leaves.push_back(std::make_unique<CTestLeaf>(i));
  box.m_leaves.push_back(std::make_unique<CTestMark>(-1));
  box.m_leaves.push_back(std::make_unique<CTestMark>(-2));
  box.m_refs = {box.m_leaves[0].get(), box.m_leaves[nLeaves].get(), box.m_leaves[nLeaves + 1].get()};
  const Bytes b = Store(&box);

  // Tag, schema and name length take two bytes each, then eight characters of "CTestBox" and the
  // 32-bit count: 18 bytes.
  const size_t header = 2 + 2 + 2 + 8 + 4;     // box record and leaf count
  const size_t firstLeaf = 2 + 2 + 2 + 9 + 4;  // with its class description
  const size_t shortLeaf = 2 + 4;
  const size_t firstMark = header + firstLeaf + (nLeaves - 1) * shortLeaf;
  // After the leaves come the first mark with its description (19), the second with a long tag
  // (10), the reference count (4), one short reference (2), two long ones (6 each) and the
  // inner-box flag (4).
  ASSERT_EQ(b.size(), firstMark + 19 + 10 + 4 + 2 + 6 + 6 + 4);
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
  };
  // The last plain leaf has index 0x7FFE, yet its tag is short: the form depends on the index
  // being named, here class 3, not on how many objects have been written.
  EXPECT_EQ(u16(firstMark - shortLeaf), 0x8003);  // a new leaf still names class 3 briefly
  EXPECT_EQ(u16(firstMark), 0xFFFF);
  const size_t secondMark = firstMark + 19;
  EXPECT_EQ(u16(secondMark), 0x7FFF);
  // In the long form the class flag moves to the top bit of the 32-bit value, leaving 0x7FFF as
  // the class index.
  EXPECT_EQ(u32(secondMark + 2), 0x80007FFFu);
  const size_t refs = secondMark + 10 + 4;
  EXPECT_EQ(u16(refs), 0x0004);
  EXPECT_EQ(u16(refs + 2), 0x7FFF);
  // The first mark is an object, so its index 0x8000 appears without the top bit set. In a 16-bit
  // tag the same value would read as a class tag.
  EXPECT_EQ(u32(refs + 4), 0x8000u);
  EXPECT_EQ(u16(refs + 8), 0x7FFF);
  EXPECT_EQ(u32(refs + 10), 0x8001u);

  CArchive in(CArchive::load, TestClasses(), b);
  auto pBox = in.ReadOwnedObject<CTestBox>();
  ASSERT_EQ(pBox->m_leaves.size(), static_cast<size_t>(nLeaves + 2));
  // Only the long class tag says that this object is a mark, so its runtime class proves that the
  // tag was resolved.
  EXPECT_EQ(pBox->m_leaves[nLeaves + 1]->GetRuntimeClass(), RUNTIME_CLASS(CTestMark));
  EXPECT_EQ(pBox->m_refs[1], pBox->m_leaves[nLeaves].get());
  EXPECT_EQ(pBox->m_refs[2]->m_nValue, -2);
}

// One damaged stream and the failure it must give.
struct RefusalCase {
  const char* name;
  Bytes bytes;
  CArchiveException::Cause cause;
};

// Writes a box record from raw parts, taking the counts from the lists. The box is always class 1
// and object 2; a NewLeaf placed first then adds class 3 and leaf 4. The tags in the refusal cases
// are chosen from these numbers.
Bytes BoxWith(std::initializer_list<Bytes> leafRecords, std::initializer_list<Bytes> refRecords, Bytes inner = {}) {
  Bytes b;
  PutClass(b, "CTestBox");
  Put32(b, static_cast<uint32_t>(leafRecords.size()));
  for (const auto& r : leafRecords) b.insert(b.end(), r.begin(), r.end());
  Put32(b, static_cast<uint32_t>(refRecords.size()));
  for (const auto& r : refRecords) b.insert(b.end(), r.begin(), r.end());
  Put32(b, inner.empty() ? 0 : 1);
  b.insert(b.end(), inner.begin(), inner.end());
  return b;
}
// Describes the class again on each call and so uses two indices, one for the class and one for
// the leaf.
Bytes NewLeaf(uint32_t v) {
  Bytes b;
  PutClass(b, "CTestLeaf");
  Put32(b, v);
  return b;
}
Bytes Tag(uint16_t t) {
  Bytes b;
  Put16(b, t);
  return b;
}

std::vector<RefusalCase> RefusalCases() {
  Bytes unknown;
  PutClass(unknown, "CTestUnknown");
  Bytes longName;
  PutClass(longName, std::string(64, 'C'));
  Bytes newSchema;
  PutClass(newSchema, "CTestBox", 1);
  // A box has its index before its body is read, so 2 does resolve to an object. The refusal must
  // come from the ownership rule, not from the lookup.
  Bytes selfInside;  // the box names itself (index 2) as its inner box
  selfInside = BoxWith({}, {}, Tag(0x0002));
  // The inner box becomes object 3. It has no leaves and no references, sets its inner flag and
  // then names index 3, itself.
  Bytes innerSelf = BoxWith({}, {}, Concat({Tag(0x8001), Int32(0), Int32(0), Int32(1), Tag(0x0003)}));
  Bytes truncated;
  PutClass(truncated, "CTestBox");
  Put32(truncated, 2);
  // Two leaves are promised, but the second has only two of its four body bytes. The first leaf
  // has been read by then and must be released.
  truncated = Concat({truncated, NewLeaf(1), Tag(0x8003), {0x01, 0x02}});
  // The long form of class index zero: the class flag alone, with no index.
  Bytes bigClassZero = Tag(0x7FFF);
  Put32(bigClassZero, 0x80000000u);
  // With one leaf read, indices 1 to 4 are in use. Index 9 is therefore unread, 4 is an object
  // where a class is needed, 3 is a class where an object is needed, and 2 is a box where a leaf
  // is needed. The ownership cases name a real leaf, but it is already owned or was first met as a
  // mere reference, and an owned read refuses both.
  return {
      {"UnknownClass", unknown, CArchiveException::badClass},
      {"ClassNameOf64Characters", longName, CArchiveException::badClass},
      {"SchemaOtherThanZero", newSchema, CArchiveException::badSchema},
      {"ClassIndexZero", Tag(0x8000), CArchiveException::badIndex},
      {"ClassIndexZeroLongForm", bigClassZero, CArchiveException::badIndex},
      {"ClassIndexNotYetRead", BoxWith({NewLeaf(1), Tag(0x8009)}, {}), CArchiveException::badIndex},
      {"ClassIndexThatIsAnObject", BoxWith({NewLeaf(1), Tag(0x8004)}, {}), CArchiveException::badIndex},
      {"ReferenceNotYetRead", BoxWith({NewLeaf(1)}, {Tag(0x0009)}), CArchiveException::badIndex},
      {"ReferenceToAClassDescription", BoxWith({NewLeaf(1)}, {Tag(0x0003)}), CArchiveException::badIndex},
      {"ReferenceOfTheWrongClass", BoxWith({NewLeaf(1)}, {Tag(0x0002)}), CArchiveException::badClass},
      {"NewObjectOfTheWrongClass", BoxWith({NewLeaf(1)}, {Tag(0x8001)}), CArchiveException::badClass},
      {"NullWhereAnOwnedObjectIsRequired", BoxWith({Tag(0x0000)}, {}), CArchiveException::badFormat},
      {"SameObjectOwnedTwice", BoxWith({NewLeaf(1), Tag(0x0004)}, {}), CArchiveException::badFormat},
      {"ReferenceNamedBeforeItsOwnerClaimsIt",
       BoxWith({}, {NewLeaf(1)}, Concat({Tag(0x8001), Int32(1), Tag(0x0004), Int32(0), Int32(0)})),
       CArchiveException::badFormat},
      {"BoxContainingItself", selfInside, CArchiveException::badFormat},
      {"InnerBoxContainingItself", innerSelf, CArchiveException::badFormat},
      {"TruncatedBody", truncated, CArchiveException::endOfFile},
      {"TruncatedClassName", Concat({Tag(0xFFFF), Tag(0), Tag(9), {'C', 'T'}}), CArchiveException::endOfFile},
      {"EmptyStream", {}, CArchiveException::endOfFile},
  };
}

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public ArchiveTest, public ::testing::WithParamInterface<RefusalCase> {};

// The cause is checked here, and the release of partly built objects by TearDown, after the
// archive is gone.
TEST_P(RefusalTest, DamagedStreamGivesItsFailureAndReleasesWhatWasRead) {
  const RefusalCase& c = GetParam();
  CArchive in(CArchive::load, TestClasses(), c.bytes);
  try {
    auto p = in.ReadOwnedObject<CTestBox>();
    ADD_FAILURE() << "accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, c.cause) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, RefusalTest, ::testing::ValuesIn(RefusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveTest, ReadObjectAcceptsNullAndReferencesButOwnedReadsDoNot) {
  // A null tag, a leaf taking class index 1 and object index 2, then a reference back to object 2.
  CArchive in(CArchive::load, TestClasses(), Concat({Tag(0), NewLeaf(5), Tag(0x0002)}));
  EXPECT_EQ(in.ReadObject(nullptr), nullptr);
  CObject* pLeaf = in.ReadObject(RUNTIME_CLASS(CTestLeaf));
  ASSERT_NE(pLeaf, nullptr);
  // ReadObject leaves ownership with the archive, which lists the object as unclaimed until an
  // owned read takes it.
  EXPECT_EQ(in.UnclaimedObjects(), std::vector<CObject*>{pLeaf});
  // The back reference gives the same pointer, and asking for the base class accepts an object of
  // a derived one.
  EXPECT_EQ(in.ReadObject(RUNTIME_CLASS(CObject)), pLeaf);
  // The leaf was never claimed: the archive releases it (TearDown checks).
}

TEST_F(ArchiveTest, NestingIsLimited) {
  // The outermost box counts as one level, so the loop adds depth - 1 boxes inside it.
  auto nested = [](int depth) {
    auto outer = std::make_unique<CTestBox>();
    CTestBox* p = outer.get();
    for (int i = 1; i < depth; ++i) {
      p->m_pInner = std::make_unique<CTestBox>();
      p = p->m_pInner.get();
    }
    return outer;
  };
  {
    auto deepest = nested(CArchive::kMaxNesting);
    CArchive in(CArchive::load, TestClasses(), Store(deepest.get()));
    EXPECT_NO_THROW(in.ReadOwnedObject<CTestBox>());
  }
  {
    // One level more cannot be written (so no file is saved that cannot be read back)...
    auto tooDeep = nested(CArchive::kMaxNesting + 1);
    CArchive out(CArchive::store, TestClasses());
    EXPECT_THROW(out.WriteObject(tooDeep.get()), CArchiveException);
  }
  {
    // ...nor read: a stream nesting boxes thousands deep fails without exhausting the stack.
    Bytes b;
    PutClass(b, "CTestBox");
    // Each round completes a box with no leaves and no references, then opens another of class 1
    // as its inner box.
    for (int i = 0; i < 10000; ++i) {
      Put32(b, 0);
      Put32(b, 0);
      Put32(b, 1);
      Put16(b, 0x8001);
    }
    CArchive in(CArchive::load, TestClasses(), b);
    try {
      in.ReadOwnedObject<CTestBox>();
      ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
      // The data also stops short, inside the innermost box. Getting badFormat and not endOfFile
      // shows that the nesting limit ended the read first.
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
  }
}

TEST_F(ArchiveTest, EveryTruncationOfAValidStreamFailsCleanly) {
  CTestBox box;
  box.m_leaves.push_back(std::make_unique<CTestLeaf>(1));
  box.m_leaves.push_back(std::make_unique<CTestLeaf>(2));
  box.m_refs.push_back(box.m_leaves[0].get());
  box.m_pInner = std::make_unique<CTestBox>();
  box.m_pInner->m_leaves.push_back(std::make_unique<CTestLeaf>(3));
  const Bytes full = Store(&box);
  // The source box keeps its five objects alive during the test, so the count must return to five,
  // not to zero.
  const int live = g_nLive;
  // Cuts after every byte, from the empty stream to one byte short of complete, and so inside
  // tags, names, counts and bodies alike.
  for (size_t n = 0; n < full.size(); ++n) {
    CArchive in(CArchive::load, TestClasses(), Bytes(full.begin(), full.begin() + n));
    try {
      in.ReadOwnedObject<CTestBox>();
      ADD_FAILURE() << "accepted " << n << " bytes";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << n;
    }
  }
  EXPECT_EQ(g_nLive, live);
}

TEST_F(ArchiveTest, CauseTexts) {
  EXPECT_STREQ(CArchiveException::CauseText(CArchiveException::endOfFile), "end of file");
  EXPECT_STREQ(CArchiveException::CauseText(CArchiveException::badClass), "bad class");
  EXPECT_STREQ(CArchiveException::CauseText(CArchiveException::badSchema), "bad schema");
  EXPECT_STREQ(CArchiveException::CauseText(CArchiveException::badIndex), "bad index");
  EXPECT_STREQ(CArchiveException::CauseText(CArchiveException::badFormat), "bad format");
  // The generic cause has no text of its own and shares the one for a bad format.
  EXPECT_STREQ(CArchiveException::CauseText(CArchiveException::generic), "bad format");
}

}  // namespace
