// The history of the timing diagram: rows of signals sampled once per logic step.
//
// A row samples contacts of one symbol: one contact is a wire (0 or 1), several are a
// bus whose value has the first contact as bit 0. Rows come from three places: the
// default rows of a circuit (every data symbol, pulse generator, decoder and encoder, in
// circuit order), the probes the user puts on output contacts, and rows a caller adds
// itself (the command-line dump). The history is a ring of the last nCapacity steps:
// memory stays bounded however long the simulator runs. Rows survive edits: a row added
// later is empty before the step it was added at, and a row whose symbol leaves the
// circuit goes with it.
//
// The ring holds one frame per step with a byte for every row (the row's column), so that
// a step writes one stretch of memory however many rows there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataModel;
class CLogicContact;
class CLogicSymbol;

enum TimingRowOrigin : int {
  ROW_DEFAULT = 1,  // the row every circuit shows for a source or display symbol
  ROW_PROBE = 2,    // an output contact the user probed
  ROW_CUSTOM = 3,   // added by the caller
};

class CTimingRow {
 public:
  std::string m_strName;
  int m_nOrigin = ROW_CUSTOM;
  const CLogicSymbol* m_pSymbol = nullptr;       // whose contacts are sampled (not owned)
  std::vector<const CLogicContact*> m_contacts;  // bit 0 first; one contact: a wire
  int m_nOutput = 0;                             // a probe: the index of its output contact
  std::string m_strPrefix;                       // its automatic name: prefix and serial
  int m_nSerial = 0;
  bool m_bHidden = false;

  bool IsBus() const { return m_contacts.size() > 1; }
  int Width() const { return static_cast<int>(m_contacts.size()); }
  // The value of the contacts now: a wire is 0 or 1, a bus the sum of its high bits.
  int Sample() const;

 private:
  friend class CTimingRecorder;
  int64_t m_nFirstStep = 0;  // the first step this row holds a value for
  size_t m_nColumn = 0;      // its byte in each step's frame
};

using TimingRowList = std::vector<std::unique_ptr<CTimingRow>>;

// A row taken out of the diagram with its symbol, and the place it stood at.
struct CTakenRow {
  size_t nIndex = 0;
  std::unique_ptr<CTimingRow> pRow;
};

class CTimingRecorder {
 public:
  // A bus samples at most this many contacts (the widest symbol column).
  static constexpr int kMaxBusWidth = 8;
  static constexpr size_t kDefaultCapacity = 100000;

  explicit CTimingRecorder(size_t nCapacity = kDefaultCapacity);

  // ---- Rows, in the order they are shown ----
  const TimingRowList& Rows() const { return m_rows; }
  CTimingRow* Row(size_t i) const { return i < m_rows.size() ? m_rows[i].get() : nullptr; }
  // Brings the rows up to date with the circuit: a default row for each source or display
  // symbol that has none (appended, named with the next free number of its kind), and no
  // row for a symbol that left it. Cheap when the symbol list did not change.
  void SyncWithCircuit(const CDataModel& circuit);
  // Every row of a symbol that is about to leave the circuit goes.
  void ForgetSymbol(const CLogicSymbol& symbol);
  // The same, handing the rows back with their places (first place first) and without
  // their history, so that the symbol's return (an undone deletion) can bring them back.
  std::vector<CTakenRow> TakeRowsOf(const CLogicSymbol& symbol);
  // Puts the rows taken with a symbol back at their places (or last, when fewer rows stand
  // now), sampling the contacts symbol has now; each is empty up to the next step, as a row
  // added now. A row the symbol no longer has contacts for stays out.
  void PutBackRows(const CLogicSymbol& symbol, std::vector<CTakenRow> rows);
  // Drops every row and the history (another circuit was opened).
  void Reset();
  // The default row a symbol shows, as its kind's row gives it, or none (a kind without
  // one, or no contacts).
  static bool DefaultRowSource(const CLogicSymbol& symbol, std::string& strPrefix,
                               std::vector<const CLogicContact*>& contacts);

  // Probes: one row per probed output contact, named "S1", "S2"...
  CTimingRow* AddProbe(const CLogicSymbol& symbol, int nOutput);
  CTimingRow* FindProbe(const CLogicContact* pContact) const;
  bool RemoveProbe(const CLogicContact* pContact);
  // Adds the probe when the contact has none, removes it otherwise. True: it was added.
  bool ToggleProbe(const CLogicSymbol& symbol, int nOutput);

  // A row of the caller's choosing, appended.
  CTimingRow* AddRow(const std::string& strName, const CLogicSymbol& symbol,
                     std::vector<const CLogicContact*> contacts);

  void RenameRow(size_t nRow, const std::string& strName);
  // Moves the row at nFrom so that it stands at nTo.
  void MoveRow(size_t nFrom, size_t nTo);
  void SetHidden(size_t nRow, bool bHidden);
  int IndexOf(const CTimingRow* pRow) const;

  // ---- History ----
  // Samples every row after one logic step; nTime is the step's time in 100 ms ticks.
  void RecordStep(int64_t nTime);
  // Empties the history; the rows stay.
  void Clear();
  size_t Capacity() const { return m_nCapacity; }
  // The steps held: [FirstStep(), EndStep()). Steps are numbered from 0 since the last Clear.
  int64_t FirstStep() const { return m_nEnd - static_cast<int64_t>(m_times.size()); }
  int64_t EndStep() const { return m_nEnd; }
  int64_t StepCount() const { return static_cast<int64_t>(m_times.size()); }
  int64_t TimeOf(int64_t nStep) const { return m_times[Slot(nStep)]; }
  // The row's value at a step, or -1 when the step is not held or the row was added later.
  int ValueAt(const CTimingRow& row, int64_t nStep) const;
  // The end (exclusive, at most nLimit) of the stretch from nStep on where the row keeps
  // the value it has at nStep. For painting long histories a stretch at a time.
  int64_t RunEnd(const CTimingRow& row, int64_t nStep, int64_t nLimit) const;
  // Bytes the history holds now (time stamps and values).
  size_t MemoryBytes() const;

 private:
  size_t Slot(int64_t nStep) const { return static_cast<size_t>(nStep) % m_nCapacity; }
  const uint8_t* Frame(size_t nSlot) const { return m_frames.data() + nSlot * m_nStride; }
  // Where each row's sample comes from, rebuilt after any change of the rows: flat lists
  // read on every step, so that a step costs as few loads as the rows allow. A bus is read
  // four or eight bits at once; the bits beyond its width read a contact that is always low.
  struct CWireSampler {
    const int32_t* pValue;  // the contact's value
    size_t nColumn;
  };
  template <size_t nBits>
  struct CBusSampler {
    const int32_t* bits[nBits];  // bit 0 first
    size_t nColumn;
  };
  // A bus of four or eight contacts that lie side by side in memory (as a symbol's contacts
  // mostly do) is read from its first contact's address.
  struct CContiguousBus {
    const int32_t* pFirst;
    size_t nColumn;
  };
  // Wires within eight columns are read as a bus of eight is and written with one store:
  // the frame's bytes from nColumn on.
  struct CWireRun {
    const int32_t* values[8];  // the wire of column nColumn first; a column without one reads low
    size_t nColumn;
  };
  void BuildSamplers();
  void LayOutColumns();
  void GroupWireRuns();
  void SampleInto(uint8_t* pFrame) const;
  // Gives the frames room for nStride columns, keeping the steps held.
  void Widen(size_t nStride);
  CTimingRow* Append(std::unique_ptr<CTimingRow> pRow);
  // A row joining now has no past: it takes a column no other row uses and holds nothing
  // before this step.
  void StartEmpty(CTimingRow& row);
  int NextSerial(int nOrigin, const std::string& strPrefix) const;
  static std::string SerialName(const std::string& strPrefix, int nSerial);

  size_t m_nCapacity;
  TimingRowList m_rows;
  std::vector<int64_t> m_times;                     // ring of the steps' times
  std::vector<uint8_t> m_frames;                    // ring of the steps' frames, m_nStride bytes each
  size_t m_nStride = 0;                             // columns in each frame held
  int64_t m_nEnd = 0;                               // the next step's number
  size_t m_nEndSlot = 0;                            // its slot: Slot(m_nEnd) without a division
  std::vector<const CLogicSymbol*> m_knownSymbols;  // the symbol list at the last sync
  std::vector<CWireSampler> m_wireSamplers;
  std::vector<CWireRun> m_wireRuns;
  std::vector<CContiguousBus> m_contiguousNarrowBuses;  // four contacts
  std::vector<CContiguousBus> m_contiguousWideBuses;    // eight contacts
  std::vector<CBusSampler<4>> m_narrowBusSamplers;
  std::vector<CBusSampler<kMaxBusWidth>> m_wideBusSamplers;
  bool m_bSamplersValid = false;
};
