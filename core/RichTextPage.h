#pragma once
// A rich-text page loaded into a text box, as the help viewers and the calculations viewer show
// their pages.

class QString;
class QTextEdit;

namespace zorv {

// Loads the rich-text file at path into box. When the file is missing or cannot be read, the box
// says so instead, naming the file: "The <what> could not be found: <path>" (or "... could not be
// read: <path>" with the reader's reason), so the window still opens and can be closed. A damaged
// page shows what could be read of it, and a page too large to be shown whole its first part,
// each followed by a line that says so.
void loadRichTextPage(QTextEdit& box, const QString& path, const QString& what);

}  // namespace zorv
