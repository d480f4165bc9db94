#include "platform/archive.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

// ---------------------------------------------------------------------------
// Exceptions

CArchiveException::CArchiveException(Cause cause) : std::runtime_error(CauseText(cause)), m_cause(cause) {}

const char* CArchiveException::CauseText(Cause cause) {
  switch (cause) {
    case none: return "none";
    case endOfFile: return "end of file";
    case badClass: return "bad class";
    case badSchema: return "bad schema";
    case badIndex: return "bad index";
    case generic:
    case badFormat: break;
  }
  return "bad format";
}

namespace {

[[noreturn]] void Fail(CArchiveException::Cause cause) { throw CArchiveException(cause); }

// Tag values of the object stream.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kBigObjectTag = 0x7FFF;  // a uint32 follows
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint32_t kBigClassTag = 0x80000000u;
// Indices must stay clear of the class bit of the long form.
constexpr uint32_t kMaxIndex = 0x7FFFFFFEu;
// Class names in a stream are shorter than this.
constexpr uint16_t kMaxClassNameLength = 64;

// Counted-string length prefixes.
constexpr uint8_t kByteLengthEscape = 0xFF;
constexpr uint16_t kWordLengthEscape = 0xFFFF;
constexpr uint16_t kWideStringMarker = 0xFFFE;
constexpr uint32_t kDwordLengthEscape = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------
// Windows-1252 <-> Unicode

// Code points of bytes 0x80 to 0x9F; the five holes map to the C1 control of the same
// value, as the system's own conversion does, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252ToCodePoint(uint8_t b) { return (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : b; }

// The byte for a code point, or '?' when Windows-1252 has no such character.
char CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; a malformed one yields U+FFFD and consumes one byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

}  // namespace

std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out += CodePointToCp1252(NextCodePoint(utf8, i));
  return out;
}

std::string Cp1252ToUtf8(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, Cp1252ToCodePoint(static_cast<uint8_t>(c)));
  return out;
}

// ---------------------------------------------------------------------------
// Archive state

struct CArchive::Impl {
  // Storing: what this stream has already written.
  std::unordered_map<const CObject*, uint32_t> writtenObjects;
  std::unordered_map<const CRuntimeClass*, uint32_t> writtenClasses;
  uint32_t nNextIndex = 1;

  // Loading: one entry per index (class descriptions and objects share the counter);
  // entry 0 stands for the null record.
  struct Entry {
    const CRuntimeClass* pClass = nullptr;
    CObject* pObject = nullptr;  // null for a class description
    bool bComplete = false;      // its body has been read to the end
    bool bClaimed = false;       // an owner holds it; the archive no longer does
  };
  std::vector<Entry> entries{Entry{}};

  // The classes of the object bodies being read or written inside one another, outermost
  // first; never longer than kMaxNesting.
  std::vector<const CRuntimeClass*> openClasses;
};

namespace {

// Keeps the list of open bodies right when a body throws.
class NestingGuard {
 public:
  NestingGuard(std::vector<const CRuntimeClass*>& open, const CRuntimeClass* pClass) : m_open(open) {
    if (m_open.size() >= static_cast<size_t>(CArchive::kMaxNesting)) Fail(CArchiveException::badFormat);
    m_open.push_back(pClass);
  }
  ~NestingGuard() { m_open.pop_back(); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  std::vector<const CRuntimeClass*>& m_open;
};

}  // namespace

CArchive::CArchive(Mode mode, const CClassRegistry& registry, std::vector<uint8_t> bytes)
    : m_mode(mode), m_registry(registry), m_impl(std::make_unique<Impl>()) {
  if (mode == load) m_bytes = std::move(bytes);
}

// Objects nobody claimed are released here. Those whose body was cut short go first,
// innermost first, while everything they may point at still exists; complete ones (a
// contact that only a link named) go last, after every container that could refer to them.
CArchive::~CArchive() {
  auto& entries = m_impl->entries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->pObject && !it->bClaimed && !it->bComplete) {
      delete it->pObject;
      it->pObject = nullptr;
    }
  for (auto& e : entries)
    if (e.pObject && !e.bClaimed) {
      delete e.pObject;
      e.pObject = nullptr;
    }
}

int CArchive::OpenObjectsOf(const CRuntimeClass* pClass) const {
  int n = 0;
  for (const CRuntimeClass* pOpen : m_impl->openClasses)
    if (pOpen->IsDerivedFrom(pClass)) ++n;
  return n;
}

std::vector<CObject*> CArchive::UnclaimedObjects() const {
  std::vector<CObject*> result;
  for (const auto& e : m_impl->entries)
    if (e.pObject && !e.bClaimed) result.push_back(e.pObject);
  return result;
}

// ---------------------------------------------------------------------------
// Primitives

void CArchive::Write(const void* data, size_t n) {
  if (!IsStoring()) Fail(CArchiveException::generic);
  const auto* p = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + n);
  m_pos = m_bytes.size();
}

void CArchive::Read(void* data, size_t n) {
  if (!IsLoading()) Fail(CArchiveException::generic);
  if (n > Remaining()) Fail(CArchiveException::endOfFile);
  if (n > 0) std::memcpy(data, m_bytes.data() + m_pos, n);
  m_pos += n;
}

namespace {

template <class T>
void PutLittleEndian(CArchive& ar, T v) {
  uint8_t b[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
  ar.Write(b, sizeof(T));
}

template <class T>
T GetLittleEndian(CArchive& ar) {
  uint8_t b[sizeof(T)];
  ar.Read(b, sizeof(T));
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
  return static_cast<T>(v);
}

}  // namespace

CArchive& CArchive::operator<<(int32_t v) {
  PutLittleEndian(*this, static_cast<uint32_t>(v));
  return *this;
}
CArchive& CArchive::operator<<(uint32_t v) {
  PutLittleEndian(*this, v);
  return *this;
}
CArchive& CArchive::operator<<(uint16_t v) {
  PutLittleEndian(*this, v);
  return *this;
}
CArchive& CArchive::operator<<(uint8_t v) {
  PutLittleEndian(*this, v);
  return *this;
}
CArchive& CArchive::operator>>(int32_t& v) {
  v = static_cast<int32_t>(GetLittleEndian<uint32_t>(*this));
  return *this;
}
CArchive& CArchive::operator>>(uint32_t& v) {
  v = GetLittleEndian<uint32_t>(*this);
  return *this;
}
CArchive& CArchive::operator>>(uint16_t& v) {
  v = GetLittleEndian<uint16_t>(*this);
  return *this;
}
CArchive& CArchive::operator>>(uint8_t& v) {
  v = GetLittleEndian<uint8_t>(*this);
  return *this;
}

namespace {

// Positions are painted, moved and routed with small offsets added; a damaged file must
// not bring the coordinates to where that arithmetic overflows.
int32_t CheckedCoordinate(int32_t v) {
  if (v < -CArchive::kMaxCoordinate || v > CArchive::kMaxCoordinate) Fail(CArchiveException::badFormat);
  return v;
}

}  // namespace

void CArchive::WritePoint(const POINT& p) { *this << p.x << p.y; }
void CArchive::ReadPoint(POINT& p) {
  POINT q;
  *this >> q.x >> q.y;
  p = POINT{CheckedCoordinate(q.x), CheckedCoordinate(q.y)};
}
void CArchive::WriteRect(const RECT& r) { *this << r.left << r.top << r.right << r.bottom; }
void CArchive::ReadRect(RECT& r) {
  RECT q;
  *this >> q.left >> q.top >> q.right >> q.bottom;
  r = RECT{CheckedCoordinate(q.left), CheckedCoordinate(q.top), CheckedCoordinate(q.right),
           CheckedCoordinate(q.bottom)};
}

// ---------------------------------------------------------------------------
// Counted strings

namespace {

void WriteLength(CArchive& ar, uint64_t n) {
  if (n < kByteLengthEscape) {
    ar << static_cast<uint8_t>(n);
  } else if (n < kWideStringMarker) {
    ar << kByteLengthEscape << static_cast<uint16_t>(n);
  } else if (n < kDwordLengthEscape) {
    ar << kByteLengthEscape << kWordLengthEscape << static_cast<uint32_t>(n);
  } else {
    Fail(CArchiveException::badFormat);
  }
}

// A length prefix is a byte; 0xFF escapes to a word, and a word of 0xFFFF to a double
// word. The decoding goes on from the word once it is read (a string's reader looks at
// that word first for the wide-string marker).
uint32_t ReadLengthAfterWord(CArchive& ar, uint16_t w) {
  if (w < kWordLengthEscape) return w;
  uint32_t d = 0;
  ar >> d;
  if (d == kDwordLengthEscape) Fail(CArchiveException::badFormat);  // a 64-bit length: no such text here
  return d;
}

uint32_t ReadLengthAfterByte(CArchive& ar, uint8_t first) {
  if (first < kByteLengthEscape) return first;
  uint16_t w = 0;
  ar >> w;
  return ReadLengthAfterWord(ar, w);
}

}  // namespace

void CArchive::WriteString(const std::string& utf8) {
  const std::string text = Utf8ToCp1252(utf8);
  WriteLength(*this, text.size());
  Write(text.data(), text.size());
}

std::string CArchive::ReadString() {
  uint8_t first = 0;
  *this >> first;
  bool bWide = false;
  uint32_t n = first;
  if (first == kByteLengthEscape) {
    uint16_t w = 0;
    *this >> w;
    if (w == kWideStringMarker) {
      bWide = true;
      uint8_t b = 0;
      *this >> b;
      n = ReadLengthAfterByte(*this, b);
    } else {
      n = ReadLengthAfterWord(*this, w);
    }
  }
  // The length is checked against what is left before anything is allocated.
  const uint64_t nBytes = bWide ? 2ull * n : n;
  if (nBytes > Remaining()) Fail(CArchiveException::endOfFile);
  if (!bWide) {
    std::string text(n, '\0');
    Read(text.data(), n);
    return Cp1252ToUtf8(text);
  }
  std::string text;
  text.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    uint16_t unit = 0;
    *this >> unit;
    char32_t cp = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n) {
      uint16_t low = 0;
      const size_t mark = m_pos;
      *this >> low;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else {
        m_pos = mark;  // a lone high surrogate: the next unit stands on its own
      }
    }
    text += CodePointToCp1252(cp);
  }
  return Cp1252ToUtf8(text);
}

// ---------------------------------------------------------------------------
// Object records

namespace {

void WriteIndexTag(CArchive& ar, uint32_t index, uint32_t classBit) {
  if (index < kBigObjectTag) {
    ar << static_cast<uint16_t>(index | (classBit ? kClassTag : 0));
  } else {
    ar << kBigObjectTag << (index | classBit);
  }
}

}  // namespace

void CArchive::WriteObject(const CObject* pObj) {
  Impl& s = *m_impl;
  if (pObj == nullptr) {
    *this << kNullTag;
    return;
  }
  if (auto it = s.writtenObjects.find(pObj); it != s.writtenObjects.end()) {
    WriteIndexTag(*this, it->second, 0);
    return;
  }
  const CRuntimeClass* pClass = pObj->GetRuntimeClass();
  if (pClass->m_pfnCreateObject == nullptr) Fail(CArchiveException::badClass);
  NestingGuard guard(s.openClasses, pClass);
  if (s.nNextIndex >= kMaxIndex) Fail(CArchiveException::badFormat);
  if (auto it = s.writtenClasses.find(pClass); it != s.writtenClasses.end()) {
    WriteIndexTag(*this, it->second, kBigClassTag);
  } else {
    const size_t nameLength = std::strlen(pClass->m_lpszClassName);
    if (nameLength >= kMaxClassNameLength) Fail(CArchiveException::badClass);
    *this << kNewClassTag << static_cast<uint16_t>(pClass->m_wSchema) << static_cast<uint16_t>(nameLength);
    Write(pClass->m_lpszClassName, nameLength);
    s.writtenClasses[pClass] = s.nNextIndex++;
  }
  s.writtenObjects[pObj] = s.nNextIndex++;
  const_cast<CObject*>(pObj)->Serialize(*this);
}

namespace {

struct Tag {
  enum Kind { Null, Reference, NewClass, ClassIndex } kind;
  uint32_t index;
};

Tag ReadTag(CArchive& ar) {
  uint16_t w = 0;
  ar >> w;
  if (w == kNullTag) return {Tag::Null, 0};
  if (w == kNewClassTag) return {Tag::NewClass, 0};
  if (w == kBigObjectTag) {
    uint32_t d = 0;
    ar >> d;
    if (d & kBigClassTag) return {Tag::ClassIndex, d & ~kBigClassTag};
    return d == 0 ? Tag{Tag::Null, 0} : Tag{Tag::Reference, d};
  }
  if (w & kClassTag) return {Tag::ClassIndex, static_cast<uint32_t>(w & ~kClassTag)};
  return {Tag::Reference, w};
}

}  // namespace

CObject* CArchive::ReadObject(const CRuntimeClass* pRequired) {
  if (!IsLoading()) Fail(CArchiveException::generic);
  return ReadRecord(pRequired, false);
}

CObject* CArchive::ReadReference(const CRuntimeClass* pRequired) {
  if (!IsLoading()) Fail(CArchiveException::generic);
  const Tag tag = ReadTag(*this);
  if (tag.kind != Tag::Reference) Fail(CArchiveException::badFormat);
  const auto& entries = m_impl->entries;
  if (tag.index >= entries.size()) Fail(CArchiveException::badIndex);
  const auto& e = entries[tag.index];
  if (e.pObject == nullptr) Fail(CArchiveException::badIndex);
  if (!e.bComplete) Fail(CArchiveException::badFormat);
  if (pRequired && !e.pClass->IsDerivedFrom(pRequired)) Fail(CArchiveException::badClass);
  return e.pObject;
}

std::vector<const CObject*> CArchive::WrittenObjects(const std::function<bool(const CObject&)>& keep) const {
  std::vector<std::pair<uint32_t, const CObject*>> byIndex;
  for (const auto& [pObject, nIndex] : m_impl->writtenObjects)
    if (!keep || keep(*pObject)) byIndex.emplace_back(nIndex, pObject);
  std::sort(byIndex.begin(), byIndex.end());
  std::vector<const CObject*> objects;
  objects.reserve(byIndex.size());
  for (const auto& entry : byIndex) objects.push_back(entry.second);
  return objects;
}

void CArchive::Skip(size_t n) {
  if (!IsLoading()) Fail(CArchiveException::generic);
  if (n > Remaining()) Fail(CArchiveException::endOfFile);
  m_pos += n;
}

uint32_t CArchive::PeekUint32() const {
  if (!IsLoading()) Fail(CArchiveException::generic);
  if (Remaining() < sizeof(uint32_t)) Fail(CArchiveException::endOfFile);
  const uint8_t* p = m_bytes.data() + m_pos;
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void CArchive::Patch(size_t nAt, uint32_t v) {
  if (!IsStoring() || nAt > m_bytes.size() || m_bytes.size() - nAt < sizeof(uint32_t)) Fail(CArchiveException::generic);
  for (size_t i = 0; i < sizeof(uint32_t); ++i) m_bytes[nAt + i] = static_cast<uint8_t>(v >> (8 * i));
}

CObject* CArchive::ReadOwned(const CRuntimeClass* pRequired) {
  if (!IsLoading()) Fail(CArchiveException::generic);
  return ReadRecord(pRequired, true);
}

// bOwned: the caller takes ownership, so the record must bring a new object.
CObject* CArchive::ReadRecord(const CRuntimeClass* pRequired, bool bOwned) {
  CArchive& ar = *this;
  Impl& s = *m_impl;
  const Tag tag = ReadTag(ar);
  auto& entries = s.entries;

  if (tag.kind == Tag::Null) {
    // An owner always expects an object; a hole in its list would be a symbol without a body.
    if (bOwned) Fail(CArchiveException::badFormat);
    return nullptr;
  }

  if (tag.kind == Tag::Reference) {
    if (tag.index >= entries.size()) Fail(CArchiveException::badIndex);
    const auto& e = entries[tag.index];
    if (e.pObject == nullptr) Fail(CArchiveException::badIndex);  // a class description, not an object
    if (pRequired && !e.pClass->IsDerivedFrom(pRequired)) Fail(CArchiveException::badClass);
    // Ownership is handed out once, with the object's own record: a reference can only
    // name an object that already has (or is about to get) its owner, or none at all.
    if (bOwned) Fail(CArchiveException::badFormat);
    return e.pObject;
  }

  const CRuntimeClass* pClass = nullptr;
  if (tag.kind == Tag::NewClass) {
    uint16_t schema = 0;
    uint16_t nameLength = 0;
    ar >> schema >> nameLength;
    if (nameLength >= kMaxClassNameLength) Fail(CArchiveException::badClass);
    char name[kMaxClassNameLength];
    ar.Read(name, nameLength);
    pClass = m_registry.Find(std::string(name, nameLength));
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr) Fail(CArchiveException::badClass);
    if (schema != pClass->m_wSchema) Fail(CArchiveException::badSchema);
    if (entries.size() >= kMaxIndex) Fail(CArchiveException::badFormat);
    entries.push_back({pClass, nullptr, true, false});
  } else {
    if (tag.index == 0 || tag.index >= entries.size()) Fail(CArchiveException::badIndex);
    const auto& e = entries[tag.index];
    if (e.pObject != nullptr) Fail(CArchiveException::badIndex);  // an object, not a class description
    pClass = e.pClass;
  }

  if (pRequired && !pClass->IsDerivedFrom(pRequired)) Fail(CArchiveException::badClass);
  if (entries.size() >= kMaxIndex) Fail(CArchiveException::badFormat);

  NestingGuard guard(s.openClasses, pClass);
  // The object is listed (and so released by the archive if its body fails) before its
  // body is read, and it takes its index before anything nested in it.
  entries.push_back({pClass, nullptr, false, false});
  const size_t index = entries.size() - 1;
  CObject* pObject = pClass->CreateObject();
  entries[index].pObject = pObject;
  pObject->Serialize(ar);
  entries[index].bComplete = true;
  entries[index].bClaimed = bOwned;
  return pObject;
}
