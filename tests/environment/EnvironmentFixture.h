#pragma once
// Fixtures of the environment tests: the table's SQL, the stock row and a few stored environments,
// and a program whose environment database is made from SQL in its own temporary program folder.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "environment/frmEnvProp.h"
#include "support/RecordProgram.h"
#include "support/TempDb.h"

namespace zorv::test {

inline constexpr const char* EnvTable =
    "CREATE TABLE \"Env\" (\"EnvName\" TEXT, \"A\" REAL, \"Y\" REAL, \"YD\" REAL, \"VF_1\" REAL, \"VF_2\" REAL, "
    "\"LR\" REAL, \"THICK\" REAL, \"MDA\" REAL, \"MDW\" REAL, \"VolRoot\" REAL, \"RootLipid\" REAL, \"FOC\" REAL, "
    "\"FOCM\" REAL, \"DEN(2)\" REAL, \"DEN(3)\" REAL, \"DEN(4)\" REAL, \"DEN(5)\" REAL);\n";

// Texts of the seventeen boxes in record order, as the dialog shows the stored rows.
inline const std::vector<std::string> StockTexts{"10000", "0.1",  "0.05", "0.2", "0.3",  "1",    "0.00475", "0.43", "4.3E-05",
                                                 "0.01",  "0.02", "0.02", "0.56", "1000", "1000", "2650",    "1000"};
inline const std::vector<std::string> MeadowTexts{"5000", "0.2",  "0.1",  "0.25", "0.35", "2",   "0.005", "0.5", "5E-05",
                                                  "0.02", "0.03", "0.03", "0.58", "1000", "1100", "2600",  "900"};
inline const std::vector<std::string> SandTexts{"20000", "0.15", "0.07", "0.3",  "0.1",  "3",    "0.004", "0.4", "4E-05",
                                                "0",     "0.01", "0.005", "0.5", "1000", "1000", "2650",  "1000"};
inline const std::vector<std::string> TwinTexts{"1", "1", "1", "0.1", "0.1", "1", "1", "1", "1",
                                                "0.1", "0.1", "0.1", "0.2", "1", "1", "1", "1"};

// A row of the table from a name and seventeen texts.
std::string EnvRow(const std::string& name, const std::vector<std::string>& texts);
// The stock row first, Meadow, Sand, and "meadow", a case twin of Meadow stored last.
std::string FourEnvironments();

class EnvironmentProgram : public RecordProgram {
public:
    EnvironmentProgram() : RecordProgram("Env", EnvTable) {}
    void makeDatabase(const std::string& rows = FourEnvironments()) { makeRecordDatabase(rows); }
    std::string dbPath() const override { return prog.st.EnvDbPath; }
    frmMain& main() { return prog.forms.frmMain.get(); }
    frmEnvProp& env() { return prog.forms.frmEnvProp.get(); }
    std::vector<std::string> boxTexts();
    void setBoxes(const std::vector<std::string>& texts);
    // Picks the list entry `index` as the user does.
    void pick(int index);
};

}  // namespace zorv::test
