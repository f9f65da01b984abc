#include "platform/LineBreaks.h"

namespace zorv {

QString OneLfPerLineBreak(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            shown += u'\n';
            // CR LF and LF CR are one break each.
            if (i + 1 < text.size()) {
                const QChar next = text[i + 1];
                if ((next == u'\r' || next == u'\n') && next != c)
                    ++i;
            }
        } else {
            shown += c;
        }
    }
    return shown;
}

QString MessageBoxLineBreaks(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pair = i + 1 < text.size()
                          && ((c == u'\r' && text.at(i + 1) == u'\n') || (c == u'\n' && text.at(i + 1) == u'\r'));
        if (pair) {
            shown += u'\n';
            ++i;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace zorv
