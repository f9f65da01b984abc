// A small GoogleTest program for the checks of tests/run_test.sh (check_run_test.sh): each suite
// is one way in which cases can go unrun although the program ends well, or in which it ends
// oddly. Run it with a filter of one suite.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(Plain, Passes) {}
TEST(Plain, DISABLED_IsOff) {}

TEST(Skips, WithAReason)
{
    GTEST_SKIP() << "the fixture skips\non two lines";
}
TEST(Skips, InsideATrace)
{
    SCOPED_TRACE("a trace is no part of the reason");
    GTEST_SKIP() << "the fixture skips in a trace";
}
TEST(Skips, WithoutAReason)
{
    GTEST_SKIP();
}

// The program ends with 0 in the second case: the third, a failure, never runs.
TEST(EarlyExit, First) {}
TEST(EarlyExit, Second)
{
    std::exit(0);
}
TEST(EarlyExit, Third)
{
    FAIL() << "never reached";
}

TEST(Ends, With147)
{
    std::exit(147);  // the number a stop signal's death would have (128 + SIGTSTP)
}
TEST(Ends, ByAbort)
{
    std::abort();
}

TEST(Fails, Fails)
{
    FAIL() << "the fixture fails";
}

// The second case passes only after the first: in the order of the source, not in every other.
bool orderFirstRan = false;
TEST(Order, First)
{
    orderFirstRan = true;
}
TEST(Order, NeedsTheFirst)
{
    EXPECT_TRUE(orderFirstRan) << "Order.First has not run before";
}

// Where ZORV_FIXTURE_SKIP_ALL is set, the global set-up skips, and so no case runs; where
// ZORV_FIXTURE_ENDS_WELL is set, the program ends with 0 whatever failed.
class SkippingEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("ZORV_FIXTURE_SKIP_ALL"))
            GTEST_SKIP() << "the global set-up skips";
    }
};

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SkippingEnvironment);
    const int failed = RUN_ALL_TESTS();
    return std::getenv("ZORV_FIXTURE_ENDS_WELL") ? 0 : failed;
}
