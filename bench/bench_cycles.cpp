// Memory over many simulations: New Simulation, the four input steps accepted as they open, Compute,
// and every output window shown, painted and closed (each tab of the tabbed windows and both units
// of the results); every 50th cycle also prints "Tables and Diagrams" (a PDF file, as no printer is
// installed) and saves the CSV file. The windows run their real modal loops on the offscreen
// desktop; only the answers of the message boxes and of the Save As dialog are scripted.
// Prints the resident memory every 50 cycles; the counters give it after cycles 50 and 500.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "app/frmMain.h"
#include "bench/BenchSupport.h"
#include "chemical/frmChemProp.h"
#include "core/frmConc.h"
#include "core/frmSimID.h"
#include "environment/frmEnvProp.h"
#include "output/frmChemParm.h"
#include "output/frmDiagram.h"
#include "output/frmEnvParm.h"
#include "output/frmPrint.h"
#include "output/frmResults.h"
#include "platform/ClassicLook.h"
#include "platform/OptionGroup.h"
#include "platform/TabControl.h"

namespace zorv {
namespace {

// Resident memory of this process in MB (VmRSS).
double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// The real desktop, with the message boxes answered OK and the Save As dialog answered with the
// proposed name in the program folder. A modal show runs the window's own modal loop, in which the
// driver for its name runs once the loop has started and closes the window.
class CyclingDesktop : public QtDesktop {
public:
    using Driver = std::function<void(Window&)>;

    explicit CyclingDesktop(const QString& folder) : QtDesktop(folder), folder_(folder) {}

    void onShow(const QString& name, Driver driver) { drivers_[name] = std::move(driver); }

    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        if (title != QLatin1String(" New Simulation ") && title != QLatin1String("Print")) {
            std::fprintf(stderr, "unexpected message box \"%s\": %s\n", qPrintable(title), qPrintable(prompt));
            ++unexpected;
        }
        (void)style;
        return AnswerOK;
    }

    void showModal(Window& window) override
    {
        auto found = drivers_.find(window.objectName());
        if (found == drivers_.end()) {
            std::fprintf(stderr, "no driver for %s\n", qPrintable(window.objectName()));
            ++unexpected;
            return;
        }
        ++shows;
        QPointer<Window> guard(&window);
        const Driver driver = found->second;
        QTimer::singleShot(0, &window, [guard, driver, this] {
            if (!guard)
                return;
            driver(*guard);
            if (guard && guard->isVisible()) {
                std::fprintf(stderr, "%s still shown after its driver\n", qPrintable(guard->objectName()));
                ++unexpected;
                guard->hide();
            }
        });
        QtDesktop::showModal(window);
    }

    std::optional<QString> saveFileName(const SaveAsRequest& request) override
    {
        return folder_ + QLatin1Char('/') + request.fileName;
    }

    int shows = 0;
    int unexpected = 0;

private:
    QString folder_;
    std::map<QString, Driver> drivers_;
};

// Every window shown is painted by the event loop as the user would see it.
void paintNow()
{
    QCoreApplication::processEvents();
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

void BM_SimulationCycles(benchmark::State& state)
{
    SetUpClassicLook();
    QTemporaryDir folder;
    for (const char* dir : {"Images", "HelpFile"})
        copyFolder(QStringLiteral(ZORV_SOURCE_DIR "/") + QLatin1String(dir), folder.path() + QLatin1Char('/') + QLatin1String(dir));
    copyFolder(QStringLiteral(ZORV_BINARY_DIR "/DataFile"), folder.path() + QStringLiteral("/DataFile"));
    if (!QFile::exists(folder.path() + QStringLiteral("/DataFile/dbChem_ZORV.mdb"))) {
        state.SkipWithError("no shipped databases in the build folder (build runtime_databases)");
        return;
    }

    CyclingDesktop desktop(folder.path());
    Program prog(desktop, folder.path(), TouchMainWindow);
    frmMain& main = prog.forms.frmMain.get();
    main.show();
    paintNow();

    desktop.onShow("frmSimID", [](Window& w) {
        paintNow();
        static_cast<frmSimID&>(w).cmdUseOK->click();
    });
    desktop.onShow("frmChemProp", [](Window& w) {
        paintNow();
        static_cast<frmChemProp&>(w).cmdCPOK->click();
    });
    desktop.onShow("frmEnvProp", [](Window& w) {
        paintNow();
        static_cast<frmEnvProp&>(w).cmdEP_OK->click();
    });
    desktop.onShow("frmConc", [](Window& w) {
        paintNow();
        static_cast<frmConc&>(w).cmdEmOK->click();
    });
    desktop.onShow("frmChemParm", [](Window& w) {
        paintNow();
        static_cast<frmChemParm&>(w).cmdEP_OK->click();
    });
    desktop.onShow("frmEnvParm", [](Window& w) {
        auto& window = static_cast<frmEnvParm&>(w);
        for (int tab = 0; tab < window.SSTab1->tabCount(); ++tab) {
            window.SSTab1->setTab(tab);
            paintNow();
        }
        window.cmdEP_OK->click();
    });
    desktop.onShow("frmResults", [](Window& w) {
        auto& window = static_cast<frmResults&>(w);
        for (int tab = 0; tab < window.SSTab1->tabCount(); ++tab) {
            window.SSTab1->setTab(tab);
            paintNow();
        }
        window.SSTab1->setTab(frmResults::TabConcentration);
        window.optUnitConcAmt->select(1);
        paintNow();
        window.optUnitConcAmt->select(0);
        window.cmdEP_OK->click();
    });
    desktop.onShow("frmDiagram", [](Window& w) {
        paintNow();
        static_cast<frmDiagram&>(w).cmdDiag_OK->click();
    });
    desktop.onShow("frmPrint", [](Window& w) {
        auto& dialog = static_cast<frmPrint&>(w);
        paintNow();
        dialog.OptPrint[2]->setChecked(true);
        dialog.Command1->click();
    });

    const int cycles = static_cast<int>(state.range(0));
    double rssAt50 = 0, rssAtEnd = 0;
    for (auto _ : state) {
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            if (cycle > 1) {
                main.cmdNewSm->click();
                flushDeletes();
                paintNow();
            }
            main.cmdUseID->click();
            main.cmdChemP->click();
            main.cmdEnvP->click();
            main.cmdEmis->click();
            main.cmdRunSm->click();
            if (!main.cmdResults->isEnabledTo(&main)) {
                state.SkipWithError("Compute did not enable the outputs");
                return;
            }
            main.cmdChemParm->click();
            main.cmdEnvParm->click();
            main.cmdResults->click();
            main.cmdDiag->click();
            if (cycle % 50 == 0) {
                main.cmdPrint->click();
                main.cmdFile->click();
            }
            flushDeletes();
            paintNow();
            if (desktop.unexpected != 0) {
                state.SkipWithError("a window did not go as scripted (see the messages above)");
                return;
            }
            if (cycle % 50 == 0) {
                const double rss = residentMB();
                std::printf("cycle %4d: resident %.2f MB\n", cycle, rss);
                std::fflush(stdout);
                if (cycle == 50)
                    rssAt50 = rss;
                rssAtEnd = rss;
            }
        }
    }
    const int printed = static_cast<int>(QDir(folder.path()).entryList({QStringLiteral("*.pdf")}).size());
    const int saved = static_cast<int>(QDir(folder.path()).entryList({QStringLiteral("Sim*.csv")}).size());
    if (printed != cycles / 50 || saved != cycles / 50) {
        state.SkipWithError("the prints or the CSV saves did not all write their files");
        return;
    }
    state.counters["rss_at_50_MB"] = rssAt50;
    state.counters["rss_at_end_MB"] = rssAtEnd;
    state.counters["growth_MB"] = rssAtEnd - rssAt50;
    state.counters["windows_shown"] = desktop.shows;
}

BENCHMARK(BM_SimulationCycles)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zorv

int main(int argc, char** argv)
{
    return zorv::RunBenchmarks(argc, argv);
}
