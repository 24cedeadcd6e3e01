#pragma once
// The two-tab strip over the map views. TabPressed is raised on every click on a tab, the
// selected one included, and on every setting of the selected tab from code. Tabs count from 1.
#include <QWidget>

class QTabBar;

class TabStrip : public QWidget {
    Q_OBJECT
public:
    TabStrip(QWidget *parent, const QStringList &captions);

    int selectedTab() const;          // 1-based
    void setSelectedTab(int tab);     // 1-based; raises TabPressed
    QTabBar *tabBar() const { return bar_; }

signals:
    void TabPressed(int tab);

private:
    QTabBar *bar_;
};
