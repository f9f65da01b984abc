#include "core/Program.h"

#include <cstdlib>

#include "platform/RuntimeFiles.h"

namespace zorv {

Program::Program(Desktop& desktop_, QString programFolder_, MainWindowToucher touchMainWindow)
    : desktop(desktop_), programFolder(std::move(programFolder_)), forms(*this), touchMainWindow_(touchMainWindow)
{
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
