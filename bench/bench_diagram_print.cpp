// Time of the "Tables and Diagrams" print into a PDF file with the shipped picture and with
// pictures that are slow to draw on a page: the two report pages, a new page and the diagram, as
// the print dialog prints them, with the diagram window hidden (built by the print) or shown.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bench/BenchSupport.h"
#include "output/frmDiagram.h"
#include "output/frmPrint.h"
#include "platform/LinePrinter.h"
#include "platform/QtPrinter.h"
#include "tests/output/DiagramPictures.h"
#include "tests/output/PrintedSimulation.h"
#include "tests/platform/wmf/WmfTestSupport.h"

namespace zorv {
namespace {

QByteArray shippedPicture()
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

using Maker = QByteArray (*)();
struct PictureCase {
    const char* name;
    Maker make;
};
const PictureCase kPictures[] = {
    {"shipped", shippedPicture},
    {"far_reaching_shapes", [] { return testing::farReachingShapesWmf(); }},
    {"wide_pen_polygons", [] { return testing::widePenPolygonsWmf(); }},
    {"fonts_16000_sizes_not_drawn", [] { return testing::fontSizesWmf(16000, false); }},
    {"fonts_1000_sizes_drawn", [] { return testing::fontSizesWmf(1000, true); }},
    {"dashed_roundrects_extent_32767", [] { return testing::dashedRoundRectsWmf(60); }},
    {"one_text_32767_characters", [] { return testing::longTextWmf(); }},
    {"one_polypolygon_60x32767_points", [] { return testing::zigzagPolyPolygonWmf(); }},
    {"one_polypolygon_25x32767_points_across", [] { return testing::acrossPolyPolygonWmf(); }},
    {"polypolygons_40_of_32767_one_point_polygons", [] { return testing::onePointPolyPolygonsWmf(); }},
};

enum class Window { Hidden, Shown };

void BM_PrintTablesAndDiagram(benchmark::State& state, Maker make, Window window)
{
    if (QtPrinter::hasDefaultPrinter()) {
        state.SkipWithError("a printer is installed: the job would go to it, not to a PDF file");
        return;
    }
    ProgramInFolder run;
    QDir().mkpath(run.folder.path() + QStringLiteral("/Images"));
    QFile picture(run.folder.path() + QStringLiteral("/Images/ZorvDiag.wmf"));
    picture.open(QIODevice::WriteOnly);
    picture.write(make());
    picture.close();
    Program& prog = *run.prog;
    if (!testing::SetUpPrintedSimulation(prog.st)) {
        state.SkipWithError("the model failed");
        return;
    }
    frmPrint& dialog = prog.forms.frmPrint.get();
    if (window == Window::Shown) {
        prog.forms.frmDiagram->show();
        QCoreApplication::processEvents();
    }
    bool drawn = false;
    int replays = 0;
    for (auto _ : state) {
        const int before = prog.forms.frmDiagram.exists() ? prog.forms.frmDiagram->pictureReplays() : 0;
        LinePrinter out(run.desktop->printer(), QStringLiteral("Zorv simulation"));
        dialog.PrintSim(out);
        out.NewPage();
        out.setCurrentY(750);
        dialog.PrintDiag(out);
        const PrintOutcome outcome = out.EndDoc();
        // What the window system would do after the print: the shown window is painted again.
        QCoreApplication::processEvents();
        if (!outcome.ok) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            break;
        }
        state.counters["pdf_bytes"] = double(QFileInfo(outcome.pdfPath).size());
        QFile::remove(outcome.pdfPath);
        drawn = prog.forms.frmDiagram->hasPicture();
        replays = prog.forms.frmDiagram->pictureReplays() - before;
        if (window == Window::Hidden)
            prog.forms.frmDiagram.destroy();  // each print builds the window afresh
        flushDeletes();
    }
    state.counters["picture"] = drawn ? 1 : 0;
    state.counters["replays"] = replays;  // the picture played during the last print
}

[[maybe_unused]] const bool registered = [] {
    for (const PictureCase& c : kPictures) {
        for (const auto& [window, name] : {std::pair{Window::Hidden, "hidden"}, std::pair{Window::Shown, "shown"}})
            benchmark::RegisterBenchmark((std::string("BM_PrintTablesAndDiagram/") + c.name + "/" + name).c_str(),
                                         BM_PrintTablesAndDiagram, c.make, window)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    return zorv::RunBenchmarks(argc, argv);
}
