#include "EnvironmentFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/RecordDialogs.h"

namespace zorv::test {

std::string EnvRow(const std::string& name, const std::vector<std::string>& texts)
{
    std::string sql = "INSERT INTO \"Env\" VALUES ('" + name + "'";
    for (const std::string& t : texts)
        sql += ", " + t;
    return sql + ");\n";
}

std::string FourEnvironments()
{
    return EnvRow("Default - version 2.00", StockTexts) + EnvRow("Meadow", MeadowTexts) + EnvRow("Sand", SandTexts)
           + EnvRow("meadow", TwinTexts);
}

std::vector<std::string> EnvironmentProgram::boxTexts()
{
    return BoxTexts(env().valueBoxes());
}

void EnvironmentProgram::setBoxes(const std::vector<std::string>& texts)
{
    const auto boxes = env().valueBoxes();
    for (std::size_t i = 0; i < texts.size(); ++i)
        boxes[i]->setText(QString::fromStdString(texts[i]));
}

void EnvironmentProgram::pick(int index)
{
    env().cboEnvName->setCurrentIndex(index);
    emit env().cboEnvName->activated(index);
}

}  // namespace zorv::test
