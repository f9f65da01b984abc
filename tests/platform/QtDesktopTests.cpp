// The Qt desktop: message boxes as shown, the Save As dialog, modal shows, the pointer, quit.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/LineBreaks.h"
#include "platform/QtDesktop.h"
#include "platform/Window.h"
#include "platform/WindowSlot.h"
#include "support/Screenshots.h"

namespace zorv {
namespace {

// Runs the action on the next modal widget of type T to come up (and not the one given);
// fails the test when none comes within five seconds.
template <class T>
void whenModal(std::function<void(T*)> action, QWidget* notThis = nullptr)
{
    // The timer has no parent, so it outlives this function and polls every 5 ms from inside
    // whatever modal loop the caller starts next. It frees itself with deleteLater once it has run
    // the action or given up.
    auto* timer = new QTimer;
    // The clock is held by a shared pointer so the lambda's copy keeps it alive for as long as the
    // connection lasts.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        // notThis lets a nested wait skip a dialog that is already up, such as the file dialog
        // while waiting for the message box it raises.
        if (auto* w = qobject_cast<T*>(modal); w && modal != notThis) {
            // The timer is stopped before the action runs because the action may start a modal
            // loop of its own, where this timer would otherwise keep firing and run the action
            // again.
            timer->deleteLater();
            timer->stop();
            action(w);
        } else if (clock->elapsed() > 5000) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " came up";
        }
    });
    timer->start(5);
}

// Only the two-character pairs CR LF and LF CR each become one LF, and a lone CR is left as it is.
// So "one\n\r\n\rtwo" reads as two LF CR pairs and gives two breaks, not a CR LF pair in the
// middle.
TEST(MessageBoxLineBreaks, EachCrLfAndLfCrIsOneBreakAndAllElseStays)
{
    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {"one\r\ntwo", "one\ntwo"},
        {"one\n\rtwo", "one\ntwo"},
        {"one\r\n\r\ntwo", "one\n\ntwo"},
        {"one\n\r\n\rtwo", "one\n\ntwo"},
        {"one\ntwo", "one\ntwo"},
        {"one\rtwo", "one\rtwo"},
        {"\r\n", "\n"},
        {"end\r", "end\r"},
        {" Do you wish to exit the Zorv program? ", " Do you wish to exit the Zorv program? "},
        {"<b>&amp; \"quoted\"\t", "<b>&amp; \"quoted\"\t"},
        {"", ""},
    };
    // The stored text is streamed so a failing case names its input.
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxLineBreaks(c.stored), c.shown) << c.stored.toStdString();
}

TEST(NameFiltersFromFilter, PairsOfDescriptionAndPattern)
{
    // A filter is a run of description|pattern pairs. A description with no pattern in parentheses
    // gets its pattern added, with semicolons turned to spaces, so "Text" with "*.txt;*.log"
    // becomes "Text (*.txt *.log)". One that already has its pattern is kept as it is.
    EXPECT_EQ(NameFiltersFromFilter("CSV (*.csv)|*.csv"), QStringList{"CSV (*.csv)"});
    EXPECT_EQ(NameFiltersFromFilter("Text|*.txt;*.log|All (*.*)|*.*"), (QStringList{"Text (*.txt *.log)", "All (*.*)"}));
    // An empty filter gives an empty list, not one empty entry.
    EXPECT_EQ(NameFiltersFromFilter(""), QStringList{});
}

enum class Act { ClickOk, ClickCancel, Escape, Close };

TEST(QtDesktopMessageBox, IconButtonsTextTitleAndAnswer)
{
    struct Case {
        int style;
        Act act;
        int answer;
    };
    // A warn box has only OK, so every way of closing it answers OK. A query box answers Cancel
    // unless OK is clicked.
    const Case cases[] = {
        {StyleWarn, Act::ClickOk, AnswerOK},      {StyleWarn, Act::Escape, AnswerOK},
        {StyleWarn, Act::Close, AnswerOK},        {StyleQuery, Act::ClickOk, AnswerOK},
        {StyleQuery, Act::ClickCancel, AnswerCancel}, {StyleQuery, Act::Escape, AnswerCancel},
        {StyleQuery, Act::Close, AnswerCancel},
    };
    QTemporaryDir folder;
    QtDesktop desktop(folder.path());
    for (const Case& c : cases) {
        // Failures inside the lambda are tagged with the case that raised them.
        SCOPED_TRACE(testing::Message() << "style " << c.style << " act " << int(c.act));
        bool seen = false;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            seen = true;
            // The CR LF and LF CR pairs of the prompt are reduced to LF, and the markup stays
            // literal because the text format is plain.
            EXPECT_EQ(box->text(), "\"New Simulation\" results\nforms <b>resetting</b>\nSelect OK");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            // The title is kept as given, spaces included.
            EXPECT_EQ(box->windowTitle(), " New Simulation ");
            EXPECT_EQ(box->icon(), c.style == StyleWarn ? QMessageBox::Warning : QMessageBox::Question);
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QAbstractButton* cancel = box->button(QMessageBox::Cancel);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(box->buttons().size(), c.style == StyleWarn ? 1 : 2);
            // A Cancel button exists only for a query box.
            EXPECT_EQ(cancel != nullptr, c.style == StyleQuery);
            EXPECT_EQ(box->defaultButton(), ok);
            switch (c.act) {
            case Act::ClickOk: ok->click(); break;
            case Act::ClickCancel: cancel->click(); break;
            case Act::Escape: {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // sendEvent delivers the key at once, inside the box's own loop.
                QCoreApplication::sendEvent(box, &esc);
                break;
            }
            case Act::Close: box->close(); break;
            }
            // If an action left the box up, done(0) ends its loop so messageBox returns and the
            // next case can run instead of hanging.
            if (box->isVisible())
                box->done(0);
        });
        // This call blocks in the box's modal loop, and the pending whenModal timer fires from
        // inside that loop.
        const int answer =
            desktop.messageBox("\"New Simulation\" results\r\nforms <b>resetting</b>\n\rSelect OK", c.style, " New Simulation ");
        // seen shows the answer came from the scripted box, not from a call that returned without
        // showing one.
        EXPECT_TRUE(seen);
        EXPECT_EQ(answer, c.answer);
    }
}

// The box shows its whole title in the title bar and keeps a one-line prompt on one line; its
// buttons carry no icons.
TEST(QtDesktopMessageBox, WideEnoughForItsTitleAndItsPromptLines)
{
    struct Case {
        const char* title;
        const char* prompt;
        int style;
    };
    const Case cases[] = {
        {"Chemical Not Saved",
         "The current chemical exists in the chemical database, however, one or more of the values differ.",
         StyleQuery},
        {"Cannot Save Current Chemical", "Values are\r\nstored.", StyleWarn},
        {"Outside Reasonable Bounds", "Too big.", StyleWarn},
        {"Chemical Not in Database", "The current chemical does not exist in the chemical database.", StyleQuery},
    };
    QTemporaryDir folder;
    QtDesktop desktop(folder.path());
    bool pictured = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        bool seen = false;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            seen = true;
            const QFontMetrics title(MessageBoxTitleFont());
            // The title width must leave at least three font heights beyond the advance of the
            // title text itself.
            EXPECT_GE(MessageBoxTitleWidth(c.title), title.horizontalAdvance(c.title) + 3 * title.height());
            EXPECT_GE(box->width(), MessageBoxTitleWidth(c.title));
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const QFontMetrics text(label->font());
            // Each prompt line must fit the label's content width, or the label would wrap it.
            const QStringList lines = box->text().split(u'\n');
            for (const QString& line : lines)
                EXPECT_GE(label->contentsRect().width(), text.horizontalAdvance(line)) << line.toStdString();
            // Each unwrapped line takes one line spacing, so a two-line prompt must leave the
            // label shorter than three spacings. Any wrap adds a line and breaks this bound.
            EXPECT_LT(label->height(), (lines.size() + 1) * text.lineSpacing()) << "a prompt line wraps";
            for (QAbstractButton* b : box->buttons())
                EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
            // Only the first one-line query box is pictured.
            if (c.style == StyleQuery && lines.size() == 1 && !pictured) {
                SaveWindowPicture(*box, "platform", "message_box_one_line");
                pictured = true;
            }
            box->button(QMessageBox::Ok)->click();
        });
        desktop.messageBox(c.prompt, c.style, c.title);
        EXPECT_TRUE(seen);
    }
}

// ModalWindow's constructor takes a Nothing&, the argument the slot is built with.
struct Nothing {};

class ModalWindow : public Window {
public:
    explicit ModalWindow(Nothing&) : Window("frmModal") {}
};

TEST(QtDesktopShowModal, ReturnsWhenTheWindowIsHiddenOrDestroyed)
{
    QTemporaryDir folder;
    QtDesktop desktop(folder.path());
    Nothing nothing;
    WindowSlot<Nothing, ModalWindow> slot(nothing);

    // Passing the window as context runs the lambda once showModal's loop is running, and drops it
    // if the window is gone first.
    QTimer::singleShot(0, &slot.get(), [&] {
        EXPECT_FALSE(slot->isHidden());
        EXPECT_TRUE(slot->isModal());
        slot->hide();
    });
    desktop.showModal(slot.get());
    EXPECT_TRUE(slot->isHidden());

    // The window is destroyed while shown modal, and showModal must still return.
    QTimer::singleShot(0, &slot.get(), [&] { slot.destroy(); });
    desktop.showModal(slot.get());
    EXPECT_FALSE(slot.exists());
    // Pending DeferredDelete events are delivered so anything queued for deletion is freed before
    // the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(QtDesktopPointer, OneSettingNotAStack)
{
    QTemporaryDir folder;
    // The test needs no override cursor at the start, since QApplication's override cursors form a
    // stack.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        QtDesktop desktop(folder.path());
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        // Busy is set three times. A stacked setting would need three restores, but the check at
        // 224 demands that one Normal clears it.
        desktop.setPointer(Pointer::Busy);
        desktop.setPointer(Pointer::Busy);
        desktop.setPointer(Pointer::Busy);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(desktop.pointer(), Pointer::Busy);
        desktop.setPointer(Pointer::Normal);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one Normal must undo any number of Busy";
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        // A Normal while already normal must pop nothing, and a Busy after it must still take
        // effect.
        desktop.setPointer(Pointer::Normal);
        desktop.setPointer(Pointer::Busy);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    // Destroying the desktop must clear any override cursor it left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a desktop that goes leaves the normal pointer";
}

TEST(QtDesktopPointer, TheBusyPointerGivesWayOverAMessageBoxAndComesBack)
{
    QTemporaryDir folder;
    QtDesktop desktop(folder.path());
    desktop.setPointer(Pointer::Busy);
    bool normalOverBox = false;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        // This is checked from inside the box's loop, where no override cursor may be active while
        // the box is up.
        normalOverBox = QApplication::overrideCursor() == nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    desktop.messageBox("Incomplete", StyleWarn, "Incomplete Field");
    EXPECT_TRUE(normalOverBox);
    // After the box returns, the wait cursor is back and pointer() still reports Busy.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(desktop.pointer(), Pointer::Busy);
    desktop.setPointer(Pointer::Normal);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDesktopQuit, HidesEveryWindowAndEndsTheEventLoop)
{
    QTemporaryDir folder;
    QtDesktop desktop(folder.path());
    Nothing nothing;
    WindowSlot<Nothing, ModalWindow> modal(nothing);
    QWidget main;
    main.show();
    bool modalReturned = false;
    // The outer shot runs inside exec. The inner shot runs inside showModal's loop, so quit is
    // called while the modal window is up.
    QTimer::singleShot(0, &main, [&] {
        QTimer::singleShot(0, &main, [&] { desktop.quit(); });
        desktop.showModal(modal.get());
        modalReturned = true;
    });
    // exec returning 0, together with modalReturned, shows that the nested modal loop unwound
    // before the application loop ended.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(modalReturned);
    EXPECT_TRUE(main.isHidden());
    EXPECT_TRUE(modal->isHidden());
}

class QtDesktopSaveAs : public ::testing::Test {
protected:
    // The request gives a single CSV filter, the default suffix, the temporary folder and a preset
    // name that the tests below check for or override.
    SaveAsRequest csvRequest() const
    {
        SaveAsRequest r;
        r.title = "Save Simulation Data";
        r.filter = "CSV (*.csv)|*.csv";
        r.defaultExtension = "csv";
        r.initialFolder = folder.path();
        r.fileName = "Sim1.csv";
        return r;
    }
    QTemporaryDir folder;
    // desktop is declared after folder, so folder is built first and its path is valid here.
    QtDesktop desktop{folder.path()};
};

TEST_F(QtDesktopSaveAs, OffersTheRequestAndReturnsTheChosenPath)
{
    whenModal<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Save Simulation Data");
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d->nameFilters(), QStringList{"CSV (*.csv)"});
        EXPECT_EQ(d->defaultSuffix(), "csv");
        // canonicalPath resolves links, so two spellings of the same folder compare equal.
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        // Overwrite confirmation must be left on, which the existing-file test relies on.
        EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
        ASSERT_EQ(d->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(d->selectedFiles().first()).fileName(), "Sim1.csv");
        // accept is protected in QFileDialog. Calling it through QDialog still dispatches to the
        // file dialog's override, so its own checks run as if Save were pressed.
        static_cast<QDialog*>(d)->accept();
    });
    const std::optional<QString> chosen = desktop.saveFileName(csvRequest());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).absoluteFilePath(), QDir(folder.path()).absoluteFilePath("Sim1.csv"));
}

TEST_F(QtDesktopSaveAs, ANameWithoutExtensionGetsTheDefaultOne)
{
    whenModal<QFileDialog>([&](QFileDialog* d) {
        // A name with no suffix gets the dialog's default suffix appended.
        d->selectFile("Results");
        static_cast<QDialog*>(d)->accept();
    });
    const std::optional<QString> chosen = desktop.saveFileName(csvRequest());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), "Results.csv");
}

TEST_F(QtDesktopSaveAs, CancelGivesNothing)
{
    // A rejected dialog gives an empty optional, not an empty path.
    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(desktop.saveFileName(csvRequest()).has_value());
}

TEST_F(QtDesktopSaveAs, AFolderThatDoesNotExistIsRefused)
{
    bool warned = false;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        // The chosen path goes through a subfolder that was never created.
        d->selectFile(folder.path() + "/no such folder/Sim1.csv");
        // The warning comes up from within d's accept, so this nested wait skips d and waits for
        // the box.
        whenModal<QMessageBox>(
            [&, d](QMessageBox* box) {
                warned = true;
                EXPECT_TRUE(box->text().contains("does not exist")) << box->text().toStdString();
                box->accept();
                // After the warning closes, d's accept returns. The deferred check confirms d
                // stayed up and then rejects it, so saveFileName gives nothing.
                QTimer::singleShot(0, d, [d] {
                    EXPECT_TRUE(d->isVisible()) << "the dialog accepted a missing folder";
                    d->reject();
                });
            },
            d);
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_FALSE(desktop.saveFileName(csvRequest()).has_value());
    EXPECT_TRUE(warned);
}

TEST_F(QtDesktopSaveAs, AnExistingFileIsReplacedOnlyAfterAsking)
{
    // An empty file is created so the preset name collides with it.
    QFile existing(folder.path() + "/Sim1.csv");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool asked = false;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        whenModal<QMessageBox>(
            [&](QMessageBox* box) {
                asked = true;
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                ASSERT_NE(yes, nullptr);
                // Yes confirms the replacement, so the dialog then accepts and gives back the
                // path.
                yes->click();
            },
            d);
        static_cast<QDialog*>(d)->accept();
    });
    const std::optional<QString> chosen = desktop.saveFileName(csvRequest());
    EXPECT_TRUE(asked);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), "Sim1.csv");
}

// A name longer than its folder takes: the user types it and presses Save, or Enter in the name
// box, and the dialog gives it back (the save then says why it cannot be written) rather than
// staying up without a word.
TEST_F(QtDesktopSaveAs, ANameTooLongForTheFolderIsGivenBack)
{
    // 296 letters plus ".csv" make 300 characters, past the 255-character name limit of common
    // file systems.
    const QString name = QString(296, u'n') + QStringLiteral(".csv");
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Save");
        bool saveEnabled = false;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            // These object names are the dialog's own child widgets, and the ASSERTs stop the case
            // if they are absent.
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(buttons, nullptr);
            QPushButton* save = buttons->button(QDialogButtonBox::Save);
            ASSERT_NE(save, nullptr);
            edit->setFocus();
            edit->selectAll();
            // The name is typed over the selected text as a user would. saveEnabled then records
            // whether Save could be pressed at all.
            edit->insert(name);
            saveEnabled = save->isEnabled();
            if (enter) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(edit, &press);
            } else {
                save->click();
            }
            // The check is queued behind the press. If the dialog is still visible then, the case
            // fails and the dialog is rejected so the loop ends.
            QTimer::singleShot(0, d, [d] {
                if (d->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed up";
                    d->reject();
                }
            });
        });
        const std::optional<QString> chosen = desktop.saveFileName(csvRequest());
        EXPECT_TRUE(saveEnabled);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QFileInfo(*chosen).fileName(), name);
        // The long name must come back inside the requested folder, not somewhere else.
        EXPECT_EQ(QDir(QFileInfo(*chosen).absolutePath()).canonicalPath(), QDir(folder.path()).canonicalPath());
    }
}

}  // namespace
}  // namespace zorv
