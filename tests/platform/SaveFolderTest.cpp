// The folder of a file whose place the user has not chosen (the Save As dialog opens there, a
// printout without a printer goes there): the program's folder where files can be written in
// it, else the home folder.

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/SaveFolder.h"
#include "support/FileFaults.h"
#include "support/HomeFolder.h"

namespace zorv {
namespace {

TEST(SaveFolder, TheProgramFolderWhereItCanBeWrittenElseTheHomeFolder)
{
    QTemporaryDir program;
    QTemporaryDir home;
    ASSERT_TRUE(program.isValid() && home.isValid());
    const test::HomeFolder homeFolder(home.path());
    const QString aFile = program.filePath(QStringLiteral("a file"));
    {
        QFile f(aFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* name;
        QString programFolder;
        QString expected;
    } cases[] = {
        {"a folder that can be written", program.path(), program.path()},
        {"a folder that is gone", program.filePath(QStringLiteral("gone")), home.path()},
        {"a file, not a folder", aFile, home.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveFolder(c.programFolder).toStdString(), c.expected.toStdString());
    }

    // A folder on a read-only disk (a scratch mount made read-only), whoever the runner is.
    test::ScratchMount readOnly(64);
    if (!readOnly.mounted())
        GTEST_SKIP() << readOnly.why();
    const QString mounted = QString::fromStdString(readOnly.path());
    EXPECT_EQ(SaveFolder(mounted).toStdString(), mounted.toStdString());
    ASSERT_TRUE(readOnly.setReadOnly(true));
    EXPECT_EQ(SaveFolder(mounted).toStdString(), home.path().toStdString());
}

}  // namespace
}  // namespace zorv
