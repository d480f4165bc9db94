// The persistent-object archive: little-endian integers, raw blocks, counted strings
// (Windows-1252 on the wire, UTF-8 in memory) and object records with class
// descriptions and back-references, over an in-memory byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/object.h"

class CArchiveException : public std::runtime_error {
 public:
  enum Cause { none, generic, endOfFile, badClass, badSchema, badIndex, badFormat };
  explicit CArchiveException(Cause cause);
  Cause m_cause;
  // "end of file", "bad class", "bad schema", "bad index", "bad format" ("bad format" also for generic).
  static const char* CauseText(Cause cause);
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // Storing archive: appends to an internal buffer, see Buffer().
  // Loading archive: reads the given bytes (copied).
  CArchive(Mode mode, const CClassRegistry& registry, std::vector<uint8_t> bytes = {});
  ~CArchive();  // deletes objects read but never claimed by an owner
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }

  // Primitives. Reads throw CArchiveException(endOfFile) on short data.
  CArchive& operator<<(int32_t v);
  CArchive& operator<<(uint32_t v);
  CArchive& operator<<(uint16_t v);
  CArchive& operator<<(uint8_t v);
  CArchive& operator>>(int32_t& v);
  CArchive& operator>>(uint32_t& v);
  CArchive& operator>>(uint16_t& v);
  CArchive& operator>>(uint8_t& v);
  void Write(const void* data, size_t n);
  void Read(void* data, size_t n);  // all n bytes or endOfFile
  // Points and rectangles are drawing coordinates: a read one beyond kMaxCoordinate either
  // way is badFormat (no drawing reaches that far, and the drawing code adds offsets to them).
  void WritePoint(const POINT& p);
  void ReadPoint(POINT& p);
  void WriteRect(const RECT& r);
  void ReadRect(RECT& r);

  // Counted strings; text is UTF-8 in memory and Windows-1252 in the stream.
  void WriteString(const std::string& utf8);
  std::string ReadString();  // also accepts the wide (UTF-16LE) form

  // Object records.
  void WriteObject(const CObject* pObj);
  // Reads one record. Returns null for a null record, the earlier object for a
  // back-reference, or a new object that the archive keeps until some owner claims it.
  // pRequired: the class the result must be or derive from (badClass otherwise).
  CObject* ReadObject(const CRuntimeClass* pRequired);
  // Reads one record that must be a new object (a back-reference to an object that
  // already has an owner, or a null record, is badFormat) and hands its ownership over.
  template <class T>
  std::unique_ptr<T> ReadOwnedObject(const CRuntimeClass* pRequired = T::GetThisClass()) {
    return std::unique_ptr<T>(static_cast<T*>(ReadOwned(pRequired)));
  }
  // Reads one record that must be a back-reference to an object read whole earlier in this
  // stream (a null record, a new object or one still being read is badFormat).
  CObject* ReadReference(const CRuntimeClass* pRequired);
  // Storing: the objects written so far that keep() accepts (all without one), in stream
  // order. What follows a body can name them with WriteObject, which writes a
  // back-reference for each.
  std::vector<const CObject*> WrittenObjects(const std::function<bool(const CObject&)>& keep = {}) const;
  // Loading: the next n bytes are passed over (endOfFile when fewer are left).
  void Skip(size_t n);
  // Loading: the uint32 that comes next, left unread (endOfFile when fewer bytes are left).
  uint32_t PeekUint32() const;
  // Storing: the uint32 written at nAt becomes v (a length known only after what it counts).
  void Patch(size_t nAt, uint32_t v);

  // Storing: the bytes written so far.
  const std::vector<uint8_t>& Buffer() const { return m_bytes; }
  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_bytes.size() - m_pos; }

  // Objects read but not claimed by any owner, in reading order; the destructor deletes
  // them. A reader abandoning a damaged stream can cut the links among them first.
  std::vector<CObject*> UnclaimedObjects() const;

  // How many objects of the class (or of classes derived from it) have their bodies being
  // read or written around the current point, the one in progress included. A body can
  // ask it to hold its own kind to a nesting limit as the stream goes down, before
  // anything deeper is read.
  int OpenObjectsOf(const CRuntimeClass* pClass) const;

  static constexpr int kMaxNesting = 64;
  static constexpr int32_t kMaxCoordinate = 1 << 24;

 private:
  CObject* ReadOwned(const CRuntimeClass* pRequired);
  CObject* ReadRecord(const CRuntimeClass* pRequired, bool bOwned);
  struct Impl;
  Mode m_mode;
  const CClassRegistry& m_registry;
  std::vector<uint8_t> m_bytes;
  size_t m_pos = 0;
  std::unique_ptr<Impl> m_impl;
};

// Convenience: store a value/object through an archive in either direction.
std::string Utf8ToCp1252(const std::string& utf8);
std::string Cp1252ToUtf8(const std::string& cp1252);
