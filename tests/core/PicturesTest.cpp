// The program's icons, read from outside files as every outside file is: every image of an icon
// taken, and a file that is not a regular file (a pipe put in its place) refused at once.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>

#include "core/Pictures.h"
#include "support/PipeUnblocker.h"

namespace zorv::testing {
namespace {

const QString kIcon = QStringLiteral(ZORV_SOURCE_DIR "/Images/Zorv.ico");

TEST(Pictures, AnIconIsReadWithEveryImageItHolds)
{
    QWidget window;
    ASSERT_TRUE(LoadWindowIcon(&window, kIcon));
    QList<QSize> sizes = window.windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    QLabel label;
    label.resize(32, 32);
    ASSERT_TRUE(LoadPicture(&label, kIcon));
    EXPECT_EQ(label.pixmap().size(), QSize(32, 32));
}

TEST(Pictures, WhatIsNoIconIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("Zorv.ico"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile damaged(dir.filePath(QStringLiteral("damaged.ico")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an icon");
    damaged.close();
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("none.ico"))},
        {"a folder", dir.path()},
        {"a pipe with no writer", pipe},
        {"not an icon", damaged.fileName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PipeUnblocker unblocker(pipe);
        QWidget window;
        EXPECT_FALSE(LoadWindowIcon(&window, c.path));
        QLabel label;
        label.setText(QStringLiteral("before"));
        EXPECT_FALSE(LoadPicture(&label, c.path));
        EXPECT_TRUE(label.pixmap().isNull());
        EXPECT_FALSE(unblocker.finish()) << "the pipe was waited on";
    }
}

}  // namespace
}  // namespace zorv::testing
