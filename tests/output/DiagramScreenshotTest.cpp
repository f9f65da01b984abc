// Renders the diagram window over its picture for a computed simulation into PNG files under
// the build folder (screenshots/output/), for a look by eye: one with the shipped names, one
// with a long environment name that has to be fitted, and the printed look with the
// identifier and date labels shown and the buttons hidden.

#include <QImage>
#include <QPainter>

#include "DiagramTestSupport.h"
#include "support/Screenshots.h"

namespace zorv::testing {
namespace {

class DiagramScreenshots : public DiagramFixture {};

TEST_F(DiagramScreenshots, RenderTheDiagramWindow)
{
    prog.st.CurChemName = "Atrazine";
    prog.st.CurEnvName = "Agricultural loam";
    frmDiagram& d = diagram();
    ASSERT_TRUE(d.hasPicture());
    SaveWindowPicture(d, QStringLiteral("output"), "diagram-grab");

    prog.st.CurEnvName = "User defined - Default - version 2.00";
    prog.st.CurChemName = "2,2',4,4',5,5'-Hexachlorobiphenyl (PCB 153)";
    d.SetForm();
    SaveWindowPicture(d, QStringLiteral("output"), "diagram-long-names-grab");

    // The printed look, painted through the print path into an image at twice the screen size.
    prog.st.SimID = "Field trial 12";
    prog.st.SimComments = "Spring application on the north plot";
    d.SetForm();
    d.cmdDiag_OK->hide();
    d.cmdDiag_Help->hide();
    d.lblSimID->show();
    d.lblDate->show();
    QImage print(d.size() * 2, QImage::Format_RGB32);
    print.fill(Qt::white);
    {
        QPainter p(&print);
        p.scale(2, 2);
        d.paintClientArea(p);
    }
    EXPECT_TRUE(print.save(QStringLiteral(ZORV_BINARY_DIR "/screenshots/output/diagram-print.png")));
}

}  // namespace
}  // namespace zorv::testing
