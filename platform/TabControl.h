#pragma once
// A row of tabs over a framed pane, with one page per tab. The windows place the controls of a
// tab from the tab control's own top-left corner, tab bar included; a page starts below the tab
// bar, so placeOnTab() puts a control at the given place less the bar's height on its page.
// Selecting a tab (by the user or with setTab) shows its page and hides the others.
// From anywhere in its window, Ctrl+Tab and Ctrl+PgDn select the next tab, Ctrl+Shift+Tab and
// Ctrl+PgUp the previous one, round from the last to the first and back; disabled tabs are
// passed over. When the focus was on the page that goes, it moves to the tabs.

#include <QWidget>
#include <vector>

class QKeyEvent;
class QTabBar;

namespace zorv {

class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(const char* name, QWidget* parent);

    // Adds a tab with its caption; returns its index.
    int addTab(const QString& caption);
    int tabCount() const;
    QString tabCaption(int index) const;

    // The tab on show.
    void setTab(int index);
    int tab() const;

    QWidget* page(int index) const;
    // Puts the control on the page of a tab at left, top, width, height in twips measured from
    // the tab control's top-left corner.
    void placeOnTab(int index, QWidget* control, int left, int top, int width, int height);
    // The height of the tab bar in pixels: where the pages begin.
    int tabBarHeight() const;

    QTabBar* tabBar() const { return bar_; }

signals:
    void tabChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // +1 for a key that selects the next tab, -1 for the previous one, 0 for any other key.
    static int switchStep(const QKeyEvent& key);
    void stepTab(int step);
    void showPage(int index);
    void layoutPages();

    QTabBar* bar_;
    std::vector<QWidget*> pages_;
};

}  // namespace zorv
