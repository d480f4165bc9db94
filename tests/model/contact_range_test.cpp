// A contact at the edge of the drawing range stores a dot a few pixels beyond it (the dot
// is the position widened by the paint); such a contact must still read back.
#include <gtest/gtest.h>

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

}  // namespace

TEST(ContactRange, ContactAtTheEdgeOfTheDrawingRangeReadsBackWithItsDot) {
  constexpr int32_t kMax = CArchive::kMaxCoordinate;
  CLogicContact contact;
  contact.m_ptPos = POINT{kMax, -kMax};
  contact.m_rcDot = RECT{kMax - 4, -kMax - 4, kMax + 5, -kMax + 5};
  CArchive out(CArchive::store, ContactClasses());
  out.WriteObject(&contact);

  CArchive in(CArchive::load, ContactClasses(), out.Buffer());
  auto pRead = in.ReadOwnedObject<CLogicContact>();
  EXPECT_EQ(pRead->m_ptPos, contact.m_ptPos);
  EXPECT_EQ(pRead->m_rcDot, contact.m_rcDot);

  // The position itself is still held to the range.
  contact.m_ptPos.x = kMax + 1;
  CArchive beyond(CArchive::store, ContactClasses());
  beyond.WriteObject(&contact);
  CArchive refused(CArchive::load, ContactClasses(), beyond.Buffer());
  EXPECT_THROW(refused.ReadOwnedObject<CLogicContact>(), CArchiveException);
}
