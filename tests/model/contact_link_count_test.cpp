// A contact's stored link count: the editor adds to it and subtracts from it, so a file
// may only bring counts it can work on; counting new links never overflows.
#include <gtest/gtest.h>

#include <climits>

#include "model/logic_contact.h"
#include "platform/archive.h"

namespace {

const CClassRegistry& ContactClasses() {
  static const CClassRegistry registry = [] {
    CClassRegistry r;
    r.Register(RUNTIME_CLASS(CLogicContact));
    return r;
  }();
  return registry;
}

std::vector<uint8_t> StoredWithLinks(int32_t nLinks) {
  CLogicContact contact;
  contact.m_nType = CONTACT_OUTPUT;
  contact.m_nLinks = nLinks;
  CArchive out(CArchive::store, ContactClasses());
  out.WriteObject(&contact);
  return out.Buffer();
}

}  // namespace

TEST(ContactLinkCount, StoredCountsOutsideTheRangeAreRefused) {
  struct Case {
    int32_t nLinks;
    bool bRead;
  };
  const Case kCases[] = {
      {0, true},
      {3, true},
      {CLogicContact::kMaxLinks, true},
      {CLogicContact::kMaxLinks + 1, false},
      {INT32_MAX, false},
      {-1, false},
      {INT32_MIN, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nLinks);
    CArchive in(CArchive::load, ContactClasses(), StoredWithLinks(c.nLinks));
    if (c.bRead) {
      EXPECT_EQ(in.ReadOwnedObject<CLogicContact>()->m_nLinks, c.nLinks);
      continue;
    }
    try {
      in.ReadOwnedObject<CLogicContact>();
      ADD_FAILURE() << "read";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
  }
}

// At the top of the range a new link leaves the count there, so it still reads back.
TEST(ContactLinkCount, CountingANewLinkStopsAtTheTopOfTheRange) {
  CLogicContact contact;
  contact.CountNewLink();
  EXPECT_EQ(contact.m_nLinks, 1);
  contact.m_nLinks = CLogicContact::kMaxLinks - 1;
  contact.CountNewLink();
  contact.CountNewLink();
  EXPECT_EQ(contact.m_nLinks, CLogicContact::kMaxLinks);

  CArchive out(CArchive::store, ContactClasses());
  out.WriteObject(&contact);
  CArchive in(CArchive::load, ContactClasses(), out.Buffer());
  EXPECT_EQ(in.ReadOwnedObject<CLogicContact>()->m_nLinks, CLogicContact::kMaxLinks);
}
