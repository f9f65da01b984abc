#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ClassicLook.h"

// Every test binary runs with a QApplication so that window classes can be built, with the
// look and keys the program sets up; the tests set QT_QPA_PLATFORM=offscreen, so no display is
// needed.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zorv::SetUpClassicLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
