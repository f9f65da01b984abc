#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/frmMain.h"

namespace zorv {

ProgramFixture::ProgramFixture() : prog(desktop, folder.path(), TouchMainWindow)
{
    if (!folder.isValid())
        ADD_FAILURE() << "cannot make a temporary program folder";
}

ProgramFixture::~ProgramFixture()
{
    flushDeletes();
}

void ProgramFixture::TearDown()
{
    flushDeletes();
    EXPECT_EQ(desktop.pendingAnswers(), 0) << "queued message-box answers were never asked for";
    EXPECT_EQ(desktop.pendingDrivers(), 0) << "drivers were registered for windows that were never shown";
}

QString ProgramFixture::copyRuntimeFile(const QString& sourceRelative, const QString& targetRelative)
{
    const QString source = QStringLiteral(ZORV_SOURCE_DIR) + u'/' + sourceRelative;
    const QString target = folder.path() + u'/' + (targetRelative.isEmpty() ? sourceRelative : targetRelative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(source, target))
        ADD_FAILURE() << "cannot copy " << source.toStdString() << " to " << target.toStdString();
    return target;
}

QString ProgramFixture::writeRuntimeFile(const QString& relative, const QByteArray& contents)
{
    const QString target = folder.path() + u'/' + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        ADD_FAILURE() << "cannot write " << target.toStdString();
    return target;
}

void ProgramFixture::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zorv
