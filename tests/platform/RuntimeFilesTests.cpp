// Finding run-time files whatever the letter case of their names.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/RuntimeFiles.h"

namespace zorv {
namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(RuntimeFiles, FindsEachComponentIgnoringCaseWithEitherSeparator)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_TRUE(QDir(base.path()).mkpath("Images"));
    ASSERT_TRUE(QDir(base.path()).mkpath("HelpFile"));
    touch(base.path() + "/Images/Check.ico");
    touch(base.path() + "/HelpFile/Calcs.rtf");
    const QString b = base.path();

    struct Case {
        const char* asked;
        QString found;
    };
    const Case cases[] = {
        {"\\Images\\Check.ico", b + "/Images/Check.ico"},
        {"\\Images\\check.ico", b + "/Images/Check.ico"},
        {"\\IMAGES\\CHECK.ICO", b + "/Images/Check.ico"},
        {"/HelpFile/Calcs.rtf", b + "/HelpFile/Calcs.rtf"},
        {"/helpfile\\calcs.RTF", b + "/HelpFile/Calcs.rtf"},
        {"Images//Check.ico", b + "/Images/Check.ico"},
        // Not there: the plain joined path, so that opening it fails as a missing file.
        {"\\Images\\Point.ico", b + "/Images/Point.ico"},
        {"\\DataFile\\dbChem_ZORV.mdb", b + "/DataFile/dbChem_ZORV.mdb"},
        {"\\images\\Missing\\x.ico", b + "/images/Missing/x.ico"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findRuntimeFile(b, QString::fromLatin1(c.asked)), c.found) << c.asked;
}

TEST(RuntimeFiles, AnExactMatchWinsOverAnotherCase)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    touch(base.path() + "/Check.ico");
    touch(base.path() + "/check.ico");
    EXPECT_EQ(findRuntimeFile(base.path(), "\\check.ico"), base.path() + "/check.ico");
    EXPECT_EQ(findRuntimeFile(base.path(), "\\Check.ico"), base.path() + "/Check.ico");
}

}  // namespace
}  // namespace zorv
