#include "platform/QtDesktop.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <unistd.h>

#include "platform/LineBreaks.h"
#include "platform/Window.h"

namespace zorv {

QStringList NameFiltersFromFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString pattern = QString(parts.at(i + 1)).replace(u';', u' ');
        if (description.contains(u'('))
            filters += description;
        else
            filters += description + QStringLiteral(" (") + pattern + u')';
    }
    if (filters.isEmpty() && !filter.isEmpty())
        filters += filter;
    return filters;
}

namespace {

// A Save As dialog that, like the request asks, accepts only names in folders that exist.
class SaveAsDialog : public QFileDialog {
public:
    SaveAsDialog(QWidget* parent, const SaveAsRequest& request, bool pathMustExist)
        : QFileDialog(parent, request.title), pathMustExist_(pathMustExist)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo info(files.first());
            if (pathMustExist_ && !info.isDir() && !info.absoluteDir().exists()) {
                QMessageBox box(QMessageBox::Warning, windowTitle(),
                                QStringLiteral("The folder %1 does not exist.")
                                    .arg(QDir::toNativeSeparators(info.absolutePath())),
                                QMessageBox::Ok, this);
                box.setTextFormat(Qt::PlainText);
                box.exec();
                return;
            }
            // QFileDialog stays open without a word on a name longer than its folder takes. Such
            // a name (it names no file, so there is nothing to overwrite) goes to the caller,
            // whose save tells the user why the file cannot be written.
            if (newNameLongerThanItsFolderTakes(info)) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        if (watchingTheName_)
            return;
        watchingTheName_ = true;
        // QFileDialog greys its Save button out while the name is too long; connected after its
        // own check, this one gives the button back for such a name.
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (edit == nullptr || buttons == nullptr)
            return;
        connect(edit, &QLineEdit::textChanged, this, [this, buttons] {
            QPushButton* save = buttons->button(QDialogButtonBox::Save);
            const QStringList files = selectedFiles();
            if (save != nullptr && !save->isEnabled() && !files.isEmpty()) {
                if (newNameLongerThanItsFolderTakes(QFileInfo(files.first())))
                    save->setEnabled(true);
            }
        });
    }

private:
    // A name of no existing file or folder that is longer than its folder takes, by the test
    // QFileDialog makes: the name's length in characters against the folder's limit.
    static bool newNameLongerThanItsFolderTakes(const QFileInfo& info)
    {
        if (info.isDir() || info.exists())
            return false;
        const long longest = ::pathconf(QFile::encodeName(info.path()).constData(), _PC_NAME_MAX);
        return longest >= 0 && info.fileName().length() > longest;
    }

    bool pathMustExist_;
    bool watchingTheName_ = false;
};

// While a message box or file dialog is up, the busy pointer gives way to the normal one over
// it (a system dialog has its own pointer), and comes back when it closes.
class PointerLift {
public:
    explicit PointerLift(Pointer pointer) : lifted_(pointer == Pointer::Busy)
    {
        if (lifted_)
            QApplication::restoreOverrideCursor();
    }
    ~PointerLift()
    {
        if (lifted_)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    PointerLift(const PointerLift&) = delete;
    PointerLift& operator=(const PointerLift&) = delete;

private:
    bool lifted_;
};

// A message box wide enough for its whole title in the window manager's title bar, whose
// prompt lines each stay on one line (up to the width of the screen).
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // sizes the box to its text
        widen();
    }
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            widen();
        return handled;
    }

private:
    void widen()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        const QScreen* shown = screen();
        const int screenWidth = shown ? shown->availableGeometry().width() : 1024;
        // Each prompt line on one line: the label at least as wide as its longest line.
        const QFontMetrics fm(label->font());
        int longest = 0;
        for (const QString& line : label->text().split(u'\n'))
            longest = qMax(longest, fm.horizontalAdvance(line));
        const int labelWidth = qMin(longest + 2, screenWidth * 9 / 10);
        if (label->minimumWidth() < labelWidth) {
            label->setMinimumWidth(labelWidth);
            layout()->activate();
        }
        const int wide = qMin(std::max({width(), layout()->minimumSize().width(), MessageBoxTitleWidth(windowTitle())}),
                              screenWidth);
        const int high = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wide)
                                                        : layout()->totalMinimumSize().height();
        if (wide != width() || high > height())
            setFixedSize(wide, qMax(high, height()));
    }
};

QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

}  // namespace

QFont MessageBoxTitleFont()
{
    // Title bars draw their text bold and larger than the windows' 8.25-point font.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(qMax<qreal>(font.pointSizeF(), 10.0));
    return font;
}

int MessageBoxTitleWidth(const QString& title)
{
    const QFontMetrics fm(MessageBoxTitleFont());
    // Room for the title bar's icon and its close button on either side, each about a square
    // of the bar's height, and their margins.
    const int bar = fm.height() + 8;
    return fm.horizontalAdvance(title) + 4 * bar + 24;
}

QtDesktop::QtDesktop(const QString& programFolder) : printer_(programFolder, [this] { return now(); }) {}

QtDesktop::~QtDesktop()
{
    setPointer(Pointer::Normal);
}

int QtDesktop::messageBox(const QString& prompt, int style, const QString& title)
{
    MessageBox box(dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxLineBreaks(prompt));
    box.setWindowTitle(title);
    switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* cancel = (style & 0x07) == 1 ? box.addButton(QMessageBox::Cancel) : nullptr;
    // No icons on the buttons, whatever the style or the desktop theme would add.
    for (QPushButton* b : {ok, cancel})
        if (b)
            b->setIcon(QIcon());
    box.setDefaultButton(ok);
    // Escape and closing the box answer Cancel where there is one, else OK.
    box.setEscapeButton(cancel ? cancel : ok);
    const PointerLift lift(pointer_);
    box.exec();
    return cancel && box.clickedButton() == cancel ? AnswerCancel : AnswerOK;
}

void QtDesktop::showModal(Window& window)
{
    window.exec();
}

std::optional<QString> QtDesktop::saveFileName(const SaveAsRequest& request)
{
    SaveAsDialog dialog(dialogParent(), request, request.pathMustExist);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    const QStringList filters = NameFiltersFromFilter(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    int result = QDialog::Rejected;
    {
        const PointerLift lift(pointer_);
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return files.first();
}

Printer& QtDesktop::printer()
{
    return printer_;
}

QDateTime QtDesktop::now()
{
    return QDateTime::currentDateTime();
}

QSize QtDesktop::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

void QtDesktop::setPointer(Pointer pointer)
{
    // Qt keeps override cursors on a stack; this desktop pushes at most one.
    if (pointer == pointer_)
        return;
    if (pointer == Pointer::Busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
    pointer_ = pointer;
}

Pointer QtDesktop::pointer() const
{
    return pointer_;
}

void QtDesktop::quit()
{
    // Hiding ends every modal show; the windows themselves go with the program's forms.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        w->hide();
    setPointer(Pointer::Normal);
    QCoreApplication::exit(0);
}

}  // namespace zorv
