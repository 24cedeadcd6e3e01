// The panels and the editor's scroll bars copy their drawing from a kept picture: every state they
// pass through must look exactly as Qt's own group box and scroll bar draw it, never as a state
// before.
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QBackingStore>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// How the widget looks drawn into a picture, and as shown: the offscreen screen's picture of its
// window is what its repaint left there.
QImage look(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage shown(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        ADD_FAILURE() << "the window is never shown";
        return {};
    }
    widget.repaint();
    const auto *store = dynamic_cast<const QImage *>(widget.backingStore()->paintDevice());
    if (!store) {
        ADD_FAILURE() << "the window is not drawn into a picture";
        return {};
    }
    EXPECT_GE(store->width(), widget.width());
    EXPECT_GE(store->height(), widget.height());
    return store->copy(widget.rect()).convertToFormat(QImage::Format_RGB32);
}

TEST(PaintCache, APanelLooksAsAGroupBoxThroughEveryChange)
{
    // Each step changes the kept panel and a group box alike; the panel keeps its picture between
    // steps, the group box draws afresh.
    Panel panel(QStringLiteral("TileSet (00,00)"), nullptr);
    QGroupBox box(QStringLiteral("TileSet (00,00)"));
    const struct {
        const char *change;
        std::function<void(QGroupBox &)> apply;
    } steps[] = {
        {"first size", [](QGroupBox &b) { b.resize(153, 225); }},
        {"the same again", [](QGroupBox &) {}},
        {"caption", [](QGroupBox &b) { b.setTitle(QStringLiteral("TileSet (03,12)")); }},
        {"disabled", [](QGroupBox &b) { b.setEnabled(false); }},
        {"enabled", [](QGroupBox &b) { b.setEnabled(true); }},
        {"grown", [](QGroupBox &b) { b.resize(1012, 617); }},
        {"bold", [](QGroupBox &b) {
             QFont bold = b.font();
             bold.setBold(true);
             b.setFont(bold);
         }},
        {"no caption", [](QGroupBox &b) { b.setTitle(QString()); }},
        {"shrunk", [](QGroupBox &b) { b.resize(121, 81); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(panel);
        step.apply(box);
        EXPECT_EQ(look(panel), look(box));
        EXPECT_EQ(shown(panel), shown(box));
    }
}

TEST(PaintCache, AScrollBarLooksAsQtsOwnThroughEveryChange)
{
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(orientation);
        ScrollBar kept(orientation, nullptr);
        QScrollBar plain(orientation);
        plain.setRange(0, 0);
        plain.setInvertedAppearance(true);
        plain.setInvertedControls(false);
        plain.setSingleStep(1);
        plain.setPageStep(8);
        const QSize side = orientation == Qt::Vertical ? QSize(17, 161) : QSize(241, 17);
        const struct {
            const char *change;
            std::function<void(QScrollBar &)> apply;
        } steps[] = {
            {"first size", [&](QScrollBar &b) { b.resize(side); }},
            {"a range", [](QScrollBar &b) { b.setRange(-34, 0); }},
            {"the same again", [](QScrollBar &) {}},
            {"moved", [](QScrollBar &b) { b.setValue(-20); }},
            {"at the far end", [](QScrollBar &b) { b.setValue(-34); }},
            {"a shorter range", [](QScrollBar &b) { b.setRange(-5, 0); }},
            {"disabled", [](QScrollBar &b) { b.setEnabled(false); }},
            {"no range", [](QScrollBar &b) { b.setRange(0, 0); }},
            {"enabled", [](QScrollBar &b) { b.setEnabled(true); }},
            {"grown", [&](QScrollBar &b) { b.resize(side * 3); }},
            {"a longer page", [](QScrollBar &b) {
                 b.setRange(-60, 0);
                 b.setPageStep(20);
             }},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(step.change);
            step.apply(kept);
            step.apply(plain);
            EXPECT_EQ(look(kept), look(plain));
            EXPECT_EQ(shown(kept), shown(plain));
        }
    }
}

} // namespace
