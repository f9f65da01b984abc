// The About box: its texts line by line, the icon, New Features over the box, and Close.

#include <QBuffer>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "core/frmAbout.h"
#include "core/frmHelpLarge.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"
#include "support/ProgramFixture.h"

namespace zorv {
namespace {

QStringList linesOf(const QLabel* label)
{
    return label->text().split(QStringLiteral("\r\n"));
}

class AboutBox : public ProgramFixture {
protected:
    void showBox(std::function<void(frmAbout&)> drive)
    {
        bool ran = false;
        desktop.onShow("frmAbout", [&](Window& w) {
            ran = true;
            drive(static_cast<frmAbout&>(w));
        });
        desktop.setPointer(Pointer::Busy);  // the main window sets it before building the box
        desktop.showModal(prog.forms.frmAbout.get());
        flushDeletes();
        EXPECT_TRUE(ran);
    }

    QByteArray iconFile(int side)
    {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return bytes;
    }
};

TEST_F(AboutBox, ShowsItsTextsWithCrLfLineBreaks)
{
    prog.st.NoticeText = "Free for use in teaching and research";
    prog.st.AppVersion = "Version 3.0";
    desktop.setScreenSize({1024, 768});
    showBox([](frmAbout& box) {
        EXPECT_EQ(box.size(), QSize(446, 442));  // 6690 x 6630 twips
        EXPECT_EQ(box.pos(), QPoint((1024 - 446) / 2, (768 - 442) / 2));
        EXPECT_EQ(box.Label1->text(), "Zorv");
        EXPECT_EQ(box.Label3->text(),
                  "A Model to Calculate Chemical Behaviour \r\nin a Surface Soil Layer including Roots");
        EXPECT_EQ(box.Label7->text(), "Free for use in teaching and research\r\nVersion 3.0");
        EXPECT_EQ(box.cmdNewFeatures->text(), "New &Features");
        EXPECT_EQ(box.Command1->text(), "&Close");

        const QStringList publications = linesOf(box.Label4);
        ASSERT_EQ(publications.size(), 7);
        EXPECT_EQ(publications[0], "Based on the following publications:");
        EXPECT_EQ(publications[1], "");
        EXPECT_EQ(publications[4], "");
        for (int i : {2, 3, 5, 6})
            EXPECT_FALSE(publications[i].isEmpty()) << i;

        const QStringList maker = linesOf(box.Label5);
        ASSERT_EQ(maker.size(), 5);
        EXPECT_EQ(maker[3], "");
        for (int i : {0, 1, 2, 4})
            EXPECT_FALSE(maker[i].isEmpty()) << i;

        // Every label shows its text as it stands and no line break other than CR LF.
        for (QLabel* label : {box.Label1, box.Label3, box.Label7, box.Label4, box.Label5}) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            EXPECT_EQ(label->text().count('\n'), label->text().count(QStringLiteral("\r\n")));
            EXPECT_EQ(label->text().count('\r'), label->text().count(QStringLiteral("\r\n")));
        }
        box.Command1->click();
    });
    EXPECT_FALSE(prog.forms.frmAbout.exists());
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

// Every control in its container at its design place and size, with its font and alignment; the
// labels over the frame are transparent.
TEST_F(AboutBox, ControlsSitInTheFrameAtTheirDesignPlaces)
{
    frmAbout& box = prog.forms.frmAbout.get();
    constexpr Qt::Alignment kCentred = Qt::AlignHCenter;
    const struct {
        const char* name;
        const QWidget* container;
        int left, top, width, height;
        double points;
        bool bold;
        bool centred;
    } cases[] = {
        {"Frame1", &box, 360, 120, 5895, 5895, 8.25, false, false},
        {"Image1", box.Frame1, 2040, 360, 495, 495, 8.25, false, false},
        {"Label1", box.Frame1, 2880, 360, 2055, 495, 24, true, false},
        {"Label3", box.Frame1, 120, 1080, 5655, 615, 9.75, true, true},
        {"Label7", box.Frame1, 120, 1800, 5655, 495, 8.25, false, true},
        {"cmdNewFeatures", box.Frame1, 2340, 2400, 1215, 375, 8.25, false, false},
        {"Label4", box.Frame1, 120, 3000, 5655, 1575, 8.25, false, true},
        {"Label5", box.Frame1, 120, 4680, 5655, 975, 8.25, false, true},
        {"Command1", &box, 2760, 6120, 1095, 375, 9.75, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* widget = box.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), c.container);
        EXPECT_EQ(widget->geometry(), QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width),
                                            twipsToPixels(c.height)));
        EXPECT_EQ(widget->font().family(), "MS Sans Serif");
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), c.points);
        EXPECT_EQ(widget->font().bold(), c.bold);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            EXPECT_EQ((label->alignment() & Qt::AlignHorizontal_Mask) == kCentred, c.centred);
            EXPECT_FALSE(label->autoFillBackground());
        }
    }
    EXPECT_TRUE(box.Image1->hasScaledContents());
}

TEST_F(AboutBox, ReadsNoticeAndVersionAfreshAtEachOpening)
{
    for (const char* version : {"Version 3.0", "Version 3.1"}) {
        prog.st.NoticeText = "Notice";
        prog.st.AppVersion = version;
        showBox([&](frmAbout& box) {
            EXPECT_EQ(box.Label7->text(), QStringLiteral("Notice\r\n") + version);
            box.Command1->click();
        });
    }
}

TEST_F(AboutBox, ShowsTheProgramIconStretchedOrNothingWhenItIsMissing)
{
    showBox([](frmAbout& box) {
        EXPECT_TRUE(box.Image1->pixmap().isNull());
        box.Command1->click();
    });
    writeRuntimeFile("Images/Zorv.ico", iconFile(32));
    showBox([](frmAbout& box) {
        EXPECT_EQ(box.Image1->pixmap().size(), QSize(32, 32));
        EXPECT_TRUE(box.Image1->hasScaledContents());
        EXPECT_EQ(box.Image1->size(), QSize(33, 33));  // 495 x 495 twips
        box.Command1->click();
    });
}

TEST_F(AboutBox, NewFeaturesOpensTheLargeViewerOverTheBox)
{
    writeRuntimeFile("HelpFile/NewFeatures.rtf", "{\\rtf1\\ansi What is new in this version\\par}");
    QString band;
    QString page;
    bool boxStillUp = false;
    desktop.onShow("frmHelpLarge", [&](Window& w) {
        auto& viewer = static_cast<frmHelpLarge&>(w);
        band = viewer.Label1->text();
        page = viewer.RichTextBox1->toPlainText().trimmed();
        EXPECT_EQ(prog.st.HelpKey, "NEWFEAT");
        viewer.cmdClose->click();
    });
    showBox([&](frmAbout& box) {
        box.cmdNewFeatures->click();
        flushDeletes();
        boxStillUp = !box.isHidden();
        EXPECT_TRUE(prog.st.HelpKey.empty());
        box.Command1->click();
    });
    EXPECT_EQ(band, "New Features");
    EXPECT_EQ(page, "What is new in this version");
    EXPECT_TRUE(boxStillUp);
    EXPECT_EQ(desktop.shown(), (QStringList{"frmAbout", "frmHelpLarge"}));
}

TEST_F(AboutBox, EscapeAndTheWindowManagerCloseActAsClose)
{
    showBox([](frmAbout& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &escape);
    });
    EXPECT_FALSE(prog.forms.frmAbout.exists());
    showBox([](frmAbout& box) { box.close(); });
    EXPECT_FALSE(prog.forms.frmAbout.exists());
}

}  // namespace
}  // namespace zorv
