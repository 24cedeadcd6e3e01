// The About window.
#include "app/frmAbout.h"

#include "Version.h"
#include "app/Logo.h"
#include "app/WindowFonts.h"
#include "mapdata/Captions.h"
#include "widgets/PictureBox.h"

#include <QCloseEvent>
#include <QLabel>

// Form_Load puts this same text in the main window's lblVersion, so both windows show one version.
QString VersionLabelText()
{
    return VersionLabel(ORVEL_VERSION_MAJOR, ORVEL_VERSION_MINOR);
}

// The owner is the main window, which showAbout has just disabled; as its child this window must
// be enabled again by the caller, which also shows and centres it.
frmAbout::frmAbout(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ORVEL"));
    // Closing deletes the object, and the main window's QPointer then turns null, so showAbout can
    // build a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(329, 57);

    picIcon = new PictureBox(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QStringLiteral("ORVEL logo"));
    picIcon->setGeometry(8, 8, 42, 42);
    picIcon->setPicture(DrawOrvelLogo(42));

    lblORVEL = new QLabel(QStringLiteral("ORVEL"), this);
    lblORVEL->setObjectName(QStringLiteral("lblORVEL"));
    lblORVEL->setFont(VerdanaFont(12));
    lblORVEL->setGeometry(56, 9, 73, 25);

    lblVersion = new QLabel(VersionLabelText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(SmallFont());
    lblVersion->setGeometry(58, 35, 73, 17);

    // A one-pixel line in the colour of an active window border.
    lineSeparator = new QWidget(this);
    lineSeparator->setObjectName(QStringLiteral("lineSeparator"));
    // As tall as the window. Both labels' boxes reach past x = 112 (56 + 73 = 129, 58 + 73 = 131),
    // but the line, created later, lies above them.
    lineSeparator->setGeometry(112, 0, 1, 57);
    // Without this a plain child widget paints no background and the line would not show.
    lineSeparator->setAutoFillBackground(true);
    QPalette linePalette = lineSeparator->palette();
    linePalette.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    lineSeparator->setPalette(linePalette);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(VerdanaFont(8.25));
    lblInfo->setGeometry(125, 8, 209, 41);
    lblInfo->setText(QStringLiteral("ORVEL, the GBA tile map editor.\n\"ORVEL edits TileMaps you know!\""));
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    // Runs aboutClosed, which enables the main window again; without it that window would stay
    // disabled and refuse to close.
    emit closedByUser();
    QWidget::closeEvent(event);
}
