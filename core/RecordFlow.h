#pragma once
// What the properties dialogs of both databases do alike (the lookup of the typed name, the
// comparison with the stored row, Save, Delete, the question after OK's lookup, the database and
// help windows they open), and what the new-record dialogs do alike, each on the RecordWindows
// of its database.

#include <functional>
#include <string>
#include <string_view>

#include "core/RecordTable.h"
#include "core/RecordWindows.h"
#include "platform/Twips.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;
class Window;

// The controls that both properties dialogs have, and where they stand (twips).
struct RecordDialogLayout {
    int width, height;
    const char* bandText;
    const char* captionName;
    const char* captionText;
    TwipsRect caption;
    const char* nameBoxName;
    TwipsRect nameBox;
    const char* newName;
    const char* newText;
    TwipsRect newButton;
    const char* databaseFrameName;
    TwipsRect databaseFrame, save, remove;  // Save and Delete inside the frame
    const char *okName, *cancelName, *helpName;
    TwipsRect ok, cancel, help;
};
struct RecordDialogControls {
    TitleBand* band;
    QLabel* caption;
    QComboBox* nameBox;
    QPushButton* newRecord;
    QGroupBox* databaseFrame;
    QPushButton* save;
    QPushButton* remove;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};
// Sizes the dialog, sets its font and builds those controls; OK is the default button.
RecordDialogControls BuildRecordDialog(Window& dialog, const RecordDialogLayout& layout);

// Finds the properties dialog's name in its table ignoring case (the found flag); disables
// Delete on an empty table. Returns the failure of reading the table (the flag is then False).
DbResult RecordSearch(Program& prog, const RecordWindows& w);
// Compares the properties dialog's boxes with the binding's current row (ValuesMatchDb).
void RecordCompare(Program& prog, const RecordWindows& w);

// After OK has copied the values into the state: the lookup of the name, the comparison and the
// question when the record is not stored or differs. Returns whether the dialog is to be built
// again (values equal, or the question answered OK). When the table cannot be read the user is
// told that the record is used for this simulation only, and the dialog keeps what it shows.
bool RecordAcceptLookup(Program& prog, const RecordWindows& w);

// Save: check, lookup, then the message that the record exists, the question dialog (other
// values) or the addition sheet (not stored); Delete enabled in every case.
void RecordSave(Program& prog, const RecordWindows& w, const std::function<void()>& checkFields);
// Delete, without a check: the question dialog (other values), the deletion sheet (equal values,
// unless refuseDeletion says no), or the sheet of the deletion from the simulation (not stored).
void RecordDelete(Program& prog, const RecordWindows& w, const std::function<bool()>& refuseDeletion = {});
// Greys the properties dialog's band, then builds a window opened from it and shows it modally.
void RecordOpenWindow(Program& prog, const RecordWindows& w, Window& (*open)(Program&));
// Greys the band, then shows the confirmation sheet (which closes at once when it could not read
// the row it is to show).
void RecordOpenSheet(Program& prog, const RecordWindows& w);
// Greys the band and shows the large help window with the key.
void RecordHelp(Program& prog, TitleBand* band, const char* key);

// OK of a new-record dialog: the check; when it passes, the properties dialog's band back, the
// texts handed over, the dialog destroyed and the reminder that Save stores the record.
void NewRecordAccept(Program& prog, const RecordWindows& w, const std::function<void()>& checkFields,
                     const std::function<void()>& handOver);
// Cancel of a new-record dialog: the properties dialog's band back, the dialog destroyed.
void NewRecordCancel(Program& prog, const RecordWindows& w);

}  // namespace zorv
