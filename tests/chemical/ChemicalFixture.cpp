#include "ChemicalFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/RecordDialogs.h"

namespace zorv::test {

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
