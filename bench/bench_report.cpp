// Time of a whole print of a computed simulation into a PDF file: the two report pages, a new
// page and the diagram's image, as "Tables and Diagrams" prints them, with the file written.
#include <QDir>
#include <QTemporaryDir>

#include "bench/BenchSupport.h"
#include "core/model/CalcModel.h"
#include "output/frmDiagram.h"
#include "output/frmPrint.h"
#include "platform/LinePrinter.h"
#include "platform/QtPrinter.h"
#include "tests/core/CalcModelFixtures.h"

namespace {

// A desktop that prints into PDF files in a folder and asks nothing.
class PdfDesktop : public zorv::Desktop {
public:
    explicit PdfDesktop(const QString& folder) : printer_(folder) {}
    int messageBox(const QString&, int, const QString&) override { return zorv::AnswerOK; }
    void showModal(zorv::Window&) override {}
    std::optional<QString> saveFileName(const zorv::SaveAsRequest&) override { return std::nullopt; }
    zorv::Printer& printer() override { return printer_; }
    QDateTime now() override { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)); }
    QSize screenSize() override { return {1920, 1080}; }
    void setPointer(zorv::Pointer) override {}
    zorv::Pointer pointer() const override { return zorv::Pointer::Normal; }
    void quit() override {}

private:
    zorv::QtPrinter printer_;
};

void BM_PrintTablesAndDiagramToPdf(benchmark::State& state)
{
    QTemporaryDir pdfs;
    PdfDesktop desktop(pdfs.path());
    // The built program's folder, with its pictures, is the parent of the benchmarks' folder.
    zorv::Program prog(desktop, QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath(),
                       zorv::TouchMainWindow);
    zorv::testing::setInputs(prog.st, zorv::testing::chemicals()[0], zorv::testing::soils()[0]);
    if (zorv::CalcModel(prog.st)) {
        state.SkipWithError("the model failed");
        return;
    }
    prog.st.AppVersion = "Version 3.00";
    prog.st.CurChemName = "Atrazine";
    prog.st.CurEnvName = "Loam with roots";
    prog.st.SimID = "Field 7 spring";
    prog.st.SimComments = "Pre-emergence spray";
    zorv::frmPrint& dialog = prog.forms.frmPrint.get();
    if (!prog.forms.frmDiagram->hasPicture()) {
        state.SkipWithError("the diagram's picture is not beside the program");
        return;
    }
    for (auto _ : state) {
        zorv::LinePrinter out(desktop.printer(), QStringLiteral("Zorv simulation"));
        dialog.PrintSim(out);
        out.NewPage();
        out.setCurrentY(750);
        dialog.PrintDiag(out);
        const zorv::PrintOutcome outcome = out.EndDoc();
        if (!outcome.ok) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            break;
        }
        QFile::remove(outcome.pdfPath);
    }
}
BENCHMARK(BM_PrintTablesAndDiagramToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // whatever the environment says: the print needs no screen
    return zorv::RunBenchmarks(argc, argv);
}
