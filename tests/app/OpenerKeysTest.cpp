// A key held on a button that opens a window: the press opens it once, and the key's repeats,
// which then go to the first box of the new window, type nothing there. The buttons are the
// main window's Simulation ID and Save To File (with the real Save As dialog) and the New buttons
// of the chemical and environment dialogs; each is pressed with every key that presses it, and
// held in either form the window system gives repeats.

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/frmMain.h"
#include "chemical/frmChemProp.h"
#include "chemical/frmNewChem.h"
#include "core/Program.h"
#include "core/frmSimID.h"
#include "environment/frmEnvProp.h"
#include "environment/frmNewEnv.h"
#include "platform/QtDesktop.h"
#include "support/AccessKeyTable.h"
#include "support/HeldKeys.h"
#include "support/ScriptedDesktop.h"

namespace zorv::testing {
namespace {

using Step = std::function<void(QWidget&)>;

// The scripted desktop, but with the Save As dialog of a real run; the step given with onSaveAs
// runs on that dialog once it is up, and the dialog is cancelled after it if still shown.
class DesktopWithQtSaveAs : public ScriptedDesktop {
public:
    explicit DesktopWithQtSaveAs(const QString& folder) : qt_(folder) {}

    void onSaveAs(Step step) { saveAsStep_ = std::move(step); }
    bool saveAsStepPending() const { return static_cast<bool>(saveAsStep_); }

    std::optional<QString> saveFileName(const SaveAsRequest& request) override
    {
        QTimer::singleShot(0, [step = std::exchange(saveAsStep_, nullptr)] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no Save As dialog came up";
                return;
            }
            if (step)
                step(*dialog);
            else
                ADD_FAILURE() << "no step for the Save As dialog";
            if (dialog->isVisible())
                dialog->reject();
        });
        return qt_.saveFileName(request);
    }

private:
    QtDesktop qt_;
    Step saveAsStep_;
};

class OpenerKeys : public ::testing::Test {
public:
    // Each readies the window of its button (shown, active, the button enabled and focused) and
    // returns the button.
    QPushButton& simulationId()
    {
        frmMain& m = prog.forms.frmMain.get();
        return ready(m, *m.cmdUseID);
    }
    QPushButton& newChemical()
    {
        frmChemProp& c = prog.forms.frmChemProp.get();
        return ready(c, *c.cmdNewChem);
    }
    QPushButton& newEnvironment()
    {
        frmEnvProp& e = prog.forms.frmEnvProp.get();
        return ready(e, *e.cmdNewEnv);
    }
    QPushButton& saveToFile()
    {
        frmMain& m = prog.forms.frmMain.get();
        m.Frame3->setEnabled(true);  // as after Compute
        return ready(m, *m.cmdFile);
    }

protected:
    ~OpenerKeys() override { flushDeletes(); }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        prog.forms.frmMain.get();  // start-up: the paths, the signs, the message table
    }

    void TearDown() override
    {
        flushDeletes();
        EXPECT_EQ(desktop.pendingDrivers(), 0) << "drivers were registered for windows that were never shown";
        EXPECT_FALSE(desktop.saveAsStepPending()) << "the Save As dialog never came up";
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void activate(QWidget& window)
    {
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
    }

    static QPushButton& ready(QWidget& window, QPushButton& button)
    {
        window.show();
        activate(window);
        button.setEnabled(true);
        button.setFocus();
        return button;
    }

    QTemporaryDir folder;
    DesktopWithQtSaveAs desktop{folder.path()};
    Program prog{desktop, folder.path(), TouchMainWindow};
};

TEST_F(OpenerKeys, AKeyHeldOnAButtonTypesNothingIntoTheWindowItOpens)
{
    struct Opener {
        const char* what;
        QPushButton& (OpenerKeys::*button)();  // readies the button's window
        const char* opens;                      // the window's name; null: the Save As dialog
        const char* box;                        // its first box, with the focus
        const char* text;                       // the box's text, as it comes up and after the repeats
    };
    const Opener openers[] = {
        {"Simulation ID", &OpenerKeys::simulationId, "frmSimID", "txtUseNm", ""},
        {"New Chemical", &OpenerKeys::newChemical, "frmNewChem", "txtChemName", ""},
        {"New Environment", &OpenerKeys::newEnvironment, "frmNewEnv", "txtEnvName", ""},
        {"Save To File", &OpenerKeys::saveToFile, nullptr, "fileNameEdit", "Sim1.csv"},
    };
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"its access key", Qt::Key_unknown, Qt::AltModifier},  // the letter from the caption
    };
    int tried = 0;
    for (RepeatForm form : RepeatForms)
        for (const Opener& o : openers)
            for (const Key& k : keys) {
                SCOPED_TRACE(std::string(o.what) + ", " + k.what + ", " + NameOf(form));
                QPushButton& button = (this->*o.button)();
                Qt::Key key = k.key;
                if (k.modifiers == Qt::AltModifier) {
                    const QChar letter = AccessLetter(button.text());
                    if (letter.isNull())
                        continue;  // a button without an access key
                    key = static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - u'A'));
                }
                ++tried;
                int opened = 0;
                const Step step = [&](QWidget& w) {
                    ++opened;
                    activate(w);
                    auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(o.box));
                    if (box) {
                        EXPECT_EQ(QApplication::focusWidget(), box);
                        EXPECT_EQ(box->text().toStdString(), o.text) << "as it comes up";
                        // Held past the repeat delay: the repeats go to the box.
                        RepeatKey(key, k.modifiers, 22, form);
                        EXPECT_EQ(box->text().toStdString(), o.text);
                        EXPECT_TRUE(w.isVisible()) << "closed by a repeat";
                    } else {
                        ADD_FAILURE() << "no box " << o.box;
                    }
                    w.hide();
                };
                if (o.opens)
                    desktop.onShow(QString::fromLatin1(o.opens), [step](Window& w) { step(w); });
                else
                    desktop.onSaveAs(step);
                PressKey(key, k.modifiers);
                // The window gone, the button's window is the active one again, the key still held.
                activate(*button.window());
                ReleaseKey(key, k.modifiers);
                EXPECT_EQ(opened, 1);
                // Each case opens its window for the first time.
                prog.forms.frmNewChem.destroy();
                prog.forms.frmNewEnv.destroy();
                flushDeletes();
            }
    // Every opener with every key but an access key for Simulation ID, which has none.
    EXPECT_EQ(tried, 2 * (4 * 4 - 1));
    EXPECT_TRUE(desktop.messages().empty()) << desktop.prompts().join(" | ").toStdString();
}

}  // namespace
}  // namespace zorv::testing
