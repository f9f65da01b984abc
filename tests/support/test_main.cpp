#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ClassicLook.h"

// Every test binary runs with a QApplication so that window classes can be built, with the
// look and keys the program sets up; the tests set QT_QPA_PLATFORM=offscreen, so no display is
// needed. A listing of the cases (--gtest_list_tests, as the registration and tests/run_test.sh
// ask before each run) runs no case: it ends before the application and the look are built, so
// that it costs what GoogleTest's own start does. (GoogleTest reads its flags first, and so
// builds the cases' parameters before the application: they hold no window nor anything else
// that needs one.)
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zorv::SetUpClassicLook();
    return RUN_ALL_TESTS();
}
