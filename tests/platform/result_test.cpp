/*
 * Result carries either a value or a Failure that names what failed and why. Message joins the two
 * with ": ", or gives the reason alone when nothing is named.
 */
#include "platform/result.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tw {
namespace {

Result<int> Half(int n) {
  // A Failure converts to Result<int> on return, just as the plain int on the next line does.
  if (n % 2 != 0) return Failure{std::to_string(n), "is odd"};
  return n / 2;
}

TEST(Result, CarriesTheValueOrWhatFailedAndWhy) {
  auto even = Half(8);
  ASSERT_TRUE(even.ok());
  EXPECT_EQ(*even, 4);

  auto odd = Half(7);
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.failure().Message(), "7: is odd");
  EXPECT_EQ((Failure{"", "no printer"}.Message()), "no printer");

  Result<void> done = Ok();
  Result<void> failed = Failure{"LPT1 = /dev/lp0", "No such file or directory"};
  EXPECT_TRUE(done.ok());
  EXPECT_EQ(failed.failure().Message(), "LPT1 = /dev/lp0: No such file or directory");

  // A value that can only move still moves out.
  Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
  // value() called on a moved Result hands the unique_ptr out, because the type cannot be copied.
  std::unique_ptr<int> taken = std::move(owned).value();
  EXPECT_EQ(*taken, 3);
}

}  // namespace
}  // namespace tw
