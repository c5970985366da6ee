/*
 * Tests RandomRange, which maps a draw r in [0, 1) from RandomSource onto low..high inclusive in
 * equal shares and throws std::overflow_error when the count of values does not fit in 32 bits.
 */
#include "ghouls/random_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "game/random_source.h"

namespace gulpo {
namespace {

TEST(RandomRange, MapsTheUnitIntervalEvenlyOntoTheRange) {
  struct Case {
    float r;
    int32_t low, high, expected;
  };
  // 1..4 has four values, one per quarter of [0, 1): 0.25 × 4 = 1 gives 1 + 1 = 2, while 0.2499999
  // still gives 1.
  const Case cases[] = {
      {0.0f, 1, 4, 1},
      {0.2499999f, 1, 4, 1},
      {0.25f, 1, 4, 2},
      {0.5f, 1, 4, 3},
      {0.75f, 1, 4, 4},
      {0.99999994f, 1, 4, 4},  // the largest float below 1
      {0.5f, -10, 10, 0},
      {0.0f, INT_MIN, -2, INT_MIN},
      {0.99999994f, 1, INT_MAX, 2147483520},
      {0.3f, 7, 7, 7},
  };
  for (const Case& c : cases) {
    RandomSource random;
    random.queue(c.r);
    EXPECT_EQ(RandomRange(random, c.low, c.high), c.expected) << c.r << " in " << c.low << ".." << c.high;
  }
}

TEST(RandomRange, FailsWhenTheRangeDoesNotFitIn32Bits) {
  // high − low + 1 is 2^31 or more in each case, while INT_MIN..-2 in the test above has 2^31 − 1
  // values and passes.
  const std::pair<int32_t, int32_t> cases[] = {{INT_MIN, INT_MAX}, {0, INT_MAX}, {-1, INT_MAX}, {INT_MIN, 0}};
  for (const auto& [low, high] : cases) {
    RandomSource random;
    EXPECT_THROW(RandomRange(random, low, high), std::overflow_error) << low << ".." << high;
  }
}

TEST(RandomSource, OwnGeneratorStaysInTheUnitIntervalAndRepeatsForASeed) {
  RandomSource a(42), b(42);
  int counts[4] = {};
  for (int i = 0; i < 40000; ++i) {
    const float r = a.next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_EQ(r, b.next());
    ++counts[RandomRange(b, 1, 4) - 1];
    // b spent one draw inside RandomRange, so a skips one to stay in step for the next comparison.
    a.next();
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 600);
}

}  // namespace
}  // namespace gulpo
