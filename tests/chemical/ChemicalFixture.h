#pragma once
// Fixtures of the chemical tests: the table's SQL, a few stored chemicals, and a program whose
// chemical database is made from SQL in its own temporary program folder.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "chemical/frmChemProp.h"
#include "app/frmMain.h"
#include "support/RecordProgram.h"
#include "support/TempDb.h"

namespace zorv::test {

inline constexpr const char* ChemicalsTable =
    "CREATE TABLE \"Chemicals\" (\"ChemName\" TEXT, \"W\" REAL, \"TC\" REAL, \"S\" REAL, \"P\" REAL, "
    "\"logKOW\" REAL, \"KOC\" REAL, \"KPM\" REAL, \"TH\" REAL);\n";

// Benzene, Toluene and Phenol, in this table order.
inline constexpr const char* ThreeChemicals =
    "INSERT INTO \"Chemicals\" VALUES ('Benzene', 78.11, 25, 1780, 12700, 2.13, 65, 0.5, 170);\n"
    "INSERT INTO \"Chemicals\" VALUES ('Toluene', 92.14, 25, 515, 3800, 2.69, 140, 0.25, 220);\n"
    "INSERT INTO \"Chemicals\" VALUES ('Phenol', 94.11, 20, 82800, 47, 1.46, 29, 0.1, 24);\n";

inline const std::vector<std::string> BenzeneTexts{"78.11", "25", "1780", "12700", "2.13", "65", "0.5", "170"};
inline const std::vector<std::string> TolueneTexts{"92.14", "25", "515", "3800", "2.69", "140", "0.25", "220"};
inline const std::vector<std::string> PhenolTexts{"94.11", "20", "82800", "47", "1.46", "29", "0.1", "24"};

// A program whose chemical database is made from SQL (the three chemicals unless told otherwise).
class ChemicalProgram : public RecordProgram {
public:
    ChemicalProgram() : RecordProgram("Chemicals", ChemicalsTable) {}
    void makeDatabase(const std::string& rows = ThreeChemicals) { makeRecordDatabase(rows); }
    std::string dbPath() const override { return prog.st.ChemDbPath; }
    frmMain& main() { return prog.forms.frmMain.get(); }
    frmChemProp& chem() { return prog.forms.frmChemProp.get(); }
    std::vector<std::string> boxTexts();
    void setBoxes(const std::vector<std::string>& texts);

    // The main window's "Chemical Properties" with a driver for the dialog it shows.
    void openChem(std::function<void(frmChemProp&)> driver)
    {
        drive<frmChemProp>("frmChemProp", std::move(driver));
        main().cmdChemP_Click();
    }
};

}  // namespace zorv::test
