/*
 * Builds a CSV report of the simulation state. CsvExportLines produces one string per row in a
 * fixed order of sections, and CsvFileBytes joins the rows with CRLF and picks the byte encoding.
 * CsvSaveFailurePrompt words the message for a failed save. Free texts pass through CsvText and
 * numbers through NumberPrintForm, and unit signs come from the state's sign strings, so the lines
 * stay UTF-8 until CsvFileBytes encodes them.
 */
#include "output/CsvExport.h"

#include <QDir>
#include <initializer_list>

#include "core/model/NumberPrintForm.h"
#include "platform/Windows1252.h"

namespace zorv {

// A text is quoted only when it contains a comma, a quote, CR or LF, and each quote inside is
// doubled. For example a"b,c becomes "a""b,c", while abc is returned unchanged.
std::string CsvText(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string cell;
    // Four extra bytes cover the two surrounding quotes and two doubled quotes; more quotes only
    // make the string grow.
    cell.reserve(text.size() + 4);
    cell += '"';
    for (const char c : text) {
        if (c == '"')
            cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

namespace {

// Collects the lines; each line is its items joined with nothing between them.
class Lines {
public:
    // Separators live inside the items: "Area," plus the number plus ",m" plus the square sign
    // gives one row of three cells.
    void add(std::initializer_list<std::string_view> items)
    {
        std::string& line = lines_.emplace_back();
        for (const std::string_view item : items)
            line += item;
    }
    // Appends a row with no cells, which shows as a blank line.
    void empty() { lines_.emplace_back(); }
    // Moves the rows out, leaving the collector moved-from.
    std::vector<std::string> take() { return std::move(lines_); }
    void reserve(std::size_t n) { lines_.reserve(n); }

private:
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> CsvExportLines(const SimulationState& st, std::string_view date, std::string_view time)
{
    // A value cell is written as the printed report writes the value.
    const auto N = NumberPrintForm;
    // The sign strings come from the state and may hold non-ASCII characters, which CsvFileBytes
    // deals with when encoding.
    const std::string& deg = st.DegSign;
    const std::string& sq = st.SquareSign;
    const std::string& cube = st.CubeSign;
    const std::string& micro = st.MicroSign;

    Lines out;
    // Only room reserved ahead; more rows simply make the vector grow.
    out.reserve(120);

    out.add({"Zorv Model"});
    out.add({CsvText(st.AppVersion)});
    out.empty();
    out.add({"Simulation ID:,", CsvText(st.SimID)});
    // The comments row and its blank line appear only when there are comments.
    if (!st.SimComments.empty()) {
        out.add({"Addition Description/Comments:,", CsvText(st.SimComments)});
        out.empty();
    }
    // Date and time come already formatted from the caller and are quoted if they hold a comma.
    out.add({"Date:,", CsvText(date), ",Time:,", CsvText(time)});
    out.empty();
    out.add({"CHEMICAL NAME:,", CsvText(st.CurChemName)});
    out.add({"ENVIRONMENT NAME:,", CsvText(st.CurEnvName)});
    out.empty();
    out.empty();

    out.add({"CHEMICAL PROPERTIES,"});
    out.empty();
    out.add({"Molar Mass,", N(st.MolarMass), ",g/mol"});
    out.add({"Data Temperature,", N(st.TempC), ",", deg, "C,", N(st.TempK), ",K"});
    out.add({"Water Solubility,", N(st.WaterSol), ",g/m", cube, ",", N(st.WaterSolMol), ",mol/m", cube});
    out.add({"Vapour Pressure,", N(st.VapPress), ",Pa"});
    out.add({"Henry's Law Constant,", N(st.HenryK), ",Pa.m", cube, "/mol"});
    out.add({"Vapour Density,", N(st.VapDensity), ",g/m", cube});
    out.add({"Log Kow,", N(st.LogKow)});
    out.add({"Degradation Half-life in Soil,", N(st.HalfLife), ",hours,", N(st.HalfLifeDays), ",days"});
    out.add({"Degradation Rate Constant in Soil,", N(st.kReact), ",/hour,", N(st.kReactDay), ",/day"});
    out.empty();
    out.add({"Partition Coefficients:"});
    // The first cell is left empty so the two headings sit above the value columns.
    out.add({",Dimensionless", ",L/kg"});
    out.add({"   Air-Water,", N(st.Kaw), ",-"});
    out.add({"   Octanol-Water,", N(st.Kow), ",-"});
    out.add({"   Organic Carbon-Water,", N(st.Koc), ",-"});
    // The organic matter row puts "-" in the dimensionless column and Kom under L/kg. The mineral
    // matter row fills both columns.
    out.add({"   Organic Matter-Water,-,", N(st.Kom)});
    out.add({"   Mineral Matter-Water,", N(st.Kmm), ",", N(st.Kmw)});
    out.empty();

    out.add({"ENVIRONMENTAL PROPERTIES"});
    out.empty();
    out.add({"System Parameters"});
    out.empty();
    out.add({"Area,", N(st.Area), ",m", sq});
    out.add({"Depth,", N(st.Depth), ",m"});
    out.add({"Diffusion Path Length,", N(st.DiffPath), ",m"});
    out.empty();
    out.add({"Water Leaching Rate,", N(st.LeachRate), ",mm/day"});
    out.empty();
    out.add({"Air Boundary Layer Thickness,", N(st.BoundaryThick), ",m"});
    out.add({"Molecular Diffusivity in Air,", N(st.DiffAir), ",m", sq, "/day,", N(st.DiffAirCm2s), ",cm", sq, "/s"});
    out.add({"Molecular Diffusivity in Water,", N(st.DiffWater), ",m", sq, "/day,", N(st.DiffWaterCm2s), ",cm", sq,
             "/s"});
    out.empty();
    out.add({"Mass Fractions in Dry Soil:"});
    out.add({"   Organic Carbon,", N(st.FracOC)});
    out.add({"   Organic Matter,", N(st.FracOM)});
    out.add({"   Mineral Matter,", N(st.FracMM)});
    out.add({"Mass Fraction of OC in Organic Matter,", N(st.FracOCinOM)});
    out.empty();
    out.add({"Volume Fraction of Roots,", N(st.RootVolFrac)});
    out.add({"Fraction of Lipid in Roots,", N(st.RootLipidFrac)});
    out.empty();

    out.add({"Phase Properties"});
    out.empty();
    out.add({",Density,Volume,Volume,Mass"});
    out.add({",kg/m", cube, ",m", cube, ",Fraction,kg"});
    // Writes the density, volume, volume fraction and mass of one phase from the parallel arrays
    // at index i. The label carries its own trailing comma.
    const auto phaseRow = [&](std::string_view label, int i) {
        out.add({label, N(st.PhaseDens[i]), ",", N(st.PhaseVol[i]), ",", N(st.VolFrac[i]), ",", N(st.PhaseMass[i])});
    };
    phaseRow("Pore Air,", PhaseIndex::PoreAir);
    phaseRow("Pore Water,", PhaseIndex::PoreWater);
    phaseRow("Organic Matter,", PhaseIndex::OrganicMatter);
    phaseRow("Mineral Matter,", PhaseIndex::MineralMatter);
    out.add({"Total Dry Soil,-,-,-,", N(st.DryMass)});
    out.add({"Total Organic Carbon,-,-,-,", N(st.OCMass)});
    out.add({"Bulk (wet) Soil,", N(st.BulkDensity), ",", N(st.BulkVolume), ",", N(st.BulkVolFrac), ",", N(st.BulkMass)});
    out.empty();
    const int roots = PhaseIndex::Roots;
    // The roots row has "-" in the volume fraction column.
    out.add({"Roots,", N(st.PhaseDens[roots]), ",", N(st.PhaseVol[roots]), ",-,", N(st.PhaseMass[roots])});
    out.empty();
    out.empty();

    out.add({"RESULTS"});
    out.empty();
    out.add({"Summary"});
    out.empty();
    out.add({"Chemical Dosage,", N(st.Dosage), ",kg/ha"});
    out.empty();
    out.add({"Mass of Chemical,", N(st.ChemMass), ",g"});
    out.add({"Conc in Bulk Soil,", N(st.BulkConcG), ",g/m", cube, ",", N(st.BulkConcUgG), ",", micro, "g/g"});
    // The cells are the label, "-", an empty cell, the value and the unit, so the value lands in
    // the fourth column under the bulk row's µg/g value.
    out.add({"Conc (amount/mass of dry soil),-,,", N(st.DryConcUgG), ",", micro, "g/g"});
    out.empty();
    out.add({"Fugacity in Soil,", N(st.Fugacity), ",Pa"});
    out.empty();
    out.empty();

    out.add({"Concentration"});
    out.empty();
    out.add({",Z Value,Amount,Amount,Amount,Concentration,Concentration,Concentration"});
    out.add({",mol/m", cube, ".Pa,mol,g,%,mol/m", cube, ",g/m", cube, ",", micro, "g/g"});
    // Writes seven values per phase under the Z value, amount and concentration headings.
    const auto concRow = [&](std::string_view label, int i) {
        out.add({label, N(st.ZVal[i]), ",", N(st.AmtMol[i]), ",", N(st.AmtG[i]), ",", N(st.AmtPct[i]), ",",
                 N(st.ConcMol[i]), ",", N(st.ConcG[i]), ",", N(st.ConcUgG[i])});
    };
    concRow("Pore Air,", PhaseIndex::PoreAir);
    concRow("Pore Water,", PhaseIndex::PoreWater);
    concRow("Organic Matter,", PhaseIndex::OrganicMatter);
    concRow("Mineral Matter,", PhaseIndex::MineralMatter);
    // Bulk soil has no Z value, so that cell is "-".
    out.add({"Bulk Soil,-,", N(st.BulkAmtMol), ",", N(st.BulkAmtG), ",", N(st.BulkAmtPct), ",", N(st.BulkConcMol), ",",
             N(st.BulkConcG), ",", N(st.BulkConcUgG)});
    out.empty();
    // Unlike the phase table, roots here use the same row form as the other phases.
    concRow("Roots,", PhaseIndex::Roots);
    out.empty();
    // Only moles, grams and percent are written; the three concentration cells are left out of the
    // row.
    out.add({"System Totals,-,", N(st.ChemMoles), ",", N(st.ChemMass), ",", N(st.TotalAmtPct)});
    out.empty();
    out.empty();

    out.add({"Transfer and Loss Processes"});
    out.empty();
    out.add({"Air Diffusion D Value,", N(st.DAirDiff), ",mol/Pa.h"});
    out.add({"Water Diffusion D Value,", N(st.DWaterDiff), ",mol/Pa.h"});
    out.add({"Air Boundary Layer D Value,", N(st.DBoundary), ",mol/Pa.h"});
    out.empty();
    out.add({",D Value,Flux,Flux,Flux,Flux"});
    out.add({",mol/Pa.h,mol/h,g/h,", micro, "g/d,%"});
    out.add({"Volatilization,", N(st.DVolat), ",", N(st.NVolat), ",", N(st.GVolat), ",", N(st.UgVolatDay), ",",
             N(st.VolatPct)});
    out.add({"Leaching,", N(st.DLeach), ",", N(st.NLeach), ",", N(st.GLeach), ",", N(st.UgLeachDay), ",",
             N(st.LeachPct)});
    out.add({"Reaction,", N(st.DReact), ",", N(st.NReact), ",", N(st.GReact), ",", N(st.UgReactDay), ",",
             N(st.ReactPct)});
    out.add({"Total,", N(st.DTotal), ",", N(st.NTotal), ",", N(st.GTotal), ",", N(st.UgTotalDay), ",",
             N(st.TotalLossPct)});
    out.empty();
    out.empty();

    out.add({"Residence Time"});
    out.empty();
    out.add({",Half-time,,Residence Time"});
    out.add({",hours,days,hours,days"});
    out.add({"Volatilization,", N(st.HLVolat), ",", N(st.HLVolatDays), ",", N(st.TauVolat), ",", N(st.TauVolatDays)});
    out.add({"Leaching,", N(st.HLLeach), ",", N(st.HLLeachDays), ",", N(st.TauLeach), ",", N(st.TauLeachDays)});
    // The reaction row reuses the chemical's half-life fields rather than separate half-time
    // fields.
    out.add({"Reaction,", N(st.HalfLife), ",", N(st.HalfLifeDays), ",", N(st.TauReact), ",", N(st.TauReactDays)});
    out.add({"Overall,", N(st.HLTotal), ",", N(st.HLTotalDays), ",", N(st.TauTotal), ",", N(st.TauTotalDays)});

    return out.take();
}

// Every line, the last included, ends with CRLF. The reserve adds two bytes per line for that.
QByteArray CsvFileBytes(const std::vector<std::string>& lines)
{
    std::string utf8;
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    utf8.reserve(size);
    for (const std::string& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // When EncodeWindows1252 gives a result, those single-byte bytes are the whole file. Otherwise
    // the UTF-8 text is written as it stands.
    if (std::optional<QByteArray> single = EncodeWindows1252(text))
        return *std::move(single);
    // The UTF-8 byte order mark goes in front so readers can tell the file's encoding.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes.append(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return bytes;
}

// The prompt is the save-not-done message, a line break, the file path with native separators, a
// blank line and then the reason.
QString CsvSaveFailurePrompt(const QString& fileName, const WriteFailure& failure, const MessageTable& msg)
{
    QString reason;
    switch (failure.kind) {
    case WriteFailure::Kind::OtherOwner:
        reason = QString::fromStdString(msg.MsgNotReplacedOwner);
        break;
    case WriteFailure::Kind::OtherLinks:
        reason = QString::fromStdString(msg.MsgNotReplacedLinks);
        break;
    case WriteFailure::Kind::Failed:
        // Only a plain failure carries its own reason text; the other two kinds take fixed texts
        // from the message table.
        reason = failure.reason;
        break;
    }
    return QString::fromStdString(msg.MsgSaveNotDone) + QStringLiteral("\r\n") + QDir::toNativeSeparators(fileName)
           + QStringLiteral("\r\n\r\n") + reason;
}

}  // namespace zorv
