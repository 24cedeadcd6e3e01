#pragma once
// The About window: logo, name, version and a two-line text. The main window is disabled while
// it is open and enabled again when it closes.
#include <QWidget>

class QLabel;
class PictureBox;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *owner);

    PictureBox *picIcon = nullptr;
    QLabel *lblORVEL = nullptr;
    QLabel *lblVersion = nullptr;
    QWidget *lineSeparator = nullptr;
    QLabel *lblInfo = nullptr;

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// "v" + major + "." + minor of the program's version.
QString VersionLabelText();
