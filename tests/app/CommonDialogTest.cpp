// The file dialog wrapper: "|" filters as Qt name filters, and the real save dialog driven as a
// person would, for a new file, a name typed without extension, an existing file and a long path,
// and the real open dialog starting in the folder it is given.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/clsCommonDialog.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kMapFilter = QStringLiteral("Raw TileMap (*.raw)|*.raw|TileMap (*.tmap)|*.tmap|All Files (*.*)|*.*");

TEST(CommonDialogFilters, PipesBecomeNameFiltersAndSuffixes)
{
    EXPECT_EQ(NameFiltersFromPipes(QStringLiteral("Images (*.bmp, *.dib)|*.bmp;*.dib|All Files (*.*)|*.*")),
              QStringList({QStringLiteral("Images (*.bmp, *.dib) (*.bmp *.dib)"), QStringLiteral("All Files (*.*) (*.*)")}));
    EXPECT_TRUE(NameFiltersFromPipes(QString()).isEmpty());

    struct Case {
        const char *patterns, *suffix;
    };
    for (const Case &c : {Case{"*.raw", "raw"}, Case{"*.tmap;*.raw", "tmap"}, Case{"*.*", ""}, Case{"*", ""}, Case{"", ""}})
        EXPECT_EQ(DefaultSuffixForPatterns(QString::fromLatin1(c.patterns)), QString::fromLatin1(c.suffix)) << c.patterns;

    EXPECT_EQ(WithDefaultSuffix(QStringLiteral("/a.b/map"), QStringLiteral("raw")), QStringLiteral("/a.b/map.raw"));
    EXPECT_EQ(WithDefaultSuffix(QStringLiteral("/a/map.bin"), QStringLiteral("raw")), QStringLiteral("/a/map.bin"));
    EXPECT_EQ(WithDefaultSuffix(QStringLiteral("/a/map"), QString()), QStringLiteral("/a/map"));
}

// Runs the real save dialog; script acts on it once it is open. A dialog left open by a failing
// script is closed after a few seconds, so no test can hang.
class RealSaveDialog : public ::testing::Test {
protected:
    QString save(const std::function<void(QFileDialog *)> &script, int *filterIndex = nullptr,
                 const QString &filter = kMapFilter, const QStringList &endings = {})
    {
        ScopedFileDialogResponder real{FileDialogResponder()};
        QTimer::singleShot(0, [script] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            script(dialog);
        });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] {
            ADD_FAILURE() << "dialog left open";
            while (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        safety.start(5000);
        clsCommonDialog dialog;
        dialog.SetFilterEndings(endings);
        const QString path = dialog.ShowSave(nullptr, QStringLiteral("Save TileMap..."), QString(), dir.path(),
                                             filter, DialogFlags::Save);
        if (filterIndex)
            *filterIndex = dialog.FilterIndex();
        return path;
    }

    static void typeAndAccept(QFileDialog *dialog, const QString &name)
    {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }

    // Chooses filter index (from 0) in the dialog's list as the keyboard would.
    static void chooseFilter(QFileDialog *dialog, int index)
    {
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        while (types->currentIndex() < index)
            QTest::keyClick(types, Qt::Key_Down);
    }

    // Answers the overwrite question that Qt asks inside accept().
    static void answerNextQuestion(QMessageBox::StandardButton answer, bool *asked)
    {
        QTimer::singleShot(0, [answer, asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            *asked = true;
            box->button(answer)->click();
        });
    }

    QTemporaryDir dir;
};

TEST_F(RealSaveDialog, NewFileGetsTheChosenFiltersExtension)
{
    int index = 0;
    EXPECT_EQ(save([](QFileDialog *d) { typeAndAccept(d, QStringLiteral("level1")); }, &index),
              dir.filePath(QStringLiteral("level1.raw")));
    EXPECT_EQ(index, 1);

    EXPECT_EQ(save([](QFileDialog *d) {
                  chooseFilter(d, 1);
                  typeAndAccept(d, QStringLiteral("level2"));
              }, &index),
              dir.filePath(QStringLiteral("level2.tmap")));
    EXPECT_EQ(index, 2);

    EXPECT_EQ(save([](QFileDialog *d) {
                  chooseFilter(d, 2);
                  typeAndAccept(d, QStringLiteral("level3"));
              }, &index),
              dir.filePath(QStringLiteral("level3")));
    EXPECT_EQ(index, 3);
}

TEST_F(RealSaveDialog, ExistingFileIsReplacedOnlyAfterAsking)
{
    QFile existing(dir.filePath(QStringLiteral("old.raw")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    bool asked = false;
    EXPECT_EQ(save([&](QFileDialog *d) {
                  answerNextQuestion(QMessageBox::Yes, &asked);
                  typeAndAccept(d, QStringLiteral("old"));
              }),
              existing.fileName());
    EXPECT_TRUE(asked);

    asked = false;
    EXPECT_TRUE(save([&](QFileDialog *d) {
                    answerNextQuestion(QMessageBox::No, &asked);
                    typeAndAccept(d, QStringLiteral("old.raw"));
                    // Declined: the dialog stays open for another name; give up.
                    QTimer::singleShot(0, d, &QDialog::reject);
                }).isEmpty());
    EXPECT_TRUE(asked);
}

// Under a filter with an ending of its own the name typed gets it, whatever its extension, and
// the dialog asks nothing about the name typed: the question, through the editor's message box,
// is for the file that will be written.
TEST_F(RealSaveDialog, AFiltersOwnEndingIsGivenAndTheQuestionIsForThatName)
{
    const QString filter = kMapFilter + QStringLiteral("|Packed (*.lz)|*.lz");
    const QStringList endings{QString(), QString(), QString(), QStringLiteral(".lz")};
    const auto typed = [](const QString &name) {
        return [name](QFileDialog *d) {
            chooseFilter(d, 3);
            typeAndAccept(d, name);
        };
    };
    QFile chosen(dir.filePath(QStringLiteral("map.bin")));
    ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
    chosen.close();

    std::vector<MsgRequest> asked;
    MsgAnswer answer = MsgAnswer::Yes;
    ScopedMsgResponder boxes([&](const MsgRequest &r) {
        asked.push_back(r);
        return answer;
    });
    int index = 0;
    const QString packed = dir.filePath(QStringLiteral("map.bin.lz"));
    EXPECT_EQ(save(typed(QStringLiteral("map.bin")), &index, filter, endings), packed);
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(save(typed(QStringLiteral("level")), &index, filter, endings), dir.filePath(QStringLiteral("level.lz")));

    QFile existing(packed);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    for (const MsgAnswer given : {MsgAnswer::No, MsgAnswer::Yes}) {
        answer = given;
        asked.clear();
        EXPECT_EQ(save(typed(QStringLiteral("map.bin")), &index, filter, endings),
                  given == MsgAnswer::Yes ? packed : QString());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, QStringLiteral("map.bin.lz already exists.\r\nDo you want to replace it?"));
        EXPECT_EQ(asked[0].title, QStringLiteral("Save TileMap..."));
    }
    // The other filters keep the dialog's own question and the name as typed.
    bool qtAsked = false;
    EXPECT_EQ(save([&](QFileDialog *d) {
                  answerNextQuestion(QMessageBox::Yes, &qtAsked);
                  typeAndAccept(d, QStringLiteral("map.bin"));
              }, &index, filter, endings),
              chosen.fileName());
    EXPECT_TRUE(qtAsked);
}

TEST_F(RealSaveDialog, LongPathsComeBackWhole)
{
    QString folder = dir.path();
    for (int i = 0; i < 6; ++i)
        folder += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString expected = folder + QStringLiteral("/map.raw");
    ASSERT_GT(expected.size(), 128);
    EXPECT_EQ(save([&](QFileDialog *d) { typeAndAccept(d, expected); }), expected);
}

TEST(RealOpenDialog, StartsInTheFolderItIsGiven)
{
    ScopedFileDialogResponder real{FileDialogResponder()};
    QTemporaryDir dir;
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            shown = dialog->directory().absolutePath();
        // Closed whatever it turned out to be, so the test cannot hang.
        while (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    EXPECT_TRUE(clsCommonDialog()
                    .ShowOpen(nullptr, QStringLiteral("Open..."), dir.path(), kMapFilter, DialogFlags::Open)
                    .isEmpty());
    EXPECT_EQ(shown, QDir(dir.path()).absolutePath());
}

} // namespace
