/*
 * Prints the two-page report by walking two static tables of lines, each with a font size, a list
 * of items and a condition for when it stands. PrintReportPages resets the font and the page top,
 * then printPage runs through a table. For each line it skips the line if its condition fails,
 * changes the font size only when needed, starts a non-empty line at LineStart and moves to tab
 * columns. Each item becomes text in itemText and is wrapped in italic or underline as its style
 * asks. Values are read from the state through stored accessors, so the tables are built once and
 * serve every printout.
 */
#include "output/ReportPages.h"

#include <array>
#include <string>
#include <vector>

#include "core/model/FormatNum.h"
#include "core/model/NumberPrintForm.h"
#include "core/model/SimulationState.h"
#include "platform/ClockText.h"
#include "platform/LinePrinter.h"

namespace zorv {

namespace {

// Style bits combine with |, and printPage tests each bit on its own, so an item may be both
// italic and underlined; 0 means neither.
enum Style : unsigned { Upright = 0, Italic = 1, Underlined = 2 };

// One printable piece of a line. Only the fields named in the comments for its kind are read; the
// others keep their defaults.
struct Item {
    enum Kind { Literal, Value, Number, Text, Tab, Date, Time } kind;
    QString literal;                                   // Literal
    // Reads a float out of the values only when the line prints, so one table serves every
    // simulation.
    std::function<float(const SimulationValues&)> of;  // Value, Number
    // A pointer to a string member of SimulationState, read in itemText as st.*text.
    std::string SimulationState::*text = nullptr;      // Text
    int column = 0;                                    // Tab
    unsigned style = Upright;
};

Item lit(const char* utf8, unsigned style = Upright)
{
    // The text is taken as UTF-8, so unit signs such as ³ and ° in the tables keep their
    // characters.
    return {Item::Literal, QString::fromUtf8(utf8), {}, nullptr, 0, style};
}

Item tab(int column)
{
    return {Item::Tab, {}, {}, nullptr, column, Upright};
}

// A value as its display text.
Item val(float SimulationValues::*member, unsigned style = Upright)
{
    // The lambda captures the member pointer by value; the value itself is fetched only when
    // itemText calls it, not when the table is built.
    return {Item::Value, {}, [member](const SimulationValues& v) { return v.*member; }, nullptr, 0, style};
}

// One phase of a per-phase list, as its display text.
template <std::size_t N>
Item val(std::array<float, N> SimulationValues::*list, int phase, unsigned style = Upright)
{
    // N is deduced from the member's array type, so one overload serves every per-phase list;
    // phase indexes that array, as in val(&S::PhaseDens, 2, I).
    return {Item::Value, {}, [list, phase](const SimulationValues& v) { return (v.*list)[phase]; }, nullptr, 0,
            style};
}

// A value in the number print form.
Item num(float SimulationValues::*member, unsigned style = Upright)
{
    // The same accessor as val, but the Number kind sends the value through NumberPrintForm
    // instead of FormatNum.
    return {Item::Number, {}, [member](const SimulationValues& v) { return v.*member; }, nullptr, 0, style};
}

Item text(std::string SimulationState::*member, unsigned style = Upright)
{
    return {Item::Text, {}, {}, member, 0, style};
}

Item clockDate()
{
    // Date and time items carry no data; itemText asks the clock for the moment only when they
    // print.
    return {Item::Date, {}, {}, nullptr, 0, Upright};
}

Item clockTime()
{
    return {Item::Time, {}, {}, nullptr, 0, Upright};
}

// Lines that stand only in some reports.
enum class When { Always, WithComments, WithDate, WithoutDate };

// points is compared with the printer's current size before each line, so a run of lines in one
// size sets the size only once.
struct Line {
    double points;
    std::vector<Item> items;  // none: a blank line of its size
    When when = When::Always;
};

using S = SimulationValues;
constexpr unsigned I = Italic;
constexpr unsigned U = Underlined;

const std::vector<Line>& firstPage()
{
    // Built on the first call and kept from then on; the items hold only literals, tab columns and
    // member pointers. The date line and the blank WithoutDate line both use 10 points and stand
    // in turn, so the chemical name falls at the same height with or without the date. The
    // comments line adds a line only when there is text.
    static const std::vector<Line> lines = {
        {14, {lit("Zorv Model")}},
        {10, {text(&SimulationState::AppVersion)}},
        {10, {lit("Input values are in italics.", I)}},
        {10, {}},
        {10, {lit("Simulation ID:  "), text(&SimulationState::SimID, I)}},
        {10, {lit("Addition Description/Comments:  "), text(&SimulationState::SimComments, I)}, When::WithComments},
        {10, {clockDate(), tab(45), clockTime()}, When::WithDate},
        {10, {}, When::WithoutDate},
        {10, {}},
        {12, {lit("CHEMICAL NAME:"), tab(40), text(&SimulationState::CurChemName, I)}},
        {12, {lit("ENVIRONMENT NAME:"), tab(40), text(&SimulationState::CurEnvName, I)}},
        {12, {}},
        {12, {}},
        {12, {lit("CHEMICAL PARAMETERS")}},
        {12, {}},
        {10, {lit("Molar Mass"), tab(50), num(&S::MolarMass, I), lit(" g/mol", I)}},
        {10, {lit("Data Temperature"), tab(50), num(&S::TempC, I), lit(" °C", I), tab(70), num(&S::TempK), lit(" K")}},
        {10, {lit("Water Solubility"), tab(50), val(&S::WaterSol, I), lit(" g/m³", I), tab(70), val(&S::WaterSolMol),
              lit(" mol/m³")}},
        {10, {lit("Vapour Pressure"), tab(50), val(&S::VapPress, I), lit(" Pa", I)}},
        {10, {lit("Henry's Law Constant"), tab(50), val(&S::HenryK), lit(" Pa.m³/mol")}},
        {10, {lit("Vapour Density"), tab(50), val(&S::VapDensity), lit(" g/m³")}},
        {10, {lit("Log Kow"), tab(50), val(&S::LogKow, I)}},
        {10, {lit("Degradation Half-life in Soil"), tab(50), val(&S::HalfLife, I), lit(" hours", I), tab(70),
              val(&S::HalfLifeDays), lit(" days")}},
        {10, {lit("Degradation Rate Constant in Soil"), tab(50), val(&S::kReact), lit(" /hour"), tab(70),
              val(&S::kReactDay), lit(" /day")}},
        {10, {}},
        {10, {lit("Partition Coefficients:")}},
        {10, {tab(50), lit("Dimensionless"), tab(70), lit("L/kg")}},
        {10, {lit("   Air-Water"), tab(50), val(&S::Kaw), tab(70), lit("-")}},
        {10, {lit("   Octanol-Water"), tab(50), val(&S::Kow), tab(70), lit("-")}},
        {10, {lit("   Organic Carbon-Water"), tab(50), val(&S::Koc, I), tab(70), lit("-")}},
        {10, {lit("   Organic Matter-Water"), tab(50), lit("-"), tab(70), val(&S::Kom)}},
        {10, {lit("   Mineral Matter-Water"), tab(50), val(&S::Kmm), tab(70), val(&S::Kmw, I)}},
        {10, {}},
        {10, {}},
        {12, {lit("ENVIRONMENTAL PARAMETERS")}},
        {12, {}},
        {10, {lit("System Parameters", U)}},
        {10, {lit("Area"), tab(50), val(&S::Area, I), lit(" m²", I)}},
        {10, {lit("Depth"), tab(50), val(&S::Depth, I), lit(" m", I)}},
        {10, {lit("Diffusion Path Length"), tab(50), val(&S::DiffPath, I), lit(" m", I)}},
        {10, {}},
        {10, {lit("Water Leaching Rate"), tab(50), val(&S::LeachRate, I), lit(" mm/day", I)}},
        {10, {}},
        {10, {lit("Air Boundary Layer Thickness"), tab(50), val(&S::BoundaryThick, I), lit(" m", I)}},
        {10, {lit("Molecular Diffusivity in Air"), tab(50), val(&S::DiffAir, I), lit(" m²/day", I), tab(70),
              val(&S::DiffAirCm2s), lit(" cm²/s")}},
        {10, {lit("Molecular Diffusivity in Water"), tab(50), val(&S::DiffWater, I), lit(" m²/day", I), tab(70),
              val(&S::DiffWaterCm2s), lit(" cm²/s")}},
        {10, {}},
        {10, {lit("Mass Fractions in Dry Soil:")}},
        {10, {lit("   Organic Carbon"), tab(50), val(&S::FracOC, I)}},
        {10, {lit("   Organic Matter"), tab(50), val(&S::FracOM)}},
        {10, {lit("   Mineral Matter"), tab(50), val(&S::FracMM)}},
        {10, {lit("Mass Fraction of OC in Organic Matter"), tab(50), val(&S::FracOCinOM, I)}},
        {10, {}},
        {10, {lit("Volume Fraction of Roots"), tab(50), val(&S::RootVolFrac, I)}},
        {10, {lit("Fraction of Lipid in Roots"), tab(50), val(&S::RootLipidFrac, I)}},
    };
    return lines;
}

// A concentration row: Z value, the three amounts and the three concentrations of one phase.
std::vector<Item> concentrationRow(const char* label, int k)
{
    // Tab columns run from 32 to 116 in steps of 14 and match the concentration header rows in
    // secondPage; a changed column here puts values under the wrong heading. The callers pass k as
    // 1 pore air, 2 pore water, 3 organic matter, 4 mineral matter and 5 roots.
    return {lit(label),         tab(32), val(&S::ZVal, k),  tab(46),  val(&S::AmtMol, k), tab(60),
            val(&S::AmtG, k),   tab(74), val(&S::AmtPct, k), tab(88), val(&S::ConcMol, k), tab(102),
            val(&S::ConcG, k),  tab(116), val(&S::ConcUgG, k)};
}

// A row of the flux table: D value and the four fluxes of one process.
std::vector<Item> fluxRow(const char* label, float S::*d, float S::*n, float S::*g, float S::*ug, float S::*pct)
{
    // Columns 30, 45, 60, 75 and 87 match the two flux header lines, and each argument supplies
    // the member for one of those columns in order.
    return {lit(label), tab(30), val(d), tab(45), val(n), tab(60), val(g), tab(75), val(ug), tab(87), val(pct)};
}

// A row of the residence table: half-time and residence time, in hours and in days.
std::vector<Item> timeRow(const char* label, float S::*hl, float S::*hlDays, float S::*tau, float S::*tauDays)
{
    // Columns 30, 45, 60 and 75 match the residence header lines; the reaction row passes the soil
    // half-life members that the first page also prints.
    return {lit(label), tab(30), val(hl), tab(45), val(hlDays), tab(60), val(tau), tab(75), val(tauDays)};
}

const std::vector<Line>& secondPage()
{
    // Built once, like firstPage. None of its lines carries a condition, so the second page has
    // the same lines in every report.
    static const std::vector<Line> lines = {
        {10, {lit("Phase Properties", U)}},
        {10, {tab(40), lit("Density"), tab(55), lit("Volume"), tab(70), lit("Volume"), tab(85), lit("Mass")}},
        {10, {tab(40), lit("kg/m³"), tab(55), lit("m³"), tab(70), lit("Fraction"), tab(85), lit("kg")}},
        {10, {lit("Pore Air"), tab(40), val(&S::PhaseDens, 1), tab(55), val(&S::PhaseVol, 1), tab(70),
              val(&S::VolFrac, 1, I), tab(85), val(&S::PhaseMass, 1)}},
        {10, {lit("Pore Water"), tab(40), val(&S::PhaseDens, 2, I), tab(55), val(&S::PhaseVol, 2), tab(70),
              val(&S::VolFrac, 2, I), tab(85), val(&S::PhaseMass, 2)}},
        {10, {lit("Organic Matter"), tab(40), val(&S::PhaseDens, 3, I), tab(55), val(&S::PhaseVol, 3), tab(70),
              val(&S::VolFrac, 3), tab(85), val(&S::PhaseMass, 3)}},
        {10, {lit("Mineral Matter"), tab(40), val(&S::PhaseDens, 4, I), tab(55), val(&S::PhaseVol, 4), tab(70),
              val(&S::VolFrac, 4), tab(85), val(&S::PhaseMass, 4)}},
        {10, {lit("Total Dry Soil"), tab(40), lit("-"), tab(55), lit("-"), tab(70), lit("-"), tab(85),
              val(&S::DryMass)}},
        {10, {lit("Total Organic Carbon"), tab(40), lit("-"), tab(55), lit("-"), tab(70), lit("-"), tab(85),
              val(&S::OCMass)}},
        {10, {lit("Bulk (wet) Soil"), tab(40), val(&S::BulkDensity), tab(55), val(&S::BulkVolume), tab(70),
              val(&S::BulkVolFrac), tab(85), val(&S::BulkMass)}},
        {10, {}},
        {10, {lit("Roots"), tab(40), val(&S::PhaseDens, 5, I), tab(55), val(&S::PhaseVol, 5), tab(70), lit("-"),
              tab(85), val(&S::PhaseMass, 5)}},
        {10, {}},
        {10, {}},
        {12, {lit("RESULTS")}},
        {10, {}},
        {10, {lit("Summary", U)}},
        {10, {}},
        {10, {lit("Chemical Dosage"), tab(40), val(&S::Dosage, I), lit(" kg/ha", I)}},
        {10, {}},
        {10, {lit("Mass of Chemical"), tab(40), val(&S::ChemMass), lit("  g")}},
        {10, {lit("Conc in Bulk Soil"), tab(40), val(&S::BulkConcG), lit("  g/m³"), tab(60), val(&S::BulkConcUgG),
              lit("  µg/g")}},
        {10, {lit("Conc (amount/mass of dry soil)"), tab(40), lit("-"), tab(60), val(&S::DryConcUgG),
              lit("  µg/g")}},
        {10, {}},
        {10, {lit("Fugacity in Soil"), tab(40), val(&S::Fugacity), lit(" Pa")}},
        {10, {}},
        {10, {lit("Concentration", U)}},
        {10, {}},
        {10, {tab(32), lit("Z Value"), tab(46), lit("Amount"), tab(60), lit("Amount"), tab(74), lit("Amount"),
              tab(88), lit("Conc."), tab(102), lit("Conc."), tab(116), lit("Conc.")}},
        {10, {tab(32), lit("mol/m³.Pa"), tab(46), lit("mol"), tab(60), lit("g"), tab(74), lit("%"), tab(88),
              lit("mol/m³"), tab(102), lit("g/m³"), tab(116), lit("µg/g")}},
        {10, concentrationRow("Pore Air", 1)},
        {10, concentrationRow("Pore Water", 2)},
        {10, concentrationRow("Organic Matter", 3)},
        {10, concentrationRow("Mineral Matter", 4)},
        {10, {lit("Bulk Soil"), tab(32), lit("-"), tab(46), val(&S::BulkAmtMol), tab(60), val(&S::BulkAmtG),
              tab(74), val(&S::BulkAmtPct), tab(88), val(&S::BulkConcMol), tab(102), val(&S::BulkConcG), tab(116),
              val(&S::BulkConcUgG)}},
        {10, {}},
        {10, concentrationRow("Roots", 5)},
        {10, {}},
        {10, {lit("System Totals"), tab(32), lit("-"), tab(46), val(&S::ChemMoles), tab(60), val(&S::ChemMass),
              tab(74), val(&S::TotalAmtPct)}},
        {10, {}},
        {10, {lit("Transfer and Loss Processes", U)}},
        {10, {}},
        {10, {lit("Air Diffusion D Value"), tab(40), val(&S::DAirDiff), lit(" mol/Pa.h")}},
        {10, {lit("Water Diffusion D Value"), tab(40), val(&S::DWaterDiff), lit(" mol/Pa.h")}},
        {10, {lit("Air Boundary Layer D Value"), tab(40), val(&S::DBoundary), lit(" mol/Pa.h")}},
        {10, {}},
        {10, {tab(30), lit("D Value"), tab(45), lit("Flux"), tab(60), lit("Flux"), tab(75), lit("Flux"), tab(87),
              lit("Flux")}},
        {10, {tab(30), lit("mol/Pa.h"), tab(45), lit("mol/h"), tab(60), lit("g/h"), tab(75), lit("µg/d"), tab(87),
              lit("%")}},
        {10, fluxRow("Volatilization", &S::DVolat, &S::NVolat, &S::GVolat, &S::UgVolatDay, &S::VolatPct)},
        {10, fluxRow("Leaching", &S::DLeach, &S::NLeach, &S::GLeach, &S::UgLeachDay, &S::LeachPct)},
        {10, fluxRow("Reaction", &S::DReact, &S::NReact, &S::GReact, &S::UgReactDay, &S::ReactPct)},
        {10, fluxRow("Total", &S::DTotal, &S::NTotal, &S::GTotal, &S::UgTotalDay, &S::TotalLossPct)},
        {10, {}},
        {10, {lit("Residence Time", U)}},
        {10, {}},
        {10, {tab(36), lit("Half-time"), tab(62), lit("Residence Time")}},
        {10, {tab(30), lit("hours"), tab(45), lit("days"), tab(60), lit("hours"), tab(75), lit("days")}},
        {10, timeRow("Volatilization", &S::HLVolat, &S::HLVolatDays, &S::TauVolat, &S::TauVolatDays)},
        {10, timeRow("Leaching", &S::HLLeach, &S::HLLeachDays, &S::TauLeach, &S::TauLeachDays)},
        {10, timeRow("Reaction", &S::HalfLife, &S::HalfLifeDays, &S::TauReact, &S::TauReactDays)},
        {10, timeRow("Overall", &S::HLTotal, &S::HLTotalDays, &S::TauTotal, &S::TauTotalDays)},
    };
    return lines;
}

constexpr double PageTop = 1000;    // twips below the top of the printable area
constexpr double LineStart = 500;   // twips right of its left edge

// Decides whether a conditional line prints. With dateStamp false, WithDate fails and WithoutDate
// stands, so exactly one line of that pair prints.
bool stands(When when, const SimulationState& st, bool dateStamp)
{
    switch (when) {
    case When::Always: return true;
    case When::WithComments: return !st.SimComments.empty();
    case When::WithDate: return dateStamp;
    case When::WithoutDate: return !dateStamp;
    }
    // Reached only for a value outside the four cases, and such a line prints.
    return true;
}

// Tab items never reach this function, because printPage handles them first; the Tab case keeps
// the switch complete and yields an empty text.
QString itemText(const Item& item, const SimulationState& st, const std::function<QDateTime()>& clock)
{
    switch (item.kind) {
    case Item::Literal: return item.literal;
    // Value items take FormatNum, the form the windows show; Number items take NumberPrintForm, as
    // for molar mass and temperature.
    case Item::Value: return QString::fromStdString(FormatNum(item.of(st)));
    case Item::Number: return QString::fromStdString(NumberPrintForm(item.of(st)));
    case Item::Text: return QString::fromStdString(st.*item.text);
    // The clock is called separately for the date and for the time, so each item reads its own
    // moment.
    case Item::Date: return QStringLiteral("Date:  ") + DateText(clock());
    case Item::Time: return QStringLiteral("Time:  ") + TimeText(clock());
    case Item::Tab: break;
    }
    return {};
}

// Lines print in table order. A line that does not stand leaves no space, so the lines below it
// move up.
void printPage(LinePrinter& out, const std::vector<Line>& lines, const SimulationState& st, bool dateStamp,
               const std::function<QDateTime()>& clock)
{
    for (const Line& line : lines) {
        if (!stands(line.when, st, dateStamp))
            continue;
        // Sizes in the tables are whole points, so comparing the doubles exactly is enough to skip
        // a redundant font change.
        if (out.fontSize() != line.points)
            out.setFontSize(line.points);
        // An empty line only ends a line at its size, so it skips the move to LineStart.
        if (!line.items.empty())
            out.setCurrentX(LineStart);
        for (const Item& item : line.items) {
            // A tab moves the print position to a column and prints nothing; the next item starts
            // there.
            if (item.kind == Item::Tab) {
                out.tab(item.column);
                continue;
            }
            const QString printed = itemText(item, st, clock);
            // Italic and underline are switched on for this item alone and off right after it, so
            // the next item and line start upright and plain.
            if (item.style & Italic)
                out.setFontItalic(true);
            if (item.style & Underlined)
                out.setFontUnderline(true);
            out.print(printed);
            if (item.style & Italic)
                out.setFontItalic(false);
            if (item.style & Underlined)
                out.setFontUnderline(false);
        }
        // Ends every line that stands, blank or not, so a blank line still takes its place at its
        // font size.
        out.endLine();
    }
}

}  // namespace

void PrintReportPages(LinePrinter& out, const SimulationState& st, bool dateStamp,
                      const std::function<QDateTime()>& clock)
{
    // The whole font is set before the first page, so no setting left from earlier printing
    // carries into the report.
    out.setFontName(QStringLiteral("Arial"));
    out.setFontSize(14);
    out.setFontItalic(false);
    out.setFontUnderline(false);
    // The page top is set before the first line, and CurrentY goes back to it after the page
    // break, so both pages start at the same height.
    out.setPageTop(PageTop);
    out.setCurrentY(PageTop);
    printPage(out, firstPage(), st, dateStamp, clock);
    // The break comes between the two tables; after the second page the document stays open for
    // the caller.
    out.NewPage();
    out.setCurrentY(PageTop);
    printPage(out, secondPage(), st, dateStamp, clock);
}

}  // namespace zorv
