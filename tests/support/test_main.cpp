#include <gtest/gtest.h>

#include <string_view>

#include "platform/Application.h"
#include "support/MachineClock.h"

namespace {

// Whether the command line asks for a listing of the cases, read as GoogleTest reads it: the last
// --gtest_list_tests, bare or with a value (false where it begins with 0, f or F). A listing asked
// for in a flag file is not seen here; it is answered as a run would be, the application built.
bool AsksForListing(int argc, char** argv)
{
    constexpr std::string_view flag = "--gtest_list_tests";
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == flag) {
            listing = true;
        } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
            const std::string_view value = arg.substr(flag.size() + 1);
            listing = value.empty() || (value[0] != '0' && value[0] != 'f' && value[0] != 'F');
        }
    }
    return listing;
}

}  // namespace

// Every test binary runs inside the program's application owner (platform/Application.h), so that
// window classes can be built, with the look and keys the program sets up; each case's fixture
// builds its Program inside it and destroys it before the next case. The tests set
// QT_QPA_PLATFORM=offscreen, so no display is needed. A case that reads the machine's clock for a drawing deadline fails
// (support/MachineClock.h). A listing of the cases (--gtest_list_tests, as the registration and
// tests/run_test.sh ask before each run) runs no case: it is answered before the application and
// the look are built, so that it costs no more than GoogleTest's own start. A run builds them
// first, before GoogleTest builds the cases' parameters.
int main(int argc, char** argv)
{
    if (AsksForListing(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        if (GTEST_FLAG_GET(list_tests))
            return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zorv::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);  // (nothing more where it was called above)
    // After the printer: its result line shows the failure this adds.
    ::testing::UnitTest::GetInstance()->listeners().Append(zorv::testing::MachineClockCheck().release());
    return RUN_ALL_TESTS();
}
