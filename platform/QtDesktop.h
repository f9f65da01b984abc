#pragma once
// The desktop of a real run: Qt message boxes, modal shows, the Save As dialog, the printer
// (or a PDF file where none is installed), the system clock, the primary screen and the pointer.

#include <QFont>
#include <QStringList>

#include "platform/Desktop.h"
#include "platform/QtPrinter.h"

namespace zorv {

class QtDesktop : public Desktop {
public:
    // programFolder receives the PDF files of print jobs when no printer is installed (the home
    // folder does where programFolder cannot be written).
    explicit QtDesktop(const QString& programFolder);
    ~QtDesktop() override;

    int messageBox(const QString& prompt, int style, const QString& title) override;
    void showModal(Window& window) override;
    std::optional<QString> saveFileName(const SaveAsRequest& request) override;
    Printer& printer() override;
    QDateTime now() override;
    QSize screenSize() override;
    void setPointer(Pointer pointer) override;
    Pointer pointer() const override;
    void quit() override;

private:
    QtPrinter printer_;
    Pointer pointer_ = Pointer::Normal;
};

// The font a window manager's title bar is taken to use, and the width a message box needs so
// that the whole of its title shows in that bar.
QFont MessageBoxTitleFont();
int MessageBoxTitleWidth(const QString& title);

// The name filters of a file dialog from a filter of description|pattern pairs
// ("CSV (*.csv)|*.csv" gives "CSV (*.csv)"). A description without a bracketed pattern gets one.
QStringList NameFiltersFromFilter(const QString& filter);

}  // namespace zorv
