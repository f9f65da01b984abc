#include "ChemicalFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "core/RecordDialogs.h"

namespace zorv::test {

void ChemicalProgram::SetUp()
{
    main();  // start-up: ChemDbPath, signs, message table
    QDir().mkpath(QString::fromStdString(dbPath()).section(u'/', 0, -2));
}

void ChemicalProgram::makeDatabase(const std::string& rows)
{
    const std::string error = createDatabase(dbPath(), std::string(ChemicalsTable) + rows);
    ASSERT_EQ(error, "") << error;
}

std::vector<std::string> ChemicalProgram::boxTexts()
{
    return BoxTexts(chem().valueBoxes());
}

void ChemicalProgram::setBoxes(const std::vector<std::string>& texts)
{
    const auto boxes = chem().valueBoxes();
    for (std::size_t i = 0; i < texts.size(); ++i)
        boxes[i]->setText(QString::fromStdString(texts[i]));
}

}  // namespace zorv::test
