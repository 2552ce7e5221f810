/*
 * Checks stats::find_optimum_interval, which picks the block of years with the most rings, years
 * times covering series, from parallel lists of first and last years and a list of candidate last
 * years. Hand-worked cases fix the rules for ties, empty series and years that wrap in 32 bits.
 * Wide, random and realistic inputs are then run through both this search and
 * plain_interval_search, and the two must agree in all five result fields. The order of the lists
 * is part of the input, because it decides which of two equal blocks is returned.
 */
#include "stats/common_interval_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/plain_interval_search.h"

namespace {

using stats::CommonInterval;
using stats::find_optimum_interval;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// firsts[i] and lasts[i] describe one series, so both lists must have the same length and be
// reordered together. distinct holds the last years to try; despite its name it may contain
// repeats, be unsorted or name a year in which no series ends.
struct Input {
  std::vector<int32_t> firsts;
  std::vector<int32_t> lasts;
  std::vector<int32_t> distinct;
};

CommonInterval search(const Input& in) { return find_optimum_interval(in.firsts, in.lasts, in.distinct); }

CommonInterval plain_search(const Input& in) {
  return testing_support::plain_interval_search(in.firsts, in.lasts, in.distinct);
}

std::string describe(const CommonInterval& r) {
  std::ostringstream out;
  out << "{F " << r.first_year << ", L " << r.last_year << ", years " << r.years << ", series " << r.series
      << ", rings " << r.rings << "}";
  return out.str();
}

std::string describe(const Input& in) {
  std::ostringstream out;
  auto list = [&](const char* name, const std::vector<int32_t>& v) {
    out << name << " {";
    for (size_t i = 0; i < v.size(); ++i) out << (i ? ", " : "") << v[i];
    out << "}\n";
  };
  list("firsts", in.firsts);
  list("lasts", in.lasts);
  list("distinct", in.distinct);
  return out.str();
}

::testing::AssertionResult same_interval(const CommonInterval& expected, const CommonInterval& actual) {
  // Compares all five fields, because blocks with equal rings can differ in years and series, and
  // a wrong tie would pass if the rings alone were checked.
  if (expected.first_year == actual.first_year && expected.last_year == actual.last_year &&
      expected.years == actual.years && expected.series == actual.series && expected.rings == actual.rings) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << describe(expected) << "\n  actual " << describe(actual);
}

// The last years of `in` once each, latest first, as the program supplies them.
std::vector<int32_t> last_years_descending(const std::vector<int32_t>& lasts) {
  // Works on a copy, since sorting the caller's lasts would break their pairing with firsts.
  std::vector<int32_t> d = lasts;
  std::sort(d.begin(), d.end(), std::greater<>());
  // unique removes only neighbouring duplicates and so relies on the sort above.
  d.erase(std::unique(d.begin(), d.end()), d.end());
  return d;
}

TEST(OptimumInterval, EarlierCandidateKeepsATieOfRings) {
  // C 1980-2010, B 1950-2000, A 1900-1999. The blocks 1950-1999 (two series)
  // and 1900-1999 (one series) both hold 100 rings; 1950 comes first.
  const Input in{{1980, 1950, 1900}, {2010, 2000, 1999}, {2010, 2000, 1999}};
  // The fields are first year, last year, years, series and rings, here 50 x 2 = 100.
  const CommonInterval expected{1950, 1999, 50, 2, 100};
  EXPECT_TRUE(same_interval(expected, search(in)));
  EXPECT_TRUE(same_interval(expected, plain_search(in)));
}

struct EdgeCase {
  const char* name;
  Input input;
  CommonInterval expected;
};

TEST(OptimumInterval, EdgeCases) {
  // In the case of a start year's earliest position, 2000 stands first although that series ends
  // in 2005. For last year 2009 it gives 10 years x 2 series = 20, and 1990 gives 20 x 1, so 2000
  // keeps the tie. In the first wrapping case, kMin + 5 - (kMax - 10) + 1 comes to 17 in 32 bits,
  // and the one series covering it is the one that starts in 0. An expected {} means that no block
  // holds rings.
  const std::vector<EdgeCase> cases = {
      {"one series of ten values", {{1900}, {1909}, {1909}}, {1900, 1909, 10, 1, 10}},
      {"one series of one value", {{-5}, {-5}, {-5}}, {-5, -5, 1, 1, 1}},
      {"one series of no values", {{1900}, {1899}, {1899}}, {}},
      {"two series with the same last year: the later start holds more",
       {{1900, 1950}, {2000, 2000}, {2000}},
       {1950, 2000, 51, 2, 102}},
      {"empty input", {{}, {}, {}}, {}},
      {"series but no last years", {{1900}, {1950}, {}}, {}},
      {"last year no series reaches", {{1900}, {1950}, {1960}}, {}},
      {"a tie within one last year goes to the earlier position (later start first)",
       {{2000, 1990}, {2009, 2009}, {2009}},
       {2000, 2009, 10, 2, 20}},
      {"a tie within one last year goes to the earlier position (earlier start first)",
       {{1990, 2000}, {2009, 2009}, {2009}},
       {1990, 2009, 20, 1, 20}},
      {"a start year counts from its earliest position even when that series ends sooner",
       {{2000, 1990, 2000}, {2005, 2009, 2009}, {2009, 2005}},
       {2000, 2009, 10, 2, 20}},
      {"a tie across last years goes to the one listed first (1999 listed first)",
       {{1900, 2000}, {1999, 2099}, {1999, 2099}},
       {1900, 1999, 100, 1, 100}},
      {"a tie across last years goes to the one listed first (2099 listed first)",
       {{1900, 2000}, {1999, 2099}, {2099, 1999}},
       {2000, 2099, 100, 1, 100}},
      {"repeated last years change nothing",
       {{1980, 1950, 1900}, {2010, 2000, 1999}, {1999, 2010, 1999, 2000, 2010}},
       {1950, 1999, 50, 2, 100}},
      {"negative years throughout", {{-250, -300}, {-160, -201}, {-160, -201}}, {-250, -201, 50, 2, 100}},
      // Years that wrap: L far below F gives a small positive count of years,
      // and the winning start belongs to a series that does not reach L.
      {"years wrap past INT32_MIN to a positive count",
       {{0, kMax - 10}, {kMax, kMin}, {kMin + 5}},
       {kMax - 10, kMin + 5, 17, 1, 17}},
      // L = INT32_MAX: starts at or below 1 wrap to years <= 0; the best start
      // is the smallest one above that, again from a series not reaching L.
      {"years from INT32_MIN to INT32_MAX wrap to zero",
       {{kMin, 100}, {kMax, 0}, {kMax}},
       {100, kMax, kMax - 99, 1, int64_t{kMax} - 99}},
      {"the longest block that does not wrap",
       {{kMin, kMin + 1, 0}, {kMax, -1, kMax}, {kMax, -1}},
       {kMin + 1, -1, kMax, 2, int64_t{kMax} * 2}},
      {"one series spanning all of int32 holds no rings", {{kMin}, {kMax}, {kMax}}, {}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(same_interval(c.expected, search(c.input))) << describe(c.input);
    // The hand-worked figures also hold for the plain search.
    EXPECT_TRUE(same_interval(c.expected, plain_search(c.input))) << describe(c.input);
  }
}

TEST(OptimumInterval, RingsOfManySeriesExceed32Bits) {
  const size_t n = 50000;
  // Each series spans 99999 + 9999 + 1 = 109999 years, which makes 5499950000 rings; the expected
  // product is therefore formed in 64 bits.
  const Input in{std::vector<int32_t>(n, -9999), std::vector<int32_t>(n, 99999), {99999}};
  EXPECT_TRUE(same_interval({-9999, 99999, 109999, 50000, int64_t{50000} * 109999}, search(in)));
}

TEST(OptimumInterval, WideYearsAgreeWithPlainSearch) {
  // Starts and ends near both ends of int32, every L in the list against every F.
  const std::vector<int32_t> near = {kMin, kMin + 1, kMin + 2, -3, -2, -1, 0, 1, 2, kMax - 2, kMax - 1, kMax};
  Input in;
  // Pairs every start with every end, 144 series in all, including those that end before they
  // start.
  for (int32_t f : near) {
    for (int32_t l : near) {
      in.firsts.push_back(f);
      in.lasts.push_back(l);
    }
  }
  in.distinct = near;
  EXPECT_TRUE(same_interval(plain_search(in), search(in))) << describe(in);
  // With the last years reversed, a tie between two of them can go to the other block, so both
  // directions are compared.
  std::reverse(in.distinct.begin(), in.distinct.end());
  EXPECT_TRUE(same_interval(plain_search(in), search(in))) << describe(in);
}

class Rng {
 public:
  explicit Rng(uint64_t seed) : engine_(seed) {}
  // Uniform over lo..hi inclusive.
  int64_t between(int64_t lo, int64_t hi) {
    // The range must not be empty: hi = lo - 1 would make the divisor zero. Working in 64 bits
    // leaves room for the widest range used here, kMin to kMax with 2^32 values. The engine's
    // stream is set by the standard and the rest is plain arithmetic, so a seed gives the same
    // draws with any standard library.
    return lo + static_cast<int64_t>(engine_() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return between(0, 99) < percent; }
  template <typename T>
  void shuffle(std::vector<T>& v) {
    // Swaps each position from the back with a random one at or before it. Vectors of zero or one
    // element are left alone and use up no random numbers.
    for (size_t i = v.size(); i > 1; --i) {
      std::swap(v[i - 1], v[static_cast<size_t>(between(0, static_cast<int64_t>(i) - 1))]);
    }
  }

 private:
  std::mt19937_64 engine_;
};

enum class Style { Crowded, NegativeAndBackward, NearInt32Ends, Scattered };

int32_t clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, kMin, kMax)); }

int32_t year_near_an_end(Rng& rng) {
  // The index range 0 to 5 below must match the six anchors. Offsets that step outside int32, such
  // as kMax + 4, are pulled back to the limit, which makes the limits themselves more frequent.
  static const int64_t anchors[] = {kMin, kMin / 2, -1, 0, kMax / 2, kMax};
  return clamp32(anchors[rng.between(0, 5)] + rng.between(-4, 4));
}

Input random_input(Rng& rng, Style style) {
  Input in;
  // Zero is a possible size, so inputs without any series are tried as well.
  const auto n = static_cast<size_t>(rng.between(0, 30));
  const int64_t base = rng.between(-3000, 3000);
  for (size_t j = 0; j < n; ++j) {
    int64_t first = 0;
    int64_t last = 0;
    switch (style) {
      case Style::Crowded:  // few distinct years, many equal blocks; some empty series
        first = base + rng.between(0, 8);
        // An offset of -1 gives a series of no years, and 6 gives one of seven.
        last = first + rng.between(-1, 6);
        break;
      case Style::NegativeAndBackward:  // around zero, some ending well before they start
        first = rng.between(-20, 20);
        last = rng.chance(20) ? rng.between(-25, 25) : first + rng.between(-1, 15);
        break;
      case Style::NearInt32Ends:
        first = year_near_an_end(rng);
        last = rng.chance(50) ? year_near_an_end(rng) : first + rng.between(-1, 5);
        break;
      case Style::Scattered:
        first = rng.chance(30) ? rng.between(kMin, kMax) : rng.between(-50, 50);
        last = rng.chance(30) ? rng.between(kMin, kMax) : first + rng.between(-1, 40);
        break;
    }
    // The years were added up in 64 bits, so a start near kMax plus its length is cut to the limit
    // here and does not overflow.
    in.firsts.push_back(clamp32(first));
    in.lasts.push_back(clamp32(last));
  }

  in.distinct = in.lasts;
  std::sort(in.distinct.begin(), in.distinct.end());
  in.distinct.erase(std::unique(in.distinct.begin(), in.distinct.end()), in.distinct.end());
  // The list is ascending at this point, so this drops the latest last year. The series ending
  // there still cover earlier blocks.
  if (rng.chance(20) && !in.distinct.empty()) in.distinct.pop_back();
  if (rng.chance(30)) {  // repeats
    const auto repeats = rng.between(1, 5);
    // The list can be empty, with no series or after the drop above, and between(0, -1) would then
    // divide by zero.
    for (int64_t r = 0; r < repeats && !in.distinct.empty(); ++r) {
      in.distinct.push_back(
          in.distinct[static_cast<size_t>(rng.between(0, static_cast<int64_t>(in.distinct.size()) - 1))]);
    }
  }
  if (rng.chance(20)) {  // years no series ends at
    // This can also add a last year to an input that has no series at all.
    in.distinct.push_back(style == Style::NearInt32Ends ? year_near_an_end(rng) : clamp32(base + rng.between(-10, 50)));
  }
  // Any order is valid input and decides ties, so the search must not count on sorted last years.
  rng.shuffle(in.distinct);
  return in;
}

TEST(OptimumInterval, RandomSmallInputsAgreeWithPlainSearch) {
  // One generator runs through all four styles, so a failing trial comes back only when the trials
  // before it are run too.
  Rng rng(20240607);
  for (Style style : {Style::Crowded, Style::NegativeAndBackward, Style::NearInt32Ends, Style::Scattered}) {
    for (int trial = 0; trial < 3000; ++trial) {
      const Input in = random_input(rng, style);
      ASSERT_TRUE(same_interval(plain_search(in), search(in)))
          << "style " << static_cast<int>(style) << ", trial " << trial << "\n"
          << describe(in);
    }
  }
}

TEST(OptimumInterval, RandomRealisticInputsAgreeWithPlainSearch) {
  // Series of tree-ring length over a few centuries, last years latest first.
  Rng rng(77);
  for (int trial = 0; trial < 40; ++trial) {
    Input in;
    const auto n = static_cast<size_t>(rng.between(50, 160));
    for (size_t j = 0; j < n; ++j) {
      const auto first = static_cast<int32_t>(rng.between(1500, 1900));
      in.firsts.push_back(first);
      // A length of 10 to 300 is turned into a last year and capped at 2000. A start in 1750 with
      // length 300 would end in 2049 and is cut to 2000, so many series share that last year.
      // Starts go no later than 1900, so each series keeps at least ten years.
      in.lasts.push_back(static_cast<int32_t>(std::min<int64_t>(2000, first + rng.between(10, 300) - 1)));
    }
    in.distinct = last_years_descending(in.lasts);
    ASSERT_TRUE(same_interval(plain_search(in), search(in))) << "trial " << trial << "\n" << describe(in);
  }
}

}  // namespace
