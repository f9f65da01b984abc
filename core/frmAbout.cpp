#include "core/frmAbout.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/HelpViewers.h"
#include "core/Program.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

namespace {

const char* const kCrLf = "\r\n";

QString crLfJoin(std::initializer_list<const char*> lines)
{
    QStringList parts;
    for (const char* line : lines)
        parts << QString::fromUtf8(line);
    return parts.join(QString::fromLatin1(kCrLf));
}

QLabel* makeLabel(const char* name, QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTwipsGeometry(label, left, top, width, height);
    return label;
}

// The largest picture in an icon file; a null pixmap when the file is missing or unreadable.
QPixmap largestIconImage(const QString& path)
{
    QImageReader reader(path);
    QImage best;
    do {
        const QImage image = reader.read();
        if (!image.isNull() && image.width() * image.height() > best.width() * best.height())
            best = image;
    } while (reader.jumpToNextImage());
    return QPixmap::fromImage(best);
}

}  // namespace

frmAbout::frmAbout(Program& prog_) : Window("frmAbout"), prog(prog_)
{
    setFixedTwipsSize(6690, 6630);
    setFont(SansSerifFont(8.25, false));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(Frame1, 360, 120, 5895, 5895);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    setTwipsGeometry(Image1, 2040, 360, 495, 495);

    Label1 = makeLabel("Label1", Frame1, 2880, 360, 2055, 495);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setFont(SansSerifFont(24, true));
    Label1->setText(QStringLiteral("Zorv"));

    Label3 = makeLabel("Label3", Frame1, 120, 1080, 5655, 615);
    Label3->setFont(SansSerifFont(9.75, true));
    Label7 = makeLabel("Label7", Frame1, 120, 1800, 5655, 495);

    cmdNewFeatures = new QPushButton(QStringLiteral("New &Features"), Frame1);
    cmdNewFeatures->setObjectName(QStringLiteral("cmdNewFeatures"));
    cmdNewFeatures->setAutoDefault(false);
    setTwipsGeometry(cmdNewFeatures, 2340, 2400, 1215, 375);

    Label4 = makeLabel("Label4", Frame1, 120, 3000, 5655, 1575);
    Label5 = makeLabel("Label5", Frame1, 120, 4680, 5655, 975);

    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(SansSerifFont(9.75, true));
    Command1->setAutoDefault(false);
    setTwipsGeometry(Command1, 2760, 6120, 1095, 375);

    connect(cmdNewFeatures, &QPushButton::clicked, this, &frmAbout::cmdNewFeatures_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);
}

void frmAbout::Form_Load()
{
    centreOnScreen(prog.desktop);
    Image1->setPixmap(largestIconImage(prog.runtimeFile(QStringLiteral("\\Images\\Zorv.ico"))));

    Label3->setText(crLfJoin({"A Model to Calculate Chemical Behaviour ", "in a Surface Soil Layer including Roots"}));
    Label7->setText(QString::fromStdString(prog.st.NoticeText) + QString::fromLatin1(kCrLf)
                    + QString::fromStdString(prog.st.AppVersion));
    Label4->setText(crLfJoin({"Based on the following publications:", "",
                              "Schwarzenbach, R.P., Gschwend, P.M. and Imboden, D.M. (2017).",
                              "Environmental Organic Chemistry, 3rd ed. Wiley, Hoboken.", "",
                              "Trapp, S. and Matthies, M. (1998). Chemodynamics and",
                              "Environmental Modeling: An Introduction. Springer, Berlin."}));
    Label5->setText(crLfJoin({"Zorv Project", "PO Box 0000, Example City 00000", "https://example.org/zorv", "",
                              "Programming: the Zorv development team"}));

    prog.setPointer(Pointer::Normal);
}

void frmAbout::cmdNewFeatures_Click()
{
    prog.st.HelpKey = "NEWFEAT";
    ShowHelp(prog, HelpViewer::Large);
}

void frmAbout::Command1_Click()
{
    prog.forms.frmAbout.destroy();
}

}  // namespace zorv
