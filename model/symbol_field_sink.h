// Receives the fields a symbol stores beyond the common part, by their names, in the
// order they are stored: how a description of a circuit (the command line's dump) learns
// what each kind keeps without knowing the kinds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

class CDataModel;
class CLogicLink;
class CLogicSymbol;

class CSymbolFieldSink {
 public:
  virtual ~CSymbolFieldSink() = default;
  virtual void Field(const char* lpszName, int64_t nValue) = 0;
  virtual void Field(const char* lpszName, const std::string& strValue) = 0;
  virtual void Field(const char* lpszName, const POINT& pt) = 0;
  virtual void Field(const char* lpszName, const RECT& rc) = 0;
  // A symbol made of a circuit: the circuit inside it and the links from the symbol's own
  // contacts to the contacts inside.
  virtual void InnerCircuit(const CDataModel& inner, const CLogicSymbol& outer,
                            const std::vector<std::unique_ptr<CLogicLink>>& interfaceLinks) = 0;
};
