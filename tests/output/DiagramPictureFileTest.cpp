// The picture file of the Diagram window: the picture read before is taken again only while the
// file's bytes are those it was read from, whatever the file's size and times say. A rewrite of
// the same size at once after an activation, one whose times are put back, a link switched to
// another file of the same size and times: each shows the new picture. A file whose bytes did
// not change is not read again, nor is one whose picture was refused; one given up at its deadline
// is.

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>

#include "DiagramTestSupport.h"
#include "tests/platform/wmf/WmfTestSupport.h"

namespace zorv::testing {
namespace {

// A picture of the window's size: a box of one colour over all of it. Boxes of any colours have
// files of one size.
struct Box {
    QRgb colour;
    QByteArray file;
};

Box box(int r, int g, int b)
{
    return {qRgb(r, g, b), placeableWmf({solidBrush(r, g, b), select(0), rectangle(0, 0, 9000, 6585)}, 9000, 6585)};
}

// Sets a file's access and modification times to the given moment: the same at every call.
bool setTimes(const QString& path, time_t seconds = 1600000000)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

class DiagramPictureFile : public DiagramFixture {
protected:
    QString picturePath() const { return folder.filePath(QStringLiteral("Images/ZorvDiag.wmf")); }

    // Writes bytes over those the picture file holds, in place (a file of their size).
    void overwrite(const QByteArray& bytes)
    {
        QFile file(picturePath());
        if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << picturePath().toStdString();
    }

    // The colour the window shows inside the picture's place.
    static QRgb shown(frmDiagram& d)
    {
        return d.grab(QRect(twipsToPixels(8000), twipsToPixels(3000), 1, 1)).toImage().pixel(0, 0);
    }
};

// The window's activation and its next opening take the picture read before (its fonts and
// counts with it) and still draw it, also once the file was written again with the same bytes;
// a file written anew with other bytes is read again.
TEST_F(DiagramPictureFile, AnUnchangedPictureFileIsNotReadAgain)
{
    QImage first;
    openDiagram([&](frmDiagram& d) {
        EXPECT_EQ(d.pictureReads(), 1);  // built, then shown: two load steps
        first = d.grab().toImage();
        d.Form_Activate();
        EXPECT_EQ(d.pictureReads(), 1);
        d.cmdDiag_OK->click();
    });
    flushDeletes();
    openDiagram([&](frmDiagram& d) {
        EXPECT_EQ(d.pictureReads(), 0);
        EXPECT_TRUE(d.hasPicture());
        EXPECT_TRUE(d.grab().toImage() == first);
        // The same bytes written again, at other times: still the picture read.
        copyRuntimeFile(QStringLiteral("Images/ZorvDiag.wmf"));
        ASSERT_TRUE(setTimes(picturePath(), 1500000000));
        d.Form_Activate();
        EXPECT_EQ(d.pictureReads(), 0);
        EXPECT_TRUE(d.grab().toImage() == first);
        writeRuntimeFile("Images/ZorvDiag.wmf", placeableWmf({rectangle(0, 0, 9000, 6585)}, 9000, 6585));
        d.Form_Activate();
        EXPECT_EQ(d.pictureReads(), 1);
        EXPECT_EQ(shown(d), qRgb(255, 255, 255));  // the new picture: a white box
        d.cmdDiag_OK->click();
    });
}

// A file written over with other bytes of the same size at once after an activation can keep
// its times to the millisecond (the file system moves them by the ticks of its clock); on a file
// system of coarse times, or where the writer puts the times back, it keeps them always. Every
// activation reads the new picture and shows it, round after round.
TEST_F(DiagramPictureFile, ASameSizeRewriteAtOnceAfterAnActivationIsShown)
{
    constexpr int rounds = 200;
    const Box boxes[2] = {box(200, 0, 0), box(0, 0, 200)};
    ASSERT_EQ(boxes[0].file.size(), boxes[1].file.size());
    const struct {
        const char* name;
        bool timesPutBack;
    } cases[] = {{"rewritten", false}, {"rewritten, its times put back", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRuntimeFile("Images/ZorvDiag.wmf", boxes[1].file);
        int unread = 0;
        int stale = 0;
        openDiagram([&](frmDiagram& d) {
            for (int round = 0; round < rounds; ++round) {
                // Red, then blue at once after red's activation; what shows is looked at after.
                for (const Box& b : boxes) {
                    overwrite(b.file);
                    if (c.timesPutBack) {
                        ASSERT_TRUE(setTimes(picturePath()));
                    }
                    const int reads = d.pictureReads();
                    d.Form_Activate();
                    unread += d.pictureReads() == reads;
                }
                stale += shown(d) != boxes[1].colour;
            }
            d.cmdDiag_OK->click();
        });
        flushDeletes();
        EXPECT_EQ(unread, 0) << "activations of " << 2 * rounds << " that took the picture read before";
        EXPECT_EQ(stale, 0) << "rounds of " << rounds << " that showed the picture read before";
    }
}

// The picture file is a link switched between two files of the same size and the same times,
// to the millisecond: every switch shows the file the link now names.
TEST_F(DiagramPictureFile, ALinkSwitchedToAnotherFileOfTheSameSizeAndTimesShowsThatFile)
{
    const Box boxes[2] = {box(200, 0, 0), box(0, 0, 200)};
    const QString targets[2] = {folder.filePath(QStringLiteral("red.wmf")), folder.filePath(QStringLiteral("blue.wmf"))};
    // A file's change time is the moment its times were last set: two settings in a row share
    // it to the millisecond unless a millisecond passes between them; they are set again then.
    bool sameTimes = false;
    for (int attempt = 0; attempt < 50 && !sameTimes; ++attempt) {
        for (int i : {0, 1}) {
            writeRuntimeFile(QFileInfo(targets[i]).fileName(), boxes[i].file);
            ASSERT_TRUE(setTimes(targets[i]));
        }
        const QFileInfo red(targets[0]), blue(targets[1]);
        sameTimes = red.size() == blue.size() && red.lastModified() == blue.lastModified()
                    && red.metadataChangeTime() == blue.metadataChangeTime();
    }
    ASSERT_TRUE(sameTimes) << "the two files do not take the same times";
    const auto pointAt = [&](const QString& target) {
        QFile::remove(picturePath());
        return QFile::link(target, picturePath());
    };
    ASSERT_TRUE(pointAt(targets[0]));
    openDiagram([&](frmDiagram& d) {
        EXPECT_EQ(shown(d), boxes[0].colour);
        for (int i : {1, 0, 1}) {
            SCOPED_TRACE(i == 0 ? "red" : "blue");
            ASSERT_TRUE(pointAt(targets[i]));
            d.Form_Activate();
            EXPECT_EQ(shown(d), boxes[i].colour);
        }
        d.cmdDiag_OK->click();
    });
}

// What a picture file's bytes gave is kept for them, a picture refused as one accepted: a picture
// refused for its work is refused again at the next opening without a decode, the labels on
// white. A reading given up at its deadline (the machine was busy) is not kept: the next opening
// reads the same bytes again and shows the picture.
TEST_F(DiagramPictureFile, ARefusedPictureIsNotReadAgainAndALateOneIs)
{
    const struct {
        const char* name;
        QByteArray picture;  // none: the shipped one
        bool firstLate;      // every deadline of the first opening has passed at once
        int firstReads;      // at the first opening: built, then shown
        int againReads;
        bool shownAgain;
    } cases[] = {
        {"refused for its work", hugeTextsWmf(100), false, 1, 0, false},
        {"given up at its deadline", {}, true, 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.picture.isEmpty())
            copyRuntimeFile(QStringLiteral("Images/ZorvDiag.wmf"));
        else
            writeRuntimeFile("Images/ZorvDiag.wmf", c.picture);
        desktop.setSteadyClock(c.firstLate ? everyDeadlinePassed() : std::function<std::chrono::steady_clock::time_point()>());
        openDiagram([&](frmDiagram& d) {
            EXPECT_EQ(d.pictureReads(), c.firstReads);
            EXPECT_FALSE(d.hasPicture());
            EXPECT_EQ(shown(d), qRgb(255, 255, 255));
            d.cmdDiag_OK->click();
        });
        flushDeletes();
        desktop.setSteadyClock({});
        openDiagram([&](frmDiagram& d) {
            EXPECT_EQ(d.pictureReads(), c.againReads);
            EXPECT_EQ(d.hasPicture(), c.shownAgain);
            EXPECT_EQ(shown(d) != qRgb(255, 255, 255), c.shownAgain);
            d.Form_Activate();
            EXPECT_EQ(d.pictureReads(), c.againReads);  // kept now, either way
            d.cmdDiag_OK->click();
        });
        flushDeletes();
    }
}

}  // namespace
}  // namespace zorv::testing
