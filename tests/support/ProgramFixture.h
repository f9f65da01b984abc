#pragma once
// A test fixture holding one Program over a ScriptedDesktop, with a temporary program folder.
// Tests copy the run-time files they need into the folder; windows destroyed by the program are
// deleted when flushDeletes() runs (and at teardown). Teardown also fails the test when a queued
// message-box answer, Save As answer or window driver was never used.
//
//     class ConcDialog : public ProgramFixture {};
//     TEST_F(ConcDialog, OkStoresTheDosage) {
//         copyRuntimeFile("Images/Check.ico");
//         desktop.onShow("frmConc", [](Window& w) { ... });
//         prog.forms.frmMain->cmdEmis->click();
//         flushDeletes();
//         EXPECT_FALSE(prog.forms.frmConc.exists());
//     }

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Program.h"
#include "support/ScriptedDesktop.h"

namespace zorv {

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    ~ProgramFixture() override;
    void TearDown() override;

    // Copies a file of the source tree (relative to its top, e.g. "Images/Check.ico") to the same
    // place under the program folder, or to targetRelative when given; returns the copy's path.
    QString copyRuntimeFile(const QString& sourceRelative, const QString& targetRelative = {});
    // Writes a file under the program folder, making its folders; returns its path.
    QString writeRuntimeFile(const QString& relative, const QByteArray& contents);
    // Deletes the windows that were destroyed (deleteLater) since the last flush.
    static void flushDeletes();

    ScriptedDesktop desktop;
    QTemporaryDir folder;
    Program prog;
};

}  // namespace zorv
