#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "model/logic_contact.h"

namespace {

using Contacts = std::vector<std::unique_ptr<CLogicContact>>;

Contacts MakeContacts(size_t nCount) {
  Contacts contacts(nCount);
  for (auto& pContact : contacts) pContact = std::make_unique<CLogicContact>();
  return contacts;
}

// Contacts alive elsewhere in the process may have left free places here and there, which
// are taken first: these fill them.
Contacts FillEarlierHoles() { return MakeContacts(4000); }

// Where a contact does not follow the one made before it in memory.
size_t Breaks(const Contacts& contacts) {
  size_t nBreaks = 0;
  for (size_t i = 1; i < contacts.size(); ++i) nBreaks += contacts[i].get() != contacts[i - 1].get() + 1;
  return nBreaks;
}

// Contacts made one after another lie side by side but where a page ends (a page holds
// more than 80), whatever was made and freed before: the heap's own blocks between them
// and contacts freed in any order do not scatter them.
TEST(ContactPool, ContactsMadeOneAfterAnotherLieSideBySide) {
  const Contacts earlier = FillEarlierHoles();
  Contacts first = MakeContacts(500);
  std::vector<std::unique_ptr<char[]>> heapBlocks;
  for (size_t i = 0; i < first.size(); i += 3) {
    heapBlocks.emplace_back(new char[48]);
    first[i].reset();
  }
  first.clear();

  const Contacts contacts = MakeContacts(200);
  EXPECT_LE(Breaks(contacts), 3u);
}

// A freed contact's place is taken again before any higher one, lowest first: the holes
// an edit leaves are filled and a symbol made later lies in one stretch.
TEST(ContactPool, FreedPlacesAreTakenAgainLowestFirst) {
  const Contacts earlier = FillEarlierHoles();
  Contacts contacts = MakeContacts(10);
  const CLogicContact* pLower = std::min(contacts[3].get(), contacts[6].get(), std::less<>());
  const CLogicContact* pHigher = std::max(contacts[3].get(), contacts[6].get(), std::less<>());
  contacts[3].reset();
  contacts[6].reset();  // freed last, yet not taken first
  const auto pNext = std::make_unique<CLogicContact>();
  const auto pAfter = std::make_unique<CLogicContact>();
  EXPECT_EQ(pNext.get(), pLower);
  EXPECT_EQ(pAfter.get(), pHigher);
}

// The analysis and the test vectors make and drop circuits on their own threads: contacts
// made at once on several threads never share a place.
TEST(ContactPool, ThreadsMakingContactsAtOnceGetPlacesOfTheirOwn) {
  constexpr int kThreads = 4, kRounds = 200, kContacts = 50;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &failures] {
      for (int r = 0; r < kRounds; ++r) {
        Contacts contacts = MakeContacts(kContacts);
        for (size_t i = 0; i < contacts.size(); ++i)
          contacts[i]->m_nValue = t * 1000000 + r * 100 + static_cast<int>(i);
        std::this_thread::yield();
        for (size_t i = 0; i < contacts.size(); ++i)
          failures[static_cast<size_t>(t)] += contacts[i]->m_nValue != t * 1000000 + r * 100 + static_cast<int>(i);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

}  // namespace
