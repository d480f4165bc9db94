#include "tools/kestrune_cli/circuit_json.h"

#include <unordered_map>

#include "model/data_model.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_cnct.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_encoder8.h"
#include "symbols/symbol_pulse.h"

namespace {

CircuitJson PointToJson(const POINT& pt) { return CircuitJson::array({pt.x, pt.y}); }
CircuitJson RectToJson(const RECT& rc) { return CircuitJson::array({rc.left, rc.top, rc.right, rc.bottom}); }

CircuitJson ContactsToJson(const ContactList& contacts) {
  CircuitJson list = CircuitJson::array();
  for (const auto& pContact : contacts) list.push_back(ContactToJson(*pContact));
  return list;
}

// Where each contact of a circuit sits: [symbolIndex, "in" | "out", contactIndex].
class ContactPlaces {
 public:
  explicit ContactPlaces(const CDataModel& circuit) {
    for (size_t s = 0; s < circuit.GetSymbols().size(); ++s) {
      Add(circuit.GetSymbols()[s]->m_inputs, CircuitJson(s), "in");
      Add(circuit.GetSymbols()[s]->m_outputs, CircuitJson(s), "out");
    }
  }
  // The macro's own pins, for its interface links.
  void AddOuterContacts(const CMacroSymbol& macro) {
    Add(macro.m_inputs, CircuitJson("outer"), "in");
    Add(macro.m_outputs, CircuitJson("outer"), "out");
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

void AddTextLabelFields(CircuitJson& j, const CLogicText& text) {
  j["m_strText"] = text.m_strText;
  j["m_strFaceName"] = text.m_strFaceName;
  j["m_nPointSize"] = text.m_nPointSize;
  j["m_nWidth"] = text.m_nWidth;
  j["m_nWeight"] = text.m_nWeight;
  j["m_nAngle"] = text.m_nAngle;
  j["m_bTransparent"] = text.m_bTransparent;
  j["m_bUnderline"] = text.m_bUnderline;
  j["m_bStrikeOut"] = text.m_bStrikeOut;
  j["m_bItalic"] = text.m_bItalic;
  j["m_crText"] = text.m_crText;
  j["m_crBack"] = text.m_crBack;
  j["m_nAlign"] = text.m_nAlign;
  j["m_rcText"] = RectToJson(text.m_rcText);
  j["m_bFrame"] = text.m_bFrame;
  j["m_crFrame"] = text.m_crFrame;
}

void AddMacroFields(CircuitJson& j, const CMacroSymbol& macro) {
  j["m_strName"] = macro.m_strName;
  j["m_strDescription"] = macro.m_strDescription;
  j["m_rcFrame"] = RectToJson(macro.m_rcFrame);
  const CDataModel empty;
  const CDataModel& inner = macro.m_pInnerModel ? *macro.m_pInnerModel : empty;
  j["inner"] = CircuitToJson(inner);
  ContactPlaces places(inner);
  places.AddOuterContacts(macro);
  j["interface"] = places.LinksToJson(macro.m_interfaceLinks);
}

}  // namespace

CircuitJson ContactToJson(const CLogicContact& contact) {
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
  j["m_nKind"] = symbol.m_nKind;
  j["m_ptPos"] = PointToJson(symbol.m_ptPos);
  j["m_rcBounds"] = RectToJson(symbol.m_rcBounds);
  j["m_inputs"] = ContactsToJson(symbol.m_inputs);
  j["m_outputs"] = ContactsToJson(symbol.m_outputs);
  if (auto* p = dynamic_cast<const CSymbol_DATA*>(&symbol)) {
    j["m_nBit"] = p->m_nBit;
  } else if (auto* p = dynamic_cast<const CSymbol_PULSE*>(&symbol)) {
    j["m_nState"] = p->m_nState;
    j["m_nInterval"] = p->m_nInterval;
  } else if (auto* p = dynamic_cast<const CSymbolENCODER4*>(&symbol)) {
    j["m_nNumber"] = p->m_nNumber;
  } else if (auto* p = dynamic_cast<const CSymbolDECODER4*>(&symbol)) {
    j["m_nNumber"] = p->m_nNumber;
  } else if (auto* p = dynamic_cast<const CSymbolENCODER8*>(&symbol)) {
    j["m_nNumber"] = p->m_nNumber;
  } else if (auto* p = dynamic_cast<const CSymbol_CNCT*>(&symbol)) {
    j["m_ptSaved"] = PointToJson(p->m_ptSaved);
  } else if (auto* p = dynamic_cast<const CLogicText*>(&symbol)) {
    AddTextLabelFields(j, *p);
  } else if (auto* p = dynamic_cast<const CMacroSymbol*>(&symbol)) {
    AddMacroFields(j, *p);
  }
  return j;
}

CircuitJson CircuitToJson(const CDataModel& circuit) {
  CircuitJson j = CircuitJson::object();
  CircuitJson symbols = CircuitJson::array();
  for (const auto& pSymbol : circuit.GetSymbols()) symbols.push_back(SymbolToJson(*pSymbol));
  j["symbols"] = std::move(symbols);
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
  const CDataModel empty;
  CircuitJson circuit = CircuitToJson(contents.m_pCircuit ? *contents.m_pCircuit : empty);
  j["symbols"] = std::move(circuit["symbols"]);
  j["links"] = std::move(circuit["links"]);
  if (bMacroFile) j["macro"] = contents.m_pMacroSymbol ? SymbolToJson(*contents.m_pMacroSymbol) : CircuitJson(nullptr);
  return j;
}
