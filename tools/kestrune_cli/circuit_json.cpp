/*
 * Turns a circuit, its symbols and its contacts into ordered JSON for dumping. CircuitToJson walks
 * the symbols, and SymbolToJson writes the common fields before the symbol adds its own through a
 * field sink. When a symbol reports an inner circuit, the sink calls CircuitToJson again, so
 * nested macros come out as nested objects. Links hold contact pointers, which a lookup table
 * built per circuit turns into positions.
 */
#include "tools/kestrune_cli/circuit_json.h"

#include <unordered_map>

#include "model/data_model.h"
#include "model/symbol_field_sink.h"
#include "symbols/macro_symbol.h"

namespace {

CircuitJson PointToJson(const POINT& pt) { return CircuitJson::array({pt.x, pt.y}); }
CircuitJson RectToJson(const RECT& rc) { return CircuitJson::array({rc.left, rc.top, rc.right, rc.bottom}); }

CircuitJson ContactsToJson(const ContactList& contacts) {
  // Starting from an explicit array makes an empty list print as [] and not as null.
  CircuitJson list = CircuitJson::array();
  for (const auto& pContact : contacts) list.push_back(ContactToJson(*pContact));
  return list;
}

// Where each contact of a circuit sits: [symbolIndex, "in" | "out", contactIndex].
class ContactPlaces {
 public:
  // The table is a snapshot keyed by contact address, so the circuit must not change while it is
  // in use. The second output of symbol 3 is stored as [3, "out", 1].
  explicit ContactPlaces(const CDataModel& circuit) {
    for (size_t s = 0; s < circuit.GetSymbols().size(); ++s) {
      Add(circuit.GetSymbols()[s]->Inputs(), CircuitJson(s), "in");
      Add(circuit.GetSymbols()[s]->Outputs(), CircuitJson(s), "out");
    }
  }
  // The pins of the symbol a circuit is inside of, for its interface links.
  void AddOuterContacts(const CLogicSymbol& outer) {
    // Outer pins carry the word "outer" where other contacts have a symbol index, for example
    // ["outer", "in", 0]. Add them before converting interface links, or those ends come out as
    // null.
    Add(outer.Inputs(), CircuitJson("outer"), "in");
    Add(outer.Outputs(), CircuitJson("outer"), "out");
  }
  CircuitJson PlaceOf(const CLogicContact* pContact) const {
    auto it = m_places.find(pContact);
    return it == m_places.end() ? CircuitJson(nullptr) : it->second;
  }
  CircuitJson LinksToJson(const LinkList& links) const {
    CircuitJson list = CircuitJson::array();
    for (const auto& pLink : links) {
      CircuitJson link = CircuitJson::object();
      link["source"] = PlaceOf(pLink->m_pSource);
      link["target"] = PlaceOf(pLink->m_pTarget);
      list.push_back(std::move(link));
    }
    return list;
  }

 private:
  void Add(const ContactList& contacts, const CircuitJson& owner, const char* side) {
    for (size_t c = 0; c < contacts.size(); ++c) m_places[contacts[c].get()] = CircuitJson::array({owner, side, c});
  }
  std::unordered_map<const CLogicContact*, CircuitJson> m_places;
};

// Writes a symbol's own fields into its object, under the names the symbol gives them.
class JsonFieldSink : public CSymbolFieldSink {
 public:
  explicit JsonFieldSink(CircuitJson& j) : m_j(j) {}
  // A field is assigned by key, so a name already in the object replaces the earlier value. The
  // sink only refers to the object, which must outlive it.
  void Field(const char* lpszName, int64_t nValue) override { m_j[lpszName] = nValue; }
  void Field(const char* lpszName, const std::string& strValue) override { m_j[lpszName] = strValue; }
  void Field(const char* lpszName, const POINT& pt) override { m_j[lpszName] = PointToJson(pt); }
  void Field(const char* lpszName, const RECT& rc) override { m_j[lpszName] = RectToJson(rc); }
  void InnerCircuit(const CDataModel& inner, const CLogicSymbol& outer, const LinkList& interfaceLinks) override {
    m_j["inner"] = CircuitToJson(inner);
    // An interface link joins a pin of the outer symbol to a contact inside, so its table needs
    // both sets. The inner circuit's own links were already resolved by CircuitToJson with a
    // separate table.
    ContactPlaces places(inner);
    places.AddOuterContacts(outer);
    m_j["interface"] = places.LinksToJson(interfaceLinks);
  }

 private:
  CircuitJson& m_j;
};

}  // namespace

CircuitJson ContactToJson(const CLogicContact& contact) {
  // The ordered JSON type keeps insertion order, so the order of these assignments is the order in
  // the output.
  CircuitJson j = CircuitJson::object();
  j["m_nType"] = contact.m_nType;
  j["m_nValue"] = contact.m_nValue;
  j["m_ptPos"] = PointToJson(contact.m_ptPos);
  j["m_nLinks"] = contact.m_nLinks;
  j["m_rcDot"] = RectToJson(contact.m_rcDot);
  return j;
}

CircuitJson SymbolToJson(const CLogicSymbol& symbol) {
  CircuitJson j = CircuitJson::object();
  j["class"] = symbol.GetRuntimeClass()->m_lpszClassName;
  j["m_nKind"] = symbol.Kind();
  j["m_ptPos"] = PointToJson(symbol.Pos());
  j["m_rcBounds"] = RectToJson(symbol.Bounds());
  j["m_inputs"] = ContactsToJson(symbol.Inputs());
  j["m_outputs"] = ContactsToJson(symbol.Outputs());
  // The sink writes straight into j, so the symbol's own fields follow the common ones at the same
  // level and not in a nested object.
  JsonFieldSink sink(j);
  symbol.DescribeFields(sink);
  return j;
}

CircuitJson CircuitToJson(const CDataModel& circuit) {
  CircuitJson j = CircuitJson::object();
  CircuitJson symbols = CircuitJson::array();
  for (const auto& pSymbol : circuit.GetSymbols()) symbols.push_back(SymbolToJson(*pSymbol));
  j["symbols"] = std::move(symbols);
  // The table numbers symbols by their place in GetSymbols(), the same order the loop above used,
  // so an index in a link also selects the right entry of "symbols".
  j["links"] = ContactPlaces(circuit).LinksToJson(circuit.GetLinks());
  return j;
}

CircuitJson FileContentsToJson(const CCircuitFileContents& contents, bool bMacroFile) {
  CircuitJson j = CircuitJson::object();
  j["file"] = bMacroFile ? "mtc" : "ktc";
  // An empty file has no header: nothing was read, so no version either.
  j["version"] = contents.m_nStatus == CCircuitFileContents::statusEmptyFile
                     ? CircuitJson(nullptr)
                     : CircuitJson::array({contents.m_nVersionMajor, contents.m_nVersionMinor});
  // Stands in when no circuit was read, so "symbols" and "links" are still present as empty
  // arrays.
  const CDataModel empty;
  CircuitJson circuit = CircuitToJson(contents.m_pCircuit ? *contents.m_pCircuit : empty);
  j["symbols"] = std::move(circuit["symbols"]);
  j["links"] = std::move(circuit["links"]);
  // A plain circuit file has no "macro" key at all, while a macro file without a symbol has the
  // key with null.
  if (bMacroFile) j["macro"] = contents.m_pMacroSymbol ? SymbolToJson(*contents.m_pMacroSymbol) : CircuitJson(nullptr);
  return j;
}
