#include "platform/TabControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>
#include <qdrawutil.h>

#include "platform/Twips.h"

namespace zorv {

TabControl::TabControl(const char* name, QWidget* parent) : QWidget(parent), bar_(new QTabBar(this))
{
    setObjectName(QString::fromLatin1(name));
    bar_->setObjectName(QString::fromLatin1(name) + QStringLiteral("_tabs"));
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(false);
    bar_->setElideMode(Qt::ElideNone);
    setFocusProxy(bar_);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        showPage(index);
        emit tabChanged(index);
    });
    // The keys that switch tabs work from any control of the window, so they are looked at
    // before the focused control sees them.
    qApp->installEventFilter(this);
}

int TabControl::switchStep(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    const bool shift = mods & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Tab:
        return shift ? -1 : 1;
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_PageDown:
        return shift ? 0 : 1;
    case Qt::Key_PageUp:
        return shift ? 0 : -1;
    default:
        return 0;
    }
}

void TabControl::stepTab(int step)
{
    const int n = tabCount();
    const int from = tab();
    for (int k = 1; k < n; ++k) {
        const int to = ((from + step * k) % n + n) % n;
        if (!bar_->isTabEnabled(to))
            continue;
        // Focus on the page that goes out of sight moves to the tabs, not on to some other control.
        QWidget* focused = window()->focusWidget();
        if (focused && page(from) && page(from)->isAncestorOf(focused))
            bar_->setFocus(Qt::TabFocusReason);
        setTab(to);
        return;
    }
}

bool TabControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible() && isEnabled()
        && static_cast<QWidget*>(watched)->window() == window()) {
        if (const int step = switchStep(*static_cast<QKeyEvent*>(event))) {
            stepTab(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int TabControl::addTab(const QString& caption)
{
    auto* page = new QWidget(this);
    page->setObjectName(objectName() + QStringLiteral("_page%1").arg(pages_.size()));
    pages_.push_back(page);
    const int index = bar_->addTab(caption);
    layoutPages();
    showPage(bar_->currentIndex());
    return index;
}

int TabControl::tabCount() const
{
    return bar_->count();
}

QString TabControl::tabCaption(int index) const
{
    return bar_->tabText(index);
}

void TabControl::setTab(int index)
{
    bar_->setCurrentIndex(index);
}

int TabControl::tab() const
{
    return bar_->currentIndex();
}

QWidget* TabControl::page(int index) const
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void TabControl::placeOnTab(int index, QWidget* control, int left, int top, int width, int height)
{
    QWidget* target = page(index);
    if (target == nullptr)
        return;
    control->setParent(target);
    control->setGeometry(twipsToPixels(left), twipsToPixels(top) - tabBarHeight(), twipsToPixels(width),
                         twipsToPixels(height));
}

int TabControl::tabBarHeight() const
{
    return bar_->sizeHint().height();
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void TabControl::paintEvent(QPaintEvent*)
{
    // The pane below the tabs: the window's own colour in a raised border, joined to the tabs.
    QPainter painter(this);
    const QRect pane(0, tabBarHeight() - 1, width(), height() - tabBarHeight() + 1);
    painter.fillRect(pane, palette().window());
    qDrawWinPanel(&painter, pane, palette(), false);
}

void TabControl::showPage(int index)
{
    for (size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(static_cast<int>(i) == index);
}

void TabControl::layoutPages()
{
    const int barHeight = tabBarHeight();
    bar_->setGeometry(0, 0, qMin(width(), bar_->sizeHint().width()), barHeight);
    for (QWidget* p : pages_)
        p->setGeometry(0, barHeight, width(), height() - barHeight);
    bar_->raise();
}

}  // namespace zorv
