#include "core/Program.h"

#include <cstdlib>

#include "core/model/MessageTable.h"
#include "platform/RuntimeFiles.h"

namespace zorv {

Program::Program(Desktop& desktop_, QString programFolder_, MainWindowToucher touchMainWindow)
    : desktop(desktop_), programFolder(std::move(programFolder_)), forms(*this), touchMainWindow_(touchMainWindow)
{
    st.DegSign = "\xC2\xB0";     // °
    st.CubeSign = "\xC2\xB3";    // ³
    st.SquareSign = "\xC2\xB2";  // ²
    st.MicroSign = "\xC2\xB5";   // µ
    // The flags, help key and database operation of a new run are the state's defaults.
    st.SaveCount = 1;
    // The paths are built with the platform's separator and the names as written; whether the
    // files exist is not asked here.
    st.ChemDbPath = (programFolder + QStringLiteral("/DataFile/dbChem_ZORV.mdb")).toStdString();
    st.EnvDbPath = (programFolder + QStringLiteral("/DataFile/dbEnv_ZORV.mdb")).toStdString();
    st.Msg.MsgStyleWarn = "48";
    st.Msg.MsgStyleQuery = "33";
    FillMessageTable(st.Msg);
}

Program::~Program() = default;

int Program::msgBox(const std::string& prompt, const std::string& style, const std::string& title)
{
    const int styleCode = std::atoi(style.c_str());
    const int answer = desktop.messageBox(QString::fromStdString(prompt), styleCode, QString::fromStdString(title));
    st.MsgAnswer = std::to_string(answer);
    return answer;
}

QString Program::runtimeFile(const QString& relativePath) const
{
    return findRuntimeFile(programFolder, relativePath);
}

}  // namespace zorv
