/*
 * Checks two-level minimisation: prime implicants, the choice of a smallest cover, and the sum and
 * product forms made from a table column. The lower-level tests turn a column into ON, OFF and
 * free rows, find the primes and cover the ON rows with them; the others call MinimiseOutput and
 * evaluate or print the result. Correctness is judged against the table itself or against an
 * exhaustive search. Random columns come from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/expression_parser.h"
#include "model/heuristic_minimiser.h"
#include "model/minimised_forms.h"
#include "model/quine_mccluskey.h"

namespace {

// A random column over nInputs inputs with about one cell in nFreeOneIn left free.
std::vector<uint8_t> RandomColumn(std::mt19937& random, int nInputs, int nFreeOneIn) {
  // Passing 0 for nFreeOneIn gives a column without free cells; that test comes first and also
  // prevents a division by zero. With 4, about a quarter of the cells are X and the rest split
  // evenly between 0 and 1.
  std::vector<uint8_t> column(size_t{1} << nInputs);
  for (uint8_t& cell : column)
    cell = nFreeOneIn && random() % static_cast<unsigned>(nFreeOneIn) == 0 ? CELL_X : (random() % 2 ? CELL_1 : CELL_0);
  return column;
}

// The column is indexed by row number, so it must hold one cell for each of the 2^n rows of the
// table.
CFunctionTable TableWithColumn(int nInputs, const std::vector<uint8_t>& column) {
  std::vector<std::string> inputs;
  for (int i = 0; i < nInputs; ++i) inputs.push_back("I" + std::to_string(i));
  CFunctionTable table(inputs, {"F"});
  for (uint64_t r = 0; r < column.size(); ++r) table.SetCell(r, 0, static_cast<TableCell>(column[r]));
  return table;
}

// Both forms agree with every 0 and 1 of the column.
void ExpectFormsMatch(const CFunctionTable& table, const CMinimisedForms& forms) {
  // Free rows are skipped because the two forms are minimised separately and may settle such a row
  // differently. The ASSERTs leave only this helper, so the calling test goes on after a mismatch.
  const int n = table.InputCount();
  const auto pSum = forms.SumExpression(n);
  const auto pProduct = forms.ProductExpression(n);
  for (uint64_t r = 0; r < table.RowCount(); ++r) {
    const TableCell cell = table.Cell(r, 0);
    if (cell != CELL_0 && cell != CELL_1) continue;
    ASSERT_EQ(pSum->Evaluate(r, n), cell == CELL_1) << "row " << r;
    ASSERT_EQ(pProduct->Evaluate(r, n), cell == CELL_1) << "row " << r;
  }
}

// The fewest primes that cover the ON rows, by trying every subset (small tables only).
size_t BruteForceMinimumTerms(const std::vector<uint8_t>& rows, const std::vector<CImplicant>& primes) {
  // Bit p of the subset number says whether prime p is taken. The count of subsets doubles with
  // each prime, so callers must keep the list short; the shift also needs fewer than 64 primes.
  // Without ON rows the empty subset already covers everything and the answer is 0.
  size_t nBest = SIZE_MAX;
  for (uint64_t nSubset = 0; nSubset < (uint64_t{1} << primes.size()); ++nSubset) {
    const size_t nTerms = static_cast<size_t>(std::popcount(nSubset));
    // A subset that is no smaller than the best one found cannot improve the result, so its rows
    // are not examined.
    if (nTerms >= nBest) continue;
    bool bCovers = true;
    for (uint32_t r = 0; r < rows.size() && bCovers; ++r) {
      if (rows[r] != ROW_ON) continue;
      bool bHit = false;
      for (size_t p = 0; p < primes.size() && !bHit; ++p) bHit = ((nSubset >> p) & 1) && primes[p].Covers(r);
      bCovers = bHit;
    }
    if (bCovers) nBest = nTerms;
  }
  return nBest;
}

TEST(QuineMcCluskey, PrimesAreImplicantsThatCannotGrow) {
  std::mt19937 random(11);
  for (int n = 1; n <= 7; ++n)
    for (int k = 0; k < 20; ++k) {
      const std::vector<uint8_t> rows = MinimiserRows(RandomColumn(random, n, 4), true);
      for (const CImplicant& prime : PrimeImplicants(n, rows)) {
        bool bHasOn = false;
        // ForEachCoveredRow returns false once the callback does, so true here means that the
        // prime touches no OFF row. The callback also notes an ON row, since a prime made of free
        // rows alone would be useless in a cover.
        EXPECT_TRUE(ForEachCoveredRow(prime, n, [&](uint32_t r) {
          bHasOn = bHasOn || rows[r] == ROW_ON;
          return rows[r] != ROW_OFF;
        }));
        EXPECT_TRUE(bHasOn);
        for (int b = 0; b < n; ++b) {
          if (!(prime.m_nCare & (1u << b))) continue;
          // Dropping one literal doubles the covered rows. The bit is cleared in the value as well
          // as in the care mask, because a free input keeps a 0 there. If the larger term still
          // missed every OFF row, the original was not prime.
          const CImplicant larger{prime.m_nValue & ~(1u << b), prime.m_nCare & ~(1u << b)};
          EXPECT_FALSE(ForEachCoveredRow(larger, n, [&](uint32_t r) { return rows[r] != ROW_OFF; }));
        }
      }
    }
}

TEST(QuineMcCluskey, CoverIsTheSmallestOnSmallTables) {
  std::mt19937 random(5);
  for (int n = 2; n <= 4; ++n)
    for (int k = 0; k < 60; ++k) {
      const std::vector<uint8_t> rows = MinimiserRows(RandomColumn(random, n, 5), true);
      const std::vector<CImplicant> primes = PrimeImplicants(n, rows);
      // Sixteen primes already mean 65,536 subsets for the exhaustive search; columns with more
      // are passed over.
      if (primes.size() > 16) continue;
      const CCover cover = CoverOnRows(n, rows, primes);
      EXPECT_TRUE(cover.m_bExact);
      // Only the number of terms is compared, since several covers of the same smallest size can
      // exist.
      EXPECT_EQ(cover.m_implicants.size(), BruteForceMinimumTerms(rows, primes));
    }
}

struct KnownCase {
  const char* pszExpression;
  const char* pszSum;
  const char* pszProduct;
};

class KnownForms : public testing::TestWithParam<KnownCase> {};

// Results are compared as text, so the order of terms and literals matters as well as the logic.
TEST_P(KnownForms, GivesTheTextbookMinimum) {
  CExpressionSet set;
  CExpressionError error;
  ASSERT_TRUE(ParseExpressionSet(GetParam().pszExpression, set, error));
  const CFunctionTable table = TableOfExpressions(set);
  const CMinimisedForms forms = MinimiseOutput(table, 0);
  EXPECT_EQ(forms.m_nSumMethod, MINIMISER_EXACT);
  EXPECT_EQ(FormatExpression(*forms.SumExpression(table.InputCount()), table.Inputs()), GetParam().pszSum);
  EXPECT_EQ(FormatExpression(*forms.ProductExpression(table.InputCount()), table.Inputs()), GetParam().pszProduct);
}

// The last case folds twice: A & B & C | A & B & ~C gives A & B, and with ~A & B only B is left.
// Constant functions print as 1 or 0 in both forms. Cases are named by their index because an
// expression contains characters that a test name may not have.
INSTANTIATE_TEST_SUITE_P(Textbook, KnownForms,
                         testing::Values(KnownCase{"S = A ^ B", "A & ~B | ~A & B", "(A | B) & (~A | ~B)"},
                                         KnownCase{"C = A & B", "A & B", "A & B"},
                                         KnownCase{"M = A & B | A & C | B & C", "A & B | A & C | B & C",
                                                   "(A | B) & (A | C) & (B | C)"},
                                         KnownCase{"F = A | ~A", "1", "1"}, KnownCase{"F = A & ~A", "0", "0"},
                                         KnownCase{"F = A & B & C | A & B & ~C | ~A & B", "B", "B"}),
                         [](const testing::TestParamInfo<KnownCase>& info) { return std::to_string(info.index); });

TEST(MinimisedForms, DontCaresAreUsedToShrinkTheForms) {
  // f = m(4, 8, 10, 11, 12, 15) + d(9, 14): three products of two or three literals.
  CFunctionTable table({"A", "B", "C", "D"}, {"F"});
  for (uint64_t r : {4, 8, 10, 11, 12, 15}) table.SetCell(r, 0, CELL_1);
  for (uint64_t r : {9, 14}) table.SetCell(r, 0, CELL_X);
  const CMinimisedForms forms = MinimiseOutput(table, 0);
  ExpectFormsMatch(table, forms);
  ASSERT_EQ(forms.m_products.size(), 3u);
  int nLiterals = 0;
  for (const CImplicant& product : forms.m_products) nLiterals += product.LiteralCount();
  // Row 4 needs B & ~C & ~D and row 15 needs A & C; row 8 then takes A & ~B or A & ~D. That makes
  // 3 + 2 + 2 = 7 literals, and the two-literal terms are possible only because rows 9 and 14 are
  // free.
  EXPECT_EQ(nLiterals, 7);
}

TEST(MinimisedForms, RandomTablesUpToTwelveInputsAreExactAndRight) {
  std::mt19937 random(3);
  for (int n = 1; n <= 12; ++n) {
    // Tables of ten or more inputs get no free cells.
    const CFunctionTable table = TableWithColumn(n, RandomColumn(random, n, n < 10 ? 6 : 0));
    const CMinimisedForms forms = MinimiseOutput(table, 0);
    // The check excludes just the heuristic, so any other method value passes.
    EXPECT_NE(forms.m_nSumMethod, MINIMISER_HEURISTIC);
    EXPECT_FALSE(forms.m_bTooLarge);
    ExpectFormsMatch(table, forms);
  }
}

TEST(MinimisedForms, PastTwelveInputsTheHeuristicSaysSoAndIsRight) {
  CExpressionSet set;
  CExpressionError error;
  ASSERT_TRUE(ParseExpressionSet("Y = A & B & ~C | D & E & F | G & ~H & I & J | K & L & M & N | ~A & ~N & (B ^ C)", set,
                                 error));
  const CFunctionTable table = TableOfExpressions(set);
  ASSERT_EQ(table.InputCount(), 14);
  const CMinimisedForms forms = MinimiseOutput(table, 0);
  EXPECT_EQ(forms.m_nSumMethod, MINIMISER_HEURISTIC);
  EXPECT_EQ(forms.m_nProductMethod, MINIMISER_HEURISTIC);
  ExpectFormsMatch(table, forms);
  // Written out, the expression has six products: four as they stand and two from B ^ C. The limit
  // of 8 leaves the heuristic some room, as it does not promise the smallest form.
  EXPECT_LE(forms.m_products.size(), 8u);
}

TEST(MinimisedForms, FormsTooLargeToWriteAreDroppedAndSaid) {
  // Parity is the worst case for two-level forms: no two ON rows are neighbours, so nothing
  // merges. Fourteen inputs would need 8,192 products of 14 literals each.
  std::string strText = "P = I0";
  for (int i = 1; i < 14; ++i) strText += " ^ I" + std::to_string(i);
  CExpressionSet set;
  CExpressionError error;
  ASSERT_TRUE(ParseExpressionSet(strText, set, error));
  const CMinimisedForms forms = MinimiseOutput(TableOfExpressions(set), 0);
  EXPECT_TRUE(forms.m_bTooLarge);
  EXPECT_TRUE(forms.m_products.empty());
}

TEST(MinimisedForms, OscillatingRowsAreFree) {
  CFunctionTable table({"A"}, {"F"});
  // If the oscillating row counted as 0 the answer would be A; as a free row it joins row 1 and
  // the form shrinks to the constant 1.
  table.SetCell(0, 0, CELL_E);
  table.SetCell(1, 0, CELL_1);
  const CMinimisedForms forms = MinimiseOutput(table, 0);
  EXPECT_EQ(FormatExpression(*forms.SumExpression(1), table.Inputs()), "1");
}

}  // namespace
