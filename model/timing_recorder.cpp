#include "model/timing_recorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/data_model.h"
#include "model/symbol_kind_registry.h"

int CTimingRow::Sample() const {
  int nValue = 0;
  for (size_t i = 0; i < m_contacts.size(); ++i)
    if (m_contacts[i]->m_nValue != 0) nValue |= 1 << i;
  return nValue;
}

namespace {
// Grows like push_back would, but never past the ring's capacity.
template <class T>
void AppendBounded(std::vector<T>& v, T value, size_t nCapacity) {
  if (v.size() == v.capacity()) v.reserve(std::min(std::max<size_t>(v.size() * 2, 64), nCapacity));
  v.push_back(value);
}

// What a bus reads for the bits beyond its width.
constexpr int32_t kAlwaysLow = 0;

#if defined(__SSE2__)
// Four contacts compared with zero side by side: the sign bit of each lane is set where the
// contact is low. One compare for four bits, with no branch.
unsigned LowBitsOfFour(int32_t n0, int32_t n1, int32_t n2, int32_t n3) {
  // Put together lane by lane: a plain set of four lanes goes through the stack here.
  const __m128i values = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(n0), _mm_cvtsi32_si128(n1)),
                                            _mm_unpacklo_epi32(_mm_cvtsi32_si128(n2), _mm_cvtsi32_si128(n3)));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(values, _mm_setzero_si128()))));
}
unsigned LowBitsOfFour(const int32_t* const* bits) { return LowBitsOfFour(*bits[0], *bits[1], *bits[2], *bits[3]); }
uint8_t BusValue(const int32_t* const (&bits)[4]) { return static_cast<uint8_t>(~LowBitsOfFour(bits) & 0xF); }
uint8_t BusValue(const int32_t* const (&bits)[8]) {
  return static_cast<uint8_t>(~(LowBitsOfFour(bits) | LowBitsOfFour(bits + 4) << 4));
}
#else
template <size_t nBits>
uint8_t BusValue(const int32_t* const (&bits)[nBits]) {
  unsigned nValue = 0;
  for (size_t i = 0; i < nBits; ++i) nValue |= static_cast<unsigned>(*bits[i] != 0) << i;
  return static_cast<uint8_t>(nValue);
}
#endif

// The value of a bus whose contacts lie side by side, bit 0 first: every bit's address
// follows from the first's, so that no pointer is loaded for the others.
template <size_t nBits>
uint8_t ContiguousBusValue(const int32_t* pFirst) {
  // Worked out on the address as a number: the bits are other contacts than the first's.
  const auto bit = [=](size_t k) {
    return *reinterpret_cast<const int32_t*>(reinterpret_cast<uintptr_t>(pFirst) + k * sizeof(CLogicContact));
  };
#if defined(__SSE2__)
  unsigned nLow = LowBitsOfFour(bit(0), bit(1), bit(2), bit(3));
  if constexpr (nBits == 8) nLow |= LowBitsOfFour(bit(4), bit(5), bit(6), bit(7)) << 4;
  return static_cast<uint8_t>(~nLow & ((1u << nBits) - 1));
#else
  unsigned nValue = 0;
  for (size_t k = 0; k < nBits; ++k) nValue |= static_cast<unsigned>(bit(k) != 0) << k;
  return static_cast<uint8_t>(nValue);
#endif
}

// Whether each contact follows the one before in memory, as the contacts a symbol makes one
// after another lie (model/contact_pool.h).
bool LieSideBySide(const std::vector<const CLogicContact*>& contacts) {
  for (size_t k = 1; k < contacts.size(); ++k)
    if (contacts[k] != contacts[k - 1] + 1) return false;
  return true;
}

// A byte for each of eight bits, bit 0 in the first byte.
constexpr std::array<uint64_t, 256> MakeByteSpread() {
  std::array<uint64_t, 256> spread{};
  for (unsigned n = 0; n < 256; ++n)
    for (unsigned b = 0; b < 8; ++b) spread[n] |= static_cast<uint64_t>((n >> b) & 1) << (8 * b);
  return spread;
}
constexpr std::array<uint64_t, 256> kByteSpread = MakeByteSpread();

// Writes the bytes of eight wires, wire 0 first, from the bits of one bus value: one store.
void WriteWireBytes(uint8_t* pBytes, uint8_t nBits) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(pBytes, &kByteSpread[nBits], 8);
  } else {
    for (unsigned b = 0; b < 8; ++b) pBytes[b] = static_cast<uint8_t>((nBits >> b) & 1);
  }
}
}  // namespace

CTimingRecorder::CTimingRecorder(size_t nCapacity) : m_nCapacity(std::max<size_t>(nCapacity, 1)) {}

bool CTimingRecorder::DefaultRowSource(const CLogicSymbol& symbol, std::string& strPrefix,
                                       std::vector<const CLogicContact*>& contacts) {
  const CSymbolKindInfo* pKind = symbol.KindInfo();
  if (pKind == nullptr || pKind->lpszRowPrefix == nullptr || pKind->nRowSide == ROW_SIDE_NONE) return false;
  const ContactList& list = pKind->nRowSide == ROW_SIDE_INPUTS ? symbol.Inputs() : symbol.Outputs();
  strPrefix = pKind->lpszRowPrefix;
  contacts.clear();
  for (size_t i = 0; i < list.size() && i < static_cast<size_t>(pKind->nRowWidth); ++i)
    contacts.push_back(list[i].get());
  return !contacts.empty();
}

std::string CTimingRecorder::SerialName(const std::string& strPrefix, int nSerial) {
  return strPrefix + std::to_string(nSerial);
}

int CTimingRecorder::NextSerial(int nOrigin, const std::string& strPrefix) const {
  int nLast = 0;
  for (const auto& pRow : m_rows)
    if (pRow->m_nOrigin == nOrigin && pRow->m_strPrefix == strPrefix) nLast = std::max(nLast, pRow->m_nSerial);
  return nLast + 1;
}

void CTimingRecorder::StartEmpty(CTimingRow& row) {
  row.m_nFirstStep = m_nEnd;
  m_bSamplersValid = false;
  // The lowest column no other row uses: with n rows, one of the first n + 1 is free. What
  // the column held for an earlier row is never read: this row reads from its first step on.
  std::vector<bool> used(m_rows.size() + 1, false);
  for (const auto& pRow : m_rows)
    if (pRow.get() != &row && pRow->m_nColumn < used.size()) used[pRow->m_nColumn] = true;
  row.m_nColumn = static_cast<size_t>(std::find(used.begin(), used.end(), false) - used.begin());
}

CTimingRow* CTimingRecorder::Append(std::unique_ptr<CTimingRow> pRow) {
  StartEmpty(*pRow);
  m_rows.push_back(std::move(pRow));
  return m_rows.back().get();
}

void CTimingRecorder::SyncWithCircuit(const CDataModel& circuit) {
  const SymbolList& symbols = circuit.GetSymbols();
  if (symbols.size() == m_knownSymbols.size() &&
      std::equal(symbols.begin(), symbols.end(), m_knownSymbols.begin(),
                 [](const auto& pSymbol, const CLogicSymbol* pKnown) { return pSymbol.get() == pKnown; }))
    return;

  m_bSamplersValid = false;
  std::unordered_set<const CLogicSymbol*> present;
  for (const auto& pSymbol : symbols) present.insert(pSymbol.get());
  // A row keeps its symbol only while the symbol is in the circuit; its contacts are taken
  // again from the symbol, so that no row ever reads a contact that is gone.
  std::erase_if(m_rows, [&](const std::unique_ptr<CTimingRow>& pRow) {
    if (!present.count(pRow->m_pSymbol)) return true;
    const CLogicSymbol& symbol = *pRow->m_pSymbol;
    if (pRow->m_nOrigin == ROW_PROBE) {
      if (pRow->m_nOutput < 0 || static_cast<size_t>(pRow->m_nOutput) >= symbol.Outputs().size()) return true;
      pRow->m_contacts.assign(1, symbol.Outputs()[static_cast<size_t>(pRow->m_nOutput)].get());
    } else if (pRow->m_nOrigin == ROW_DEFAULT) {
      std::string strPrefix;
      if (!DefaultRowSource(symbol, strPrefix, pRow->m_contacts)) return true;
    }
    return false;
  });

  std::unordered_set<const CLogicSymbol*> withDefaultRow;
  for (const auto& pRow : m_rows)
    if (pRow->m_nOrigin == ROW_DEFAULT) withDefaultRow.insert(pRow->m_pSymbol);
  for (const auto& pSymbol : symbols) {
    auto pRow = std::make_unique<CTimingRow>();
    if (withDefaultRow.count(pSymbol.get()) || !DefaultRowSource(*pSymbol, pRow->m_strPrefix, pRow->m_contacts))
      continue;
    pRow->m_nOrigin = ROW_DEFAULT;
    pRow->m_pSymbol = pSymbol.get();
    pRow->m_nSerial = NextSerial(ROW_DEFAULT, pRow->m_strPrefix);
    pRow->m_strName = SerialName(pRow->m_strPrefix, pRow->m_nSerial);
    Append(std::move(pRow));
  }

  m_knownSymbols.clear();
  for (const auto& pSymbol : symbols) m_knownSymbols.push_back(pSymbol.get());
}

void CTimingRecorder::ForgetSymbol(const CLogicSymbol& symbol) {
  m_bSamplersValid = false;
  std::erase_if(m_rows, [&](const std::unique_ptr<CTimingRow>& pRow) { return pRow->m_pSymbol == &symbol; });
  std::erase(m_knownSymbols, &symbol);
}

std::vector<CTakenRow> CTimingRecorder::TakeRowsOf(const CLogicSymbol& symbol) {
  std::vector<CTakenRow> taken;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i]->m_pSymbol != &symbol) continue;
    // Its history would not be the symbol's once it comes back: only the row is kept, and
    // it reads nothing until it is put back. Its column is free for others.
    m_rows[i]->m_nFirstStep = std::numeric_limits<int64_t>::max();
    taken.push_back(CTakenRow{i, std::move(m_rows[i])});
  }
  m_bSamplersValid = false;
  std::erase_if(m_rows, [](const std::unique_ptr<CTimingRow>& pRow) { return !pRow; });  // the emptied places
  std::erase(m_knownSymbols, &symbol);
  return taken;
}

void CTimingRecorder::PutBackRows(const CLogicSymbol& symbol, std::vector<CTakenRow> rows) {
  for (CTakenRow& taken : rows) {
    if (!taken.pRow) continue;
    CTimingRow& row = *taken.pRow;
    // The contacts are read again from the symbol, as a sync reads them: the row never
    // keeps a contact it cannot see is the symbol's.
    row.m_pSymbol = &symbol;
    if (row.m_nOrigin == ROW_PROBE) {
      if (row.m_nOutput < 0 || static_cast<size_t>(row.m_nOutput) >= symbol.Outputs().size()) continue;
      row.m_contacts.assign(1, symbol.Outputs()[static_cast<size_t>(row.m_nOutput)].get());
    } else {
      std::string strPrefix;
      if (row.m_nOrigin != ROW_DEFAULT || !DefaultRowSource(symbol, strPrefix, row.m_contacts)) continue;
    }
    StartEmpty(row);
    const size_t nAt = std::min(taken.nIndex, m_rows.size());
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(taken.pRow));
  }
}

void CTimingRecorder::Reset() {
  m_rows.clear();
  m_knownSymbols.clear();
  Clear();
}

CTimingRow* CTimingRecorder::AddProbe(const CLogicSymbol& symbol, int nOutput) {
  if (nOutput < 0 || static_cast<size_t>(nOutput) >= symbol.Outputs().size()) return nullptr;
  const CLogicContact* pContact = symbol.Outputs()[static_cast<size_t>(nOutput)].get();
  if (CTimingRow* pExisting = FindProbe(pContact)) return pExisting;
  auto pRow = std::make_unique<CTimingRow>();
  pRow->m_nOrigin = ROW_PROBE;
  pRow->m_pSymbol = &symbol;
  pRow->m_nOutput = nOutput;
  pRow->m_contacts.assign(1, pContact);
  pRow->m_strPrefix = "S";
  pRow->m_nSerial = NextSerial(ROW_PROBE, pRow->m_strPrefix);
  pRow->m_strName = SerialName(pRow->m_strPrefix, pRow->m_nSerial);
  return Append(std::move(pRow));
}

CTimingRow* CTimingRecorder::FindProbe(const CLogicContact* pContact) const {
  for (const auto& pRow : m_rows)
    if (pRow->m_nOrigin == ROW_PROBE && pRow->m_contacts.size() == 1 && pRow->m_contacts[0] == pContact)
      return pRow.get();
  return nullptr;
}

bool CTimingRecorder::RemoveProbe(const CLogicContact* pContact) {
  const CTimingRow* pProbe = FindProbe(pContact);
  if (pProbe == nullptr) return false;
  std::erase_if(m_rows, [&](const std::unique_ptr<CTimingRow>& pRow) { return pRow.get() == pProbe; });
  m_bSamplersValid = false;
  return true;
}

bool CTimingRecorder::ToggleProbe(const CLogicSymbol& symbol, int nOutput) {
  if (nOutput < 0 || static_cast<size_t>(nOutput) >= symbol.Outputs().size()) return false;
  if (RemoveProbe(symbol.Outputs()[static_cast<size_t>(nOutput)].get())) return false;
  return AddProbe(symbol, nOutput) != nullptr;
}

CTimingRow* CTimingRecorder::AddRow(const std::string& strName, const CLogicSymbol& symbol,
                                    std::vector<const CLogicContact*> contacts) {
  if (contacts.empty()) return nullptr;
  if (contacts.size() > static_cast<size_t>(kMaxBusWidth)) contacts.resize(kMaxBusWidth);
  auto pRow = std::make_unique<CTimingRow>();
  pRow->m_strName = strName;
  pRow->m_nOrigin = ROW_CUSTOM;
  pRow->m_pSymbol = &symbol;
  pRow->m_contacts = std::move(contacts);
  return Append(std::move(pRow));
}

void CTimingRecorder::RenameRow(size_t nRow, const std::string& strName) {
  if (nRow < m_rows.size() && !strName.empty()) m_rows[nRow]->m_strName = strName;
}

void CTimingRecorder::MoveRow(size_t nFrom, size_t nTo) {
  if (nFrom >= m_rows.size() || nTo >= m_rows.size() || nFrom == nTo) return;
  auto pRow = std::move(m_rows[nFrom]);
  m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(nFrom));
  m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(nTo), std::move(pRow));
}

void CTimingRecorder::SetHidden(size_t nRow, bool bHidden) {
  if (nRow < m_rows.size()) m_rows[nRow]->m_bHidden = bHidden;
}

int CTimingRecorder::IndexOf(const CTimingRow* pRow) const {
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].get() == pRow) return static_cast<int>(i);
  return -1;
}

void CTimingRecorder::RecordStep(int64_t nTime) {
  if (!m_bSamplersValid) BuildSamplers();
  const size_t nSlot = m_nEndSlot;
  // Until the ring is full every step appends (steps count from 0, so step s sits at
  // slot s); afterwards the oldest step's frame is overwritten and nothing is allocated.
  if (m_times.size() < m_nCapacity) {
    AppendBounded(m_times, nTime, m_nCapacity);
    if (m_frames.capacity() < m_times.capacity() * m_nStride) m_frames.reserve(m_times.capacity() * m_nStride);
    m_frames.resize(m_times.size() * m_nStride);
  } else {
    m_times[nSlot] = nTime;
  }
  SampleInto(m_frames.data() + nSlot * m_nStride);
  ++m_nEnd;
  if (++m_nEndSlot == m_nCapacity) m_nEndSlot = 0;
}

// The runs go first: a column of a run's stretch that is not its own is written again by
// its own row after them.
void CTimingRecorder::SampleInto(uint8_t* pFrame) const {
  for (const auto& run : m_wireRuns) WriteWireBytes(pFrame + run.nColumn, BusValue(run.values));
  for (const CWireSampler& wire : m_wireSamplers) pFrame[wire.nColumn] = static_cast<uint8_t>(*wire.pValue != 0);
  for (const auto& bus : m_narrowBusSamplers) pFrame[bus.nColumn] = BusValue(bus.bits);
  for (const auto& bus : m_wideBusSamplers) pFrame[bus.nColumn] = BusValue(bus.bits);
  for (const auto& bus : m_contiguousNarrowBuses) pFrame[bus.nColumn] = ContiguousBusValue<4>(bus.pFirst);
  for (const auto& bus : m_contiguousWideBuses) pFrame[bus.nColumn] = ContiguousBusValue<8>(bus.pFirst);
}

void CTimingRecorder::BuildSamplers() {
  if (m_times.empty()) LayOutColumns();
  m_wireSamplers.clear();
  m_wireRuns.clear();
  m_narrowBusSamplers.clear();
  m_wideBusSamplers.clear();
  m_contiguousNarrowBuses.clear();
  m_contiguousWideBuses.clear();
  size_t nStride = 0;
  for (const auto& pRow : m_rows) {
    nStride = std::max(nStride, pRow->m_nColumn + 1);
    const std::vector<const CLogicContact*>& contacts = pRow->m_contacts;
    if (contacts.size() == 1) {
      m_wireSamplers.push_back({&contacts[0]->m_nValue, pRow->m_nColumn});
      continue;
    }
    if ((contacts.size() == 4 || contacts.size() == 8) && LieSideBySide(contacts)) {
      auto& buses = contacts.size() == 4 ? m_contiguousNarrowBuses : m_contiguousWideBuses;
      buses.push_back({&contacts[0]->m_nValue, pRow->m_nColumn});
      continue;
    }
    // A bus keeps the bits a frame's byte holds.
    const auto fill = [&](auto& bus) {
      bus.nColumn = pRow->m_nColumn;
      for (size_t i = 0; i < std::size(bus.bits); ++i)
        bus.bits[i] = i < contacts.size() ? &contacts[i]->m_nValue : &kAlwaysLow;
    };
    if (contacts.size() <= 4)
      fill(m_narrowBusSamplers.emplace_back());
    else
      fill(m_wideBusSamplers.emplace_back());
  }
  // A row added since the last step may have a column the frames held so far lack.
  if (nStride > m_nStride) Widen(nStride);
  GroupWireRuns();
  m_bSamplersValid = true;
}

// While nothing is held the columns are free to choose: the wires take the first ones, in
// the rows' order, so that they are read eight at a time, and the buses the ones after.
void CTimingRecorder::LayOutColumns() {
  size_t nColumn = 0;
  for (const bool bBuses : {false, true})
    for (const auto& pRow : m_rows)
      if (pRow->IsBus() == bBuses) pRow->m_nColumn = nColumn++;
}

// Wires whose columns lie within eight of one another are read as a bus of eight is and
// written with one store: the rows a user adds one after another (probes) mostly come out
// so. The columns of the stretch that no wire of it has read a contact that is always low:
// they are another row's, written after the runs, or no row's. A stretch holding only a few
// wires costs more than reading them one by one.
void CTimingRecorder::GroupWireRuns() {
  constexpr size_t kFewestWiresInRun = 5;
  std::sort(m_wireSamplers.begin(), m_wireSamplers.end(),
            [](const CWireSampler& a, const CWireSampler& b) { return a.nColumn < b.nColumn; });
  std::vector<CWireSampler> singles;
  for (size_t i = 0; i < m_wireSamplers.size();) {
    CWireRun run{};
    run.nColumn = m_wireSamplers[i].nColumn;
    const size_t nEnd = run.nColumn + std::size(run.values);
    size_t nWires = 0;
    while (i + nWires < m_wireSamplers.size() && m_wireSamplers[i + nWires].nColumn < nEnd) ++nWires;
    if (nEnd > m_nStride || nWires < kFewestWiresInRun) {
      singles.push_back(m_wireSamplers[i++]);
      continue;
    }
    std::fill(std::begin(run.values), std::end(run.values), &kAlwaysLow);
    for (; nWires > 0; --nWires, ++i) run.values[m_wireSamplers[i].nColumn - run.nColumn] = m_wireSamplers[i].pValue;
    m_wireRuns.push_back(run);
  }
  m_wireSamplers = std::move(singles);
}

void CTimingRecorder::Widen(size_t nStride) {
  std::vector<uint8_t> frames;
  frames.reserve(m_times.capacity() * nStride);
  frames.resize(m_times.size() * nStride);
  for (size_t i = 0; i < m_times.size(); ++i)
    std::copy_n(m_frames.data() + i * m_nStride, m_nStride, frames.data() + i * nStride);
  m_frames = std::move(frames);
  m_nStride = nStride;
}

void CTimingRecorder::Clear() {
  m_bSamplersValid = false;
  m_times.clear();
  m_frames.clear();
  m_nEnd = 0;
  m_nEndSlot = 0;
  // With nothing held the columns close up: each row takes its place's.
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i]->m_nColumn = i;
    m_rows[i]->m_nFirstStep = 0;
  }
  m_nStride = m_rows.size();
}

int CTimingRecorder::ValueAt(const CTimingRow& row, int64_t nStep) const {
  if (nStep < FirstStep() || nStep >= m_nEnd || nStep < row.m_nFirstStep) return -1;
  return Frame(Slot(nStep))[row.m_nColumn];
}

int64_t CTimingRecorder::RunEnd(const CTimingRow& row, int64_t nStep, int64_t nLimit) const {
  nLimit = std::min(nLimit, m_nEnd);
  if (nStep >= nLimit) return nLimit;
  if (ValueAt(row, nStep) < 0) return std::clamp(std::max(row.m_nFirstStep, FirstStep()), nStep + 1, nLimit);
  // Walk the frames one by one: no division per step.
  size_t nSlot = Slot(nStep);
  const uint8_t* pValue = Frame(nSlot) + row.m_nColumn;
  const uint8_t nValue = *pValue;
  const size_t nFrames = m_times.size();
  for (int64_t s = nStep + 1; s < nLimit; ++s) {
    if (++nSlot == nFrames) {
      nSlot = 0;
      pValue = Frame(0) + row.m_nColumn;
    } else {
      pValue += m_nStride;
    }
    if (*pValue != nValue) return s;
  }
  return nLimit;
}

size_t CTimingRecorder::MemoryBytes() const { return m_times.capacity() * sizeof(int64_t) + m_frames.capacity(); }
