#pragma once
// The read-only table windows over a state computed by Compute from realistic inputs (atrazine
// in a loam with roots): the main window is built, all four steps are accepted and Compute has
// run, so the output buttons are enabled as in a real run.

#include <QGroupBox>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CalcModelFixtures.h"
#include "app/MainWindowTestSupport.h"
#include "platform/Fonts.h"
#include "platform/Grid.h"

namespace zorv::testing {

// One expected cell: a text, or nullopt for a cell that is never written.
using Cell = std::optional<std::string>;
using Table = std::vector<std::vector<Cell>>;

class OutputFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        compute();
    }

    // Accepts the four steps with atrazine in a loam (changed by change, when given) and runs
    // Compute through its button.
    void compute(const std::function<void(SimulationValues&)>& change = {})
    {
        acceptFirstThreeSteps();
        setInputs(prog.st, chemicals()[0], soils()[0]);
        if (change)
            change(prog.st);
        prog.st.CurChemName = "Atrazine";
        prog.st.CurEnvName = "Loam with roots";
        frmMain& m = main();
        m.Image4->show();
        m.cmdRunSm->setEnabled(true);
        m.cmdRunSm->click();
        ASSERT_TRUE(m.cmdResults->isEnabledTo(&m)) << "Compute failed";
    }

    // The texts built from the program's unit symbols.
    std::string cube() const { return prog.st.CubeSign; }
    std::string micro() const { return prog.st.MicroSign; }
};

// Every cell of the grid against the table: its text, and whether it was written at all.
inline void expectCells(const Grid& grid, const Table& table)
{
    ASSERT_EQ(grid.rows(), static_cast<int>(table.size())) << grid.objectName().toStdString();
    for (int r = 0; r < grid.rows(); ++r) {
        ASSERT_EQ(grid.cols(), static_cast<int>(table[static_cast<size_t>(r)].size())) << "row " << r;
        for (int c = 0; c < grid.cols(); ++c) {
            const Cell& want = table[static_cast<size_t>(r)][static_cast<size_t>(c)];
            SCOPED_TRACE(grid.objectName().toStdString() + " cell " + std::to_string(r) + "," + std::to_string(c));
            EXPECT_EQ(grid.isWritten(r, c), want.has_value());
            EXPECT_EQ(grid.cellText(r, c).toStdString(), want.value_or(""));
        }
    }
}

// The named controls that Tab visits, in order, from the first; the tab bar of a tab control is
// named after it with "_tabs".
inline QString tabChain(QWidget& window, const QString& first)
{
    QWidget* start = window.findChild<QWidget*>(first);
    QStringList names;
    QWidget* w = start;
    while (w) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden() && !w->objectName().isEmpty() && w != &window)
            names.push_back(w->objectName());
        w = w->nextInFocusChain();
        if (w == start)
            break;
    }
    return names.join(u',');
}

// The texts of every cell, for comparing two moments of one grid.
inline std::vector<QString> cellTexts(const Grid& grid)
{
    std::vector<QString> texts;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            texts.push_back(grid.cellText(r, c));
    return texts;
}

}  // namespace zorv::testing
