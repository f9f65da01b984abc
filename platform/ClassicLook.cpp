#include "platform/ClassicLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

#include <algorithm>
#include <initializer_list>
#include <set>

#include "platform/Fonts.h"

namespace zorv {

namespace {

// Where a frame's caption starts, from the frame's left edge, in pixels; and the blank kept on
// either side of the caption where the border line stops.
constexpr int CaptionIndent = 8;
constexpr int CaptionGap = 2;

class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        if (hint == SH_GroupBox_TextLabelVerticalAlignment)
            return Qt::AlignVCenter;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = option->rect;
        const int captionHeight = option->fontMetrics.height();
        const int lineTop = captionHeight / 2;
        switch (sub) {
        case SC_GroupBoxFrame:
            return r.adjusted(0, lineTop, 0, 0);
        case SC_GroupBoxLabel: {
            if (box->text.isEmpty())
                return {};
            const int width = option->fontMetrics.horizontalAdvance(box->text) + 2 * CaptionGap;
            return {r.left() + CaptionIndent - CaptionGap, r.top(), qMin(width, r.width() - CaptionIndent),
                    captionHeight};
        }
        case SC_GroupBoxContents:
            return r.adjusted(2, qMax(lineTop + 2, box->text.isEmpty() ? 0 : captionHeight), -2, -2);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        if (box->subControls & SC_GroupBoxFrame) {
            const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
            if (!box->text.isEmpty() && (box->subControls & SC_GroupBoxLabel)) {
                QRegion clip(option->rect);
                clip -= label;
                painter->setClipRegion(clip);
            }
            // The etched border: a dark line with a light one inside it.
            qDrawShadeRect(painter, frame, option->palette, true, 1, 0);
            painter->setClipping(false);
        }
        if (!box->text.isEmpty() && (box->subControls & SC_GroupBoxLabel)) {
            int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
                flags |= Qt::TextHideMnemonic;
            proxy()->drawItemText(painter, label.adjusted(CaptionGap, 0, 0, 0), flags, option->palette,
                                  option->state & State_Enabled, box->text, QPalette::WindowText);
        }
        painter->restore();
    }
};

// Alt (with or without Shift) and a key that types a character: an access key. Ctrl+Alt is left
// alone, as some keyboards type characters with it.
bool isAccessKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::AltModifier)
        return false;
    const QString text = key.text();
    if (!text.isEmpty())
        return text.at(0).isPrint();
    // Some key events carry no text with Alt held; the key code still names a character.
    return key.key() >= Qt::Key_Space && key.key() <= Qt::Key_ydiaeresis;
}

// A key pressed alone (the keypad's own keys count as alone).
bool isPlain(const QKeyEvent& key, std::initializer_list<int> keys)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
           && std::find(keys.begin(), keys.end(), key.key()) != keys.end();
}

bool isEnter(const QKeyEvent& key)
{
    return isPlain(key, {Qt::Key_Return, Qt::Key_Enter});
}

// Enter or Escape: the keys that press a window's default or Cancel button (and a focused
// button, for Enter) wherever the focus is.
bool isWindowButtonKey(const QKeyEvent& key)
{
    return isPlain(key, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
}

bool isSpace(const QKeyEvent& key)
{
    return isPlain(key, {Qt::Key_Space});
}

// Enter and Space on a focused button, access keys without the animated press, no access key ever
// typing, and no key held down doing more than its first press: the press that opened a window
// would otherwise go on to the window's own buttons (a held Alt+D deleting one stored row after
// another through a confirmation that asks with the same key) or type into its first box (a held
// Space filling the name of a new chemical with blanks).
class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            lastRelease_ = {key->key(), key->timestamp()};
            // Space presses a button when it goes down (below); letting it go does nothing.
            if (qobject_cast<QAbstractButton*>(watched) && isSpace(*key))
                return true;
        } else if (event->type() == QEvent::ShortcutOverride) {
            // Before a key press is matched to a shortcut, the focused control is asked whether it
            // wants the key itself; taking a dropped repeat here keeps it from matching (a
            // repeated access key from pressing its control again), and its key press is then
            // dropped below.
            auto* key = static_cast<QKeyEvent*>(event);
            notePress(*key);
            if (isDroppedRepeat(*key) || (isRepeat(*key) && isAccessKey(*key))) {
                key->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            notePress(*key);
            // An access key that matched a control never arrives here as a key press; one whose
            // control is disabled, hidden or missing would type its letter into the focused box
            // (or pick by letter in a list), so it goes no further.
            if (isAccessKey(*key))
                return true;
            if (isDroppedRepeat(*key))
                return true;
            // Space on a focused button presses it as it goes down, like Enter. Qt's buttons press
            // when Space is let go, and a held key's repeats, each a release and a press, would
            // press again at every repeat whose release is not marked as one.
            if (auto* anyButton = qobject_cast<QAbstractButton*>(watched); anyButton && isSpace(*key)) {
                if (!isRepeat(*key) && anyButton->isEnabled())
                    click(*anyButton, key->key());
                return true;
            }
            // Key presses reach a button only while it has the focus.
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button && isEnter(*key) && button->isEnabled()) {
                click(*button, key->key());
                return true;
            }
        } else if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            const auto* shortcut = static_cast<QShortcutEvent*>(event);
            // An access key shared by several controls keeps moving the focus among them.
            if (button && !shortcut->isAmbiguous() && button->isEnabled()) {
                if (button->focusPolicy() & Qt::TabFocus)
                    button->setFocus(Qt::ShortcutFocusReason);
                click(*button, shortcut->key()[0].key());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A press of a key held down. The X server repeats a held key as a release and a press at the
    // same moment, and Qt marks the press as repeated only when the press had already arrived as
    // the release was read; the time tells it either way. (Events made by the program itself carry
    // no time.)
    bool isRepeat(const QKeyEvent& key) const
    {
        if (key.isAutoRepeat())
            return true;
        return key.timestamp() != 0 && key.timestamp() == lastRelease_.time && key.key() == lastRelease_.key;
    }

    // A repeat that does nothing: of Enter or Escape, which press the window's buttons wherever
    // the focus is, or of a key whose press clicked a button, wherever the focus has gone since.
    bool isDroppedRepeat(const QKeyEvent& key) const
    {
        return isRepeat(key) && (isWindowButtonKey(key) || clickedBy_.count(key.key()) != 0);
    }

    // A press that is no repeat comes after the key was let go: its earlier click is over.
    void notePress(const QKeyEvent& key)
    {
        if (!isRepeat(key))
            clickedBy_.erase(key.key());
    }

    // The click is taken as the key's before it runs: the window it opens runs its own event loop
    // inside it, and the key's repeats arrive there.
    void click(QAbstractButton& button, int key)
    {
        clickedBy_.insert(key);
        button.click();
    }

    struct Release {
        int key = 0;
        quint64 time = 0;
    };
    Release lastRelease_;
    // The keys whose last press (repeats aside) clicked a button.
    std::set<int> clickedBy_;
};

}  // namespace

constexpr int StylePixmapCacheKB = 1024;

QStyle* MakeClassicStyle()
{
    return new ClassicStyle;
}

// The filter belongs to the application: a child of it, named so that it is found there, it goes
// with the application, and an application made after an earlier one ended gets one of its own.
constexpr char ButtonKeysName[] = "zorv-button-keys";

void InstallButtonKeys()
{
    if (qApp->findChild<QObject*>(QLatin1String(ButtonKeysName), Qt::FindDirectChildrenOnly))
        return;
    auto* keys = new ButtonKeys(qApp);
    keys->setObjectName(QLatin1String(ButtonKeysName));
    qApp->installEventFilter(keys);
}

void SetUpClassicLook()
{
    // The style keeps the pixmaps of buttons, boxes and frames in the shared pixmap cache under
    // keys that hold the widget's palette, and a widget whose colours a window sets (with its
    // children) gets a palette of its own each time the window is built. So what a closed window
    // left there is never drawn again; under the default limit of 10 MB it piled up over the first
    // 150 simulations of a session. A tenth of that holds what the open windows draw.
    QPixmapCache::setCacheLimit(StylePixmapCacheKB);
    InstallFontSubstitutions();
    // Message boxes and the file dialog use the windows' font too.
    QApplication::setFont(SansSerifFont(8.25));
    QApplication::setStyle(MakeClassicStyle());
    InstallButtonKeys();
}

}  // namespace zorv
