// Tab strip adapter over QTabBar.
#include "widgets/TabStrip.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

TabStrip::TabStrip(QWidget *parent, const QStringList &captions)
    : QWidget(parent), bar_(new QTabBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    bar_->setUsesScrollButtons(false);
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setElideMode(Qt::ElideNone);
    for (const QString &caption : captions)
        bar_->addTab(caption);
    bar_->setCurrentIndex(0);
    connect(bar_, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click beside the tabs comes with index -1 and is no tab press.
        if (index < 0)
            return;
        {
            // Silences the bar's own signals while the tab changes, so listeners get TabPressed
            // alone and find selectedTab() already on the new tab.
            const QSignalBlocker blocker(bar_);
            bar_->setCurrentIndex(index);
        }
        emit TabPressed(index + 1);
    });
}

int TabStrip::selectedTab() const
{
    // Without tabs the bar's index is -1, which gives 0 here.
    return bar_->currentIndex() + 1;
}

void TabStrip::setSelectedTab(int tab)
{
    // Numbers outside 1 to count are ignored, with no signal.
    if (tab < 1 || tab > bar_->count())
        return;
    bar_->setCurrentIndex(tab - 1);
    emit TabPressed(tab);
}
