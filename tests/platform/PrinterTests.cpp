// Printing: the Qt printer's PDF fallback and its failures, pagination of documents, window
// images, the report of an outcome, and the recording printer the dialog tests rely on.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/QtPrinter.h"
#include "support/FileFaults.h"
#include "support/HomeFolder.h"
#include "support/InstalledPrinter.h"
#include "support/Poppler.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDesktop.h"
#include "support/ToolRun.h"

namespace zorv {
namespace {

const QDateTime kPrintTime(QDate(2024, 3, 5), QTime(14, 30, 15));
const QString kPdfName = QStringLiteral("Zorv print 2024-03-05 14-30-15.pdf");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// The inflated content of every deflated stream of the file.
QByteArrayList pdfStreams(const QByteArray& pdf)
{
    QByteArrayList streams;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = pdf.indexOf("stream\n", from);
        if (start < 0)
            break;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        QByteArray data = pdf.mid(start + 7, end - start - 7);
        // qUncompress wants the zlib data behind a 4-byte size hint.
        QByteArray framed("\x00\x00\x10\x00", 4);
        framed += data;
        const QByteArray inflated = qUncompress(framed);
        streams += inflated.isEmpty() ? data : inflated;
        from = end + 9;
    }
    return streams;
}

// A PDF file as poppler-utils reads it: its page count (pdfinfo) and the text of each page
// (pdftotext, which ends each page with a form feed); -1 and none where a program failed.
struct PopplerReading {
    int pages = -1;
    QStringList pageTexts;
};

PopplerReading readByPoppler(const QString& path)
{
    PopplerReading reading;
    const test::ToolRun info = test::RunTool(test::PopplerProgram("pdfinfo"), {path});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const ::testing::AssertionResult infoEnded = test::EndedWith(info, 0);
    EXPECT_TRUE(infoEnded);
    if (infoEnded)
        if (const QRegularExpressionMatch m = pages.match(QString::fromUtf8(info.standardOutput)); m.hasMatch())
            reading.pages = m.captured(1).toInt();
    const test::ToolRun text = test::RunTool(test::PopplerProgram("pdftotext"), {path, QStringLiteral("-")});
    const ::testing::AssertionResult textEnded = test::EndedWith(text, 0);
    EXPECT_TRUE(textEnded);
    if (textEnded) {
        reading.pageTexts = QString::fromUtf8(text.standardOutput).split(u'\f');
        if (!reading.pageTexts.isEmpty() && reading.pageTexts.last().trimmed().isEmpty())
            reading.pageTexts.removeLast();
    }
    return reading;
}

class QtPrinterPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        if (QtPrinter::hasDefaultPrinter())
            GTEST_SKIP() << test::kPrinterInstalled;
    }
    QTemporaryDir folder;
    QtPrinter printer{folder.path(), [] { return kPrintTime; }};
};

TEST_F(QtPrinterPdf, WithoutAPrinterAJobBecomesANamedPdfWithItsPages)
{
    if (test::PopplerProgram("pdfinfo").isEmpty() || test::PopplerProgram("pdftotext").isEmpty())
        GTEST_SKIP() << test::kPopplerMissing;
    ASSERT_TRUE(printer.begin("Zorv report"));
    EXPECT_GT(printer.resolution(), 0);
    EXPECT_GT(printer.pageSize().height(), printer.pageSize().width());
    QPainter* p = printer.painter();
    ASSERT_NE(p, nullptr);
    QFont font("Liberation Sans");
    font.setPointSize(14);
    p->setFont(font);
    p->drawText(printer.twipsToDevice(500), printer.twipsToDevice(1000), "Zorvfirstpage");
    ASSERT_TRUE(printer.newPage());
    p->drawText(printer.twipsToDevice(500), printer.twipsToDevice(1000), "Zorvsecondpage");
    const PrintOutcome outcome = printer.end();

    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(outcome.pdfPath, folder.path() + "/" + kPdfName);
    EXPECT_EQ(printer.painter(), nullptr);

    const QByteArray pdf = readAll(outcome.pdfPath);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    int textStreams = 0;
    for (const QByteArray& s : pdfStreams(pdf))
        if (s.contains("BT") && (s.contains("Tj") || s.contains("TJ")))
            ++textStreams;
    EXPECT_EQ(textStreams, 2) << "each page holds its text";

    // Each text on its own page, in order.
    const PopplerReading read = readByPoppler(outcome.pdfPath);
    EXPECT_EQ(read.pages, 2);
    ASSERT_EQ(read.pageTexts.size(), 2) << read.pageTexts.join(u'|').toStdString();
    EXPECT_EQ(read.pageTexts[0].trimmed().toStdString(), "Zorvfirstpage");
    EXPECT_EQ(read.pageTexts[1].trimmed().toStdString(), "Zorvsecondpage");
}

TEST_F(QtPrinterPdf, AnEarlierPrintoutIsNeverOverwritten)
{
    const QString first = folder.path() + "/" + kPdfName;
    {
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier printout");
    }
    QString paths[2];
    for (QString& path : paths) {
        ASSERT_TRUE(printer.begin("Zorv report"));
        printer.painter()->drawText(100, 100, "again");
        const PrintOutcome outcome = printer.end();
        ASSERT_TRUE(outcome.ok);
        path = outcome.pdfPath;
    }
    EXPECT_EQ(readAll(first), "earlier printout");
    EXPECT_EQ(QFileInfo(paths[0]).fileName(), "Zorv print 2024-03-05 14-30-15 (2).pdf");
    EXPECT_EQ(QFileInfo(paths[1]).fileName(), "Zorv print 2024-03-05 14-30-15 (3).pdf");
    EXPECT_TRUE(readAll(paths[1]).startsWith("%PDF-"));
}

// The home folder, where a printout goes when the program's folder cannot be written, is the
// same folder here: neither can take the file.
TEST(QtPrinterFailure, AFolderThatCannotTakeTheFileIsAFailureNotASuccess)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    QTemporaryDir base;
    for (const QString& where : {base.path() + "/no/such/folder", QString("/proc")}) {
        SCOPED_TRACE(where.toStdString());
        const test::HomeFolder home(where);
        QtPrinter printer(where, [] { return kPrintTime; });
        EXPECT_FALSE(printer.begin("Zorv report"));
        EXPECT_EQ(printer.painter(), nullptr);
        EXPECT_FALSE(printer.newPage());
        const PrintOutcome outcome = printer.end();
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.pdfPath.isEmpty());
        EXPECT_TRUE(outcome.error.contains(kPdfName)) << outcome.error.toStdString();
        EXPECT_FALSE(QFile::exists(where + "/" + kPdfName));
    }
}

// The PDF files a folder holds.
QStringList pdfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The temporaries of files being written that a folder holds.
QStringList temporaries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.zorv-save-*")}, QDir::Files | QDir::Hidden);
}

// Where the program's folder cannot be written (a program installed on a read-only disk, or its
// folder gone), a printout goes to the home folder, where the Save As dialog opens then too; a
// home folder that cannot take it either makes the print a failure that names the file there.
// Where the program's folder can be written, the printout goes there and the home folder is left
// alone. Both folders are scratch mounts of their own, made read-only where the case says.
TEST(QtPrinterFolder, WhereTheProgramFolderCannotBeWrittenThePrintoutGoesHome)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    enum class Folder { Writable, ReadOnly, Gone };
    enum class Lands { InProgramFolder, AtHome, Nowhere };
    const struct {
        const char* name;
        Folder program;
        Folder home;
        Lands lands;
    } cases[] = {
        {"the program's folder can be written", Folder::Writable, Folder::Writable, Lands::InProgramFolder},
        {"the program's folder is read-only", Folder::ReadOnly, Folder::Writable, Lands::AtHome},
        {"the program's folder is gone", Folder::Gone, Folder::Writable, Lands::AtHome},
        {"the program's folder and the home folder are read-only", Folder::ReadOnly, Folder::ReadOnly, Lands::Nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramAndHomeDisks disks;
        if (!disks.mounted())
            GTEST_SKIP() << disks.why();
        const QString programDir = disks.programPath();
        const QString homeDir = disks.homePath();
        const QString program = c.program == Folder::Gone ? programDir + QStringLiteral("/gone") : programDir;
        ASSERT_TRUE(disks.setReadOnly(c.program == Folder::ReadOnly, c.home == Folder::ReadOnly));

        QtPrinter printer(program, [] { return kPrintTime; });
        if (printer.begin("Zorv report"))
            printer.painter()->drawText(100, 100, "where");
        const PrintOutcome outcome = printer.end();

        switch (c.lands) {
        case Lands::InProgramFolder:
        case Lands::AtHome: {
            const QString folder = c.lands == Lands::AtHome ? homeDir : programDir;
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.pdfPath, folder + u'/' + kPdfName);
            EXPECT_TRUE(readAll(outcome.pdfPath).trimmed().endsWith("%%EOF"));
            break;
        }
        case Lands::Nowhere:
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.pdfPath.isEmpty());
            EXPECT_EQ(outcome.error, "The PDF file " + homeDir + u'/' + kPdfName + " cannot be created: the disk is read-only.");
            break;
        }
        const QStringList printed{kPdfName};
        EXPECT_EQ(pdfFiles(programDir), c.lands == Lands::InProgramFolder ? printed : QStringList());
        EXPECT_EQ(pdfFiles(homeDir), c.lands == Lands::AtHome ? printed : QStringList());
        EXPECT_EQ(temporaries(programDir), QStringList());
        EXPECT_EQ(temporaries(homeDir), QStringList());
    }
}

// A job that goes to a PDF file on a small disk (a tmpfs of 64 KB), full before the job starts
// or filled by the job itself. The writer takes every page without a complaint either way; the
// outcome must still be a failure that names the full disk, with no file left behind.
TEST(QtPrinterFullDisk, AJobTheDiskCannotHoldFailsWithItsReasonAndLeavesNoFile)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    using Job = std::function<PrintOutcome(QtPrinter&)>;
    const Job textPage = [](QtPrinter& printer) {
        if (printer.begin("Zorv report"))
            printer.painter()->drawText(printer.twipsToDevice(500), printer.twipsToDevice(1000), "Zorv report");
        return printer.end();
    };
    // Noise does not compress: the page alone is some 190 KB.
    const Job noisePages = [](QtPrinter& printer) {
        QImage noise(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            QRandomGenerator(7 + y).fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
        if (printer.begin("Zorv report")) {
            printer.painter()->drawImage(QRect(0, 0, 3000, 3000), noise);
            if (printer.newPage())
                printer.painter()->drawText(100, 100, "second page");
        }
        return printer.end();
    };
    const Job document = [](QtPrinter& printer) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("Zorv Model Calculations"));
        return printer.printDocument("Zorv Model Calculations", doc);
    };
    const struct {
        const char* name;
        bool fillFirst;
        Job job;
        bool ok;
    } cases[] = {
        {"a page of text on a disk that was full already", true, textPage, false},
        {"a document (the calculations) on a disk that was full already", true, document, false},
        {"pages that fill the disk on the way", false, noisePages, false},
        {"a page of text with room enough", false, textPage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchMount disk(64);
        if (!disk.mounted()) {
            GTEST_SKIP() << disk.why();
        }
        const QString folder = QString::fromStdString(disk.path());
        if (c.fillFirst) {
            ASSERT_TRUE(disk.fill());
        }
        QtPrinter printer(folder, [] { return kPrintTime; });
        const PrintOutcome outcome = c.job(printer);
        const QString path = folder + "/" + kPdfName;
        if (c.ok) {
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.pdfPath, path);
            EXPECT_TRUE(readAll(path).trimmed().endsWith("%%EOF"));
            continue;
        }
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.pdfPath.isEmpty());
        EXPECT_EQ(outcome.error, "The PDF file " + path + " cannot be written: the disk is full.");
        EXPECT_EQ(pdfFiles(folder), QStringList()) << "a cut or empty PDF file is no printout";
        EXPECT_EQ(temporaries(folder), QStringList());

        // With room again, the same printer prints.
        if (c.fillFirst) {
            ASSERT_TRUE(QFile::remove(folder + "/filler"));
            ASSERT_TRUE(QFile::remove(folder + "/filler-tail"));
            const PrintOutcome again = c.job(printer);
            ASSERT_TRUE(again.ok) << again.error.toStdString();
            EXPECT_EQ(again.pdfPath, path);
            EXPECT_TRUE(readAll(path).startsWith("%PDF-"));
        }
    }
}

// A job given up before its end (the printer is destroyed, or a new job begins) leaves no file.
TEST_F(QtPrinterPdf, AnUnfinishedJobLeavesNoFile)
{
    {
        QtPrinter dropped(folder.path(), [] { return kPrintTime; });
        ASSERT_TRUE(dropped.begin("Zorv report"));
        dropped.painter()->drawText(100, 100, "never ended");
        EXPECT_EQ(pdfFiles(folder.path()), QStringList()) << "the name is taken only by a complete file";
        ASSERT_EQ(temporaries(folder.path()).size(), 1);
    }
    EXPECT_EQ(pdfFiles(folder.path()), QStringList());
    EXPECT_EQ(temporaries(folder.path()), QStringList());

    ASSERT_TRUE(printer.begin("first"));
    ASSERT_TRUE(printer.begin("second"));
    const PrintOutcome outcome = printer.end();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(pdfFiles(folder.path()), QStringList{QFileInfo(outcome.pdfPath).fileName()});
}

TEST(QtPrinterFailure, EndWithoutAJobIsAFailure)
{
    QTemporaryDir base;
    QtPrinter printer(base.path());
    const PrintOutcome outcome = printer.end();
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines += QStringLiteral("Line %1 of the calculations").arg(i);
    return lines.join(u'\n');
}

TEST_F(QtPrinterPdf, ALongDocumentPrintsOnSeveralPages)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Liberation Sans", 12));
    doc.setPlainText(numberedLines(150));
    const PrintOutcome outcome = printer.printDocument("Calculations", doc);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_GE(pdfPageCount(readAll(outcome.pdfPath)), 3);
}

TEST(PrintDocument, PaginatesEveryLineOnceInOrderAndInsideItsPage)
{
    RecordingPrinter printer;
    printer.setPageSizeTwips({11906, 16838});
    QTextDocument doc;
    doc.setDefaultFont(QFont("Liberation Sans", 12));
    doc.setPlainText(numberedLines(150));
    const PrintOutcome outcome = printer.printDocument("Calculations", doc);
    ASSERT_TRUE(outcome.ok);
    const PrintJob& job = printer.lastJob();
    EXPECT_EQ(job.name, "Calculations");
    EXPECT_EQ(job.documentText, doc.toPlainText());
    // 12 points are 240 twips; a line of about 276 twips gives some 60 lines a page.
    ASSERT_EQ(job.pages.size(), 3u);
    QStringList printed;
    for (const PrintedPage& page : job.pages) {
        ASSERT_FALSE(page.texts.empty());
        for (const PrintedText& t : page.texts) {
            EXPECT_GT(t.position.y(), 0);
            EXPECT_LE(t.position.y(), 16838) << t.text.toStdString();
            EXPECT_DOUBLE_EQ(t.font.pointSizeF(), 12.0);
        }
        printed += page.text();
    }
    EXPECT_EQ(printed.join(u'\n'), doc.toPlainText());
}

TEST(PrintDocument, TheSelectionAloneOrTheWholeDocument)
{
    RecordingPrinter printer;
    QTextDocument doc;
    doc.setPlainText("Alpha line\nBeta line\nGamma line");
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);

    ASSERT_TRUE(printer.printDocumentOrSelection("Calculations", cursor).ok);
    ASSERT_EQ(printer.lastJob().pages.size(), 1u);
    EXPECT_EQ(printer.lastJob().pages[0].text(), "Beta line");
    EXPECT_EQ(printer.lastJob().documentText, "Beta line");

    cursor.setPosition(2);
    cursor.setPosition(13, QTextCursor::KeepAnchor);
    ASSERT_TRUE(printer.printDocumentOrSelection("Calculations", cursor).ok);
    EXPECT_EQ(printer.lastJob().pages.at(0).text(), "pha line\nBe");

    cursor.clearSelection();
    ASSERT_TRUE(printer.printDocumentOrSelection("Calculations", cursor).ok);
    EXPECT_EQ(printer.lastJob().pages[0].text(), "Alpha line\nBeta line\nGamma line");
    EXPECT_EQ(printer.jobs().size(), 3u);
}

TEST(PrintDocument, ASelectedPictureOfTheDocumentIsPrinted)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl("formula.png"), picture);
    QTextCursor cursor(&doc);
    cursor.insertText("Before ");
    const int start = cursor.position();
    cursor.insertImage("formula.png");
    cursor.insertText(" after");
    cursor.setPosition(start);
    cursor.setPosition(start + 1, QTextCursor::KeepAnchor);

    RecordingPrinter printer;
    ASSERT_TRUE(printer.printDocumentOrSelection("Calculations", cursor).ok);
    const PrintedPage& page = printer.lastJob().pages.at(0);
    ASSERT_EQ(page.images.size(), 1u);
    EXPECT_EQ(page.images[0].size, QSize(40, 20));
    EXPECT_TRUE(page.texts.empty()) << page.text().toStdString();
}

TEST(PrintDocument, AFailingPrinterEndsTheJobAsAFailure)
{
    const struct {
        const char* name;
        std::function<void(RecordingPrinter&, const QString&)> fail;
        size_t pages;
    } cases[] = {
        {"refused at the start", [](RecordingPrinter& p, const QString& why) { p.failWith(why); }, 0},
        {"refused at the second page", [](RecordingPrinter& p, const QString& why) { p.failAtPage(2, why); }, 1},
        {"every page drawn, the output found incomplete at the end",
         [](RecordingPrinter& p, const QString& why) { p.failAtEnd(why); }, 3},
    };
    QTextDocument doc;
    doc.setDefaultFont(QFont("Liberation Sans", 12));
    doc.setPlainText(numberedLines(150));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer;
        c.fail(printer, "The printer is off line.");
        const PrintOutcome outcome = printer.printDocument("Calculations", doc);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, "The printer is off line.");
        ASSERT_EQ(printer.jobs().size(), 1u);
        EXPECT_EQ(printer.lastJob().pages.size(), c.pages);
        EXPECT_TRUE(printer.lastJob().ended);

        printer.failWith({});
        printer.failAtPage(0);
        printer.failAtEnd({});
        EXPECT_TRUE(printer.printDocument("Calculations", doc).ok);
    }
}

TEST(RecordingPrinter, RecordsTextAtItsTwipsPositionWithItsFontAndThePageBreaks)
{
    RecordingPrinter printer;
    ASSERT_TRUE(printer.begin("Zorv report"));
    EXPECT_EQ(printer.twipsToDevice(500), 500);
    QPainter& p = *printer.painter();
    QFont f("Arial");
    f.setPointSize(10);
    f.setItalic(true);
    p.setFont(f);
    p.drawText(500, 1000, "Simulation ID:  ");
    f.setItalic(false);
    f.setUnderline(true);
    p.setFont(f);
    p.save();
    p.translate(0, 240);
    p.drawText(QPointF(500, 1000), "System Parameters");
    p.restore();
    ASSERT_TRUE(printer.newPage());
    p.drawText(500, 1000, "Phase Properties");
    EXPECT_TRUE(printer.end().ok);

    const PrintJob& job = printer.lastJob();
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.pages.size(), 2u);
    ASSERT_EQ(job.pages[0].texts.size(), 2u);
    const PrintedText& first = job.pages[0].texts[0];
    EXPECT_EQ(first.text, "Simulation ID:  ");
    EXPECT_EQ(first.position, QPointF(500, 1000));
    EXPECT_TRUE(first.font.italic());
    EXPECT_FALSE(first.font.underline());
    EXPECT_DOUBLE_EQ(first.font.pointSizeF(), 10.0);
    const PrintedText* heading = job.pages[0].find("System");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->position, QPointF(500, 1240));
    EXPECT_TRUE(heading->font.underline());
    EXPECT_EQ(job.pages[1].text(), "Phase Properties");
    EXPECT_EQ(printer.painter(), nullptr);
}

TEST(PrintWindowImage, DrawsTheWindowAtItsTwipsSizeAndPlace)
{
    QWidget window;
    window.resize(100, 50);
    RecordingPrinter printer;
    ASSERT_TRUE(printer.begin("Diagram"));
    printer.drawWindowImage(window, QPointF(0, 750));
    ASSERT_TRUE(printer.end().ok);
    const PrintedPage& page = printer.lastJob().pages.at(0);
    ASSERT_EQ(page.images.size(), 1u);
    EXPECT_EQ(page.images[0].target, QRectF(0, 750, 1500, 750));
    EXPECT_EQ(page.images[0].size, QSize(100, 50));
}

TEST(ReportPrintOutcome, TellsWhereThePdfWentOrWhyPrintingFailed)
{
    struct Case {
        PrintOutcome outcome;
        QStringList prompts;
    };
    const Case cases[] = {
        {{true, "/home/user/Zorv print 2024-03-05 14-30-15.pdf", ""},
         {"The printout was saved as a PDF file:\r\n/home/user/Zorv print 2024-03-05 14-30-15.pdf"}},
        {{true, "", ""}, {}},
        {{false, "", "The printer is off line."}, {"Printing failed.\r\nThe printer is off line."}},
        {{false, "", ""}, {"Printing failed."}},
    };
    for (const Case& c : cases) {
        ScriptedDesktop desktop;
        ReportPrintOutcome(desktop, c.outcome);
        EXPECT_EQ(desktop.prompts(), c.prompts);
        for (const MessageRecord& m : desktop.messages()) {
            EXPECT_EQ(m.style, StyleWarn);
            EXPECT_EQ(m.title, "Print");
        }
    }
}

// A print killed in the middle of its job (here by the file size limit, with no clean-up run)
// leaves no file of a printout's name, only its temporary; the next print removes that.
TEST_F(QtPrinterPdf, AKilledJobLeavesNoPrintoutAndTheNextJobRemovesItsTemporary)
{
    const bool killed = test::KilledMidWrite(1024, [this] {
        QtPrinter job(folder.path(), [] { return kPrintTime; });
        if (job.begin("Zorv report")) {
            QImage noise(128, 128, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y)
                QRandomGenerator(3 + y).fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
            job.painter()->drawImage(QRect(0, 0, 2000, 2000), noise);
            static_cast<void>(job.newPage());
            static_cast<void>(job.end());  // the limit ends the process before or here
        }
    });
    ASSERT_TRUE(killed) << "the job in the child ran to its end";
    EXPECT_EQ(pdfFiles(folder.path()), QStringList());
    const QStringList left = temporaries(folder.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.Zorv print 2024-03-05 14-30-15\\.pdf\\.zorv-save-[A-Za-z0-9]{6}$"))
                    .match(left[0])
                    .hasMatch())
        << left[0].toStdString();

    // A later print, at another time, removes it.
    QtPrinter later(folder.path(), [] { return kPrintTime.addSecs(3600); });
    ASSERT_TRUE(later.begin("Zorv report"));
    later.painter()->drawText(100, 100, "later");
    const PrintOutcome outcome = later.end();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(pdfFiles(folder.path()), QStringList{"Zorv print 2024-03-05 15-30-15.pdf"});
    EXPECT_EQ(temporaries(folder.path()), QStringList());
}

// What stands in the printout folder before a print, and whether the print removes it as a
// temporary that an earlier print left.
TEST_F(QtPrinterPdf, OnlyTheStaleTemporariesOfPrintoutsAreRemoved)
{
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {".Zorv print 2023-11-30 08-00-59.pdf.zorv-save-a1B2c3", true},
        {".Zorv print 2023-11-30 08-00-59 (12).pdf.zorv-save-ZZZZZZ", true},
        {".Zorv print 2023-11-30 08-00-59.pdf.zorv-save-a1B2c", false},
        {".Zorv print 2023-11-30 08-00-59 (x).pdf.zorv-save-a1B2c3", false},
        {".Zorv print 2023-11-30.pdf.zorv-save-a1B2c3", false},
        {".Zorv print 2023-11-30 08-00-59.pdf.zorv-keep-a1B2c3", false},
        {".Zorv print 2023-11-30 08-00-59.pdf.bak.zorv-save-a1B2c3", false},
        {".Sim1.csv.zorv-save-a1B2c3", false},  // a save of a CSV file, not a print
    };
    QStringList kept;
    for (const auto& c : cases) {
        QFile f(folder.filePath(QString::fromUtf8(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left by someone");
        if (!c.removed)
            kept << QString::fromUtf8(c.name);
    }
    // One that a running job of another process holds locked.
    const QString running = folder.filePath(QStringLiteral(".Zorv print 2023-11-30 08-01-00.pdf.zorv-save-living"));
    {
        QFile f(running);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    kept << QFileInfo(running).fileName();
    const int lock = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    ASSERT_TRUE(printer.begin("Zorv report"));
    printer.painter()->drawText(100, 100, "now");
    ASSERT_TRUE(printer.end().ok);
    ::close(lock);

    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    expected << kPdfName;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// Several runs of the program print into one folder at the same time. Each print first removes
// the temporaries that killed prints left, while the others' prints create theirs: none may be
// taken for stale, so every print becomes its whole file and no temporary stays.
TEST(QtPrinterConcurrent, PrintsOfSeveralProgramsAtOnceAllSucceed)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    // On a tmpfs, where syncing a file costs nothing, so that the many prints take little time.
    test::ScratchMount disk(4096);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString folder = QString::fromStdString(disk.path());
    constexpr int processes = 4;
    // A print costs some hundred times as much in a sanitizer build, where each of the PDF
    // writer's large buffers is mapped and its shadow cleared.
    const int prints = test::RepeatsPerProcess(2000, 100);
    const std::vector<std::string> reports = test::InConcurrentProcesses(processes, [&](int p) {
        // Each print of its own second, so that every one has a name of its own.
        int n = 0;
        QtPrinter job(folder, [&] { return kPrintTime.addSecs(p * prints + n); });
        int failed = 0;
        std::string first;
        for (; n < prints; ++n) {
            if (job.begin("Zorv report"))
                job.painter()->drawRect(100, 100, 200, 200);
            const PrintOutcome outcome = job.end();
            const QByteArray pdf = outcome.ok ? readAll(outcome.pdfPath) : QByteArray();
            if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")) {
                if (failed++ == 0)
                    first = "print " + std::to_string(n) + ": " + (outcome.ok ? "no whole PDF file" : outcome.error.toStdString());
            }
            // Checked, the printout goes: a folder of few files is listed in no time, so that the
            // clean-ups come often.
            if (outcome.ok)
                QFile::remove(outcome.pdfPath);
        }
        return failed == 0 ? std::string() : std::to_string(failed) + " of " + std::to_string(prints) + " prints failed, first " + first;
    });
    for (int p = 0; p < processes; ++p)
        EXPECT_EQ(reports[static_cast<std::size_t>(p)], "") << "process " << p;
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList())
        << "every temporary went";
}

// The name a job was to have is taken while it runs (by a printout of another run of the
// program): the job takes the next free name and the other file stays as it is.
TEST_F(QtPrinterPdf, ANameTakenDuringTheJobIsNotOverwritten)
{
    ASSERT_TRUE(printer.begin("Zorv report"));
    printer.painter()->drawText(100, 100, "mine");
    {
        QFile other(folder.filePath(kPdfName));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another printout");
    }
    const PrintOutcome outcome = printer.end();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(QFileInfo(outcome.pdfPath).fileName(), "Zorv print 2024-03-05 14-30-15 (2).pdf");
    EXPECT_TRUE(readAll(outcome.pdfPath).startsWith("%PDF-"));
    EXPECT_EQ(readAll(folder.filePath(kPdfName)), "another printout");
    EXPECT_EQ(temporaries(folder.path()), QStringList());
}

// A folder that takes no locks (flock fails there as on a network folder whose lock service is
// not running, or a file system that has none): each job becomes its file all the same and
// leaves no temporary; what a killed job left there stays, as no clean-up can show it stale.
TEST_F(QtPrinterPdf, AFolderWithoutLocksTakesEveryPrintout)
{
    const QString killed = folder.filePath(QStringLiteral(".Zorv print 2023-11-30 08-00-59.pdf.zorv-save-a1B2c3"));
    {
        QFile f(killed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left by a killed job");
    }
    QStringList printed;
    for (const test::NoLocksCase& c : test::kNoLocksCases) {
        SCOPED_TRACE(c.name);
        const test::RefusedCall noLocks(test::Call::Lock, folder.path().toStdString(), c.error);
        ASSERT_TRUE(printer.begin("Zorv report"));
        printer.painter()->drawText(100, 100, c.name);
        const PrintOutcome outcome = printer.end();
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_TRUE(readAll(outcome.pdfPath).trimmed().endsWith("%%EOF"));
        printed << QFileInfo(outcome.pdfPath).fileName();
        QStringList files = pdfFiles(folder.path());
        files.sort();
        printed.sort();
        EXPECT_EQ(files.join(u'|').toStdString(), printed.join(u'|').toStdString());
        EXPECT_EQ(temporaries(folder.path()), QStringList{QFileInfo(killed).fileName()});
        EXPECT_GE(noLocks.refused(), 1);
    }
    EXPECT_EQ(printed.join(u'|').toStdString(),
              "Zorv print 2024-03-05 14-30-15 (2).pdf|Zorv print 2024-03-05 14-30-15 (3).pdf|" + kPdfName.toStdString());
}

// A step of the job's file that fails (the lock of its temporary, the sync at its end): the job
// fails with the file and the reason, and neither a printout nor a temporary stays.
TEST_F(QtPrinterPdf, AFailedStepOfTheFileIsAFailureThatLeavesNothing)
{
    const QString path = folder.path() + "/" + kPdfName;
    const struct {
        const char* name;
        test::Call call;
        int error;
        QString message;
    } cases[] = {
        {"lock fails on the disk", test::Call::Lock, EIO,
         "The PDF file " + path + " cannot be created: the disk reported an error."},
        {"sync fails on the disk", test::Call::Sync, EIO,
         "The PDF file " + path + " cannot be written: the disk reported an error."},
        {"sync finds the disk full", test::Call::Sync, ENOSPC,
         "The PDF file " + path + " cannot be written: the disk is full."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintOutcome outcome;
        {
            const test::RefusedCall refused(c.call, folder.path().toStdString(), c.error);
            if (printer.begin("Zorv report"))
                printer.painter()->drawText(100, 100, "refused");
            outcome = printer.end();
            EXPECT_GE(refused.refused(), 1);
        }
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.pdfPath.isEmpty());
        EXPECT_EQ(outcome.error, c.message);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// Another program's clean-up takes the job's temporary before its rename (it took it for stale:
// the job was held up longer than any save takes, or the two machines' clocks differ by more).
// The printout's bytes are still at hand, and go to a new temporary, which takes the name; taken
// every time, the job gives up after a few tries with the failed rename, leaving nothing.
TEST_F(QtPrinterPdf, ATemporaryTakenBeforeItsRenameIsWrittenAgain)
{
    const struct {
        const char* name;
        int takes;  // how many of the job's temporaries are taken
        bool withoutLocks;
        bool printed;
    } cases[] = {
        {"taken once", 1, false, true},
        {"taken once, without locks", 1, true, true},
        {"taken twice", 2, false, true},
        {"taken every time", 1000, false, false},
    };
    const std::string where = folder.path().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int taken = 0;
        PrintOutcome outcome;
        {
            std::optional<test::RefusedCall> noLocks;
            if (c.withoutLocks)
                noLocks.emplace(test::Call::Lock, where, ENOLCK);
            // Right before a temporary of the job is synced, its name is removed.
            const test::BeforeCall takeIt(test::Call::Sync, where, [&](const std::string& path) {
                if (taken < c.takes && path.find(".zorv-save-") != std::string::npos && ::unlink(path.c_str()) == 0)
                    ++taken;
            });
            ASSERT_TRUE(printer.begin("Zorv report"));
            printer.painter()->drawText(100, 100, "taken");
            outcome = printer.end();
        }
        const QString path = folder.path() + "/" + kPdfName;
        if (c.printed) {
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.pdfPath, path);
            EXPECT_EQ(taken, c.takes);
            const QByteArray pdf = readAll(path);
            EXPECT_TRUE(pdf.startsWith("%PDF-"));
            EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
            EXPECT_EQ(pdfPageCount(pdf), 1);
            int textStreams = 0;
            for (const QByteArray& stream : pdfStreams(pdf))
                textStreams += stream.contains("BT") && (stream.contains("Tj") || stream.contains("TJ"));
            EXPECT_EQ(textStreams, 1) << "the page holds its text";
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{kPdfName});
            ASSERT_TRUE(QFile::remove(path));
        } else {
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.pdfPath.isEmpty());
            EXPECT_EQ(outcome.error, "The PDF file " + path + " cannot be written: no such file or directory.");
            EXPECT_GT(taken, 1) << "the job did not write its bytes again";
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        }
    }
}

}  // namespace
}  // namespace zorv
