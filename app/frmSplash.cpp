#include "app/frmSplash.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include "core/DisplayText.h"
#include "core/Pictures.h"
#include "core/Program.h"
#include "app/frmMain.h"
#include "platform/Fonts.h"
#include "platform/LineBreaks.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
QLabel* centredLabel(const char* name, QWidget* parent, double points, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(SansSerifFont(points, bold));
    return label;
}
}  // namespace

frmSplash::frmSplash(Program& prog_) : Window("frmSplash"), prog(prog_)
{
    setFixedTwipsSize(5595, 3945);
    // A splash window: no title bar and no entry in the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFont(SansSerifFont(8.25, false));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(Frame1, 360, 360, 4815, 3135);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    setTwipsGeometry(Image1, 1560, 360, 480, 480);

    Label1 = centredLabel("Label1", Frame1, 24, true);
    Label1->setText(QStringLiteral("Zorv"));
    setTwipsGeometry(Label1, 840, 360, 3855, 495);

    Label2 = centredLabel("Label2", Frame1, 9.75, true);
    setTwipsGeometry(Label2, 360, 1080, 4095, 735);

    Label3 = centredLabel("Label3", Frame1, 8.25, false);
    setTwipsGeometry(Label3, 840, 2040, 3135, 375);

    Label4 = centredLabel("Label4", Frame1, 9.75, true);
    Label4->setText(QString::fromUtf8(SplashOrganisation));
    setTwipsGeometry(Label4, 120, 2640, 4575, 255);

    // The timer runs from the moment the window is built and fires once.
    SplashTimer = new QTimer(this);
    SplashTimer->setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer->setSingleShot(true);
    SplashTimer->setInterval(SplashInterval);
    connect(SplashTimer, &QTimer::timeout, this, &frmSplash::SplashTimer_Timer);
    SplashTimer->start();
}

void frmSplash::Form_Load()
{
    prog.st.AppVersion = SplashVersionText;
    prog.st.NoticeText = SplashNoticeText;
    prog.setPointer(Pointer::Busy);
    Label2Caption = SplashDescription;
    Label2->setText(OneLfPerLineBreak(TextFromUtf8(Label2Caption)));
    Label3Caption = prog.st.NoticeText + "\r\n" + prog.st.AppVersion;
    Label3->setText(OneLfPerLineBreak(TextFromUtf8(Label3Caption)));
    const QString icon = prog.runtimeFile(QStringLiteral("\\Images\\Zorv.ico"));
    LoadWindowIcon(this, icon);
    LoadPicture(Image1, icon);
    centreOnScreen(prog.desktop);
}

void frmSplash::SplashTimer_Timer()
{
    frmMain& main = prog.forms.frmMain.get();
    main.show();
    prog.forms.frmSplash.destroy();
    prog.setPointer(Pointer::Normal);
}

}  // namespace zorv
