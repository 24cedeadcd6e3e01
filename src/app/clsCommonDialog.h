#pragma once
// The open-file and save-file dialogs. Each use creates a new object; tests script the answers.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Flag values the callers pass, with the classic meanings of their bits.
namespace DialogFlags {
constexpr int OverwritePrompt = 0x2;
constexpr int HideReadOnly = 0x4;
constexpr int PathMustExist = 0x800;
constexpr int FileMustExist = 0x1000;
constexpr int Open = FileMustExist | PathMustExist | HideReadOnly;   // 6148
constexpr int Save = FileMustExist | PathMustExist | OverwritePrompt; // 6146
} // namespace DialogFlags

struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    QString title;
    QString initialName;
    QString initialDir;
    QString filter;
    int flags = 0;
};

struct FileDialogAnswer {
    QString path;        // empty: cancelled
    int filterIndex = 1; // from 1
};

using FileDialogResponder = std::function<FileDialogAnswer(const FileDialogRequest &)>;

// "Desc|pattern;pattern|Desc|pattern" as Qt name filters, one per pair.
QStringList NameFiltersFromPipes(const QString &filter);
// The extension a typed name gets under a filter's pattern list ("*.raw" gives "raw"; "*.*" none).
QString DefaultSuffixForPatterns(const QString &patterns);
// path with the suffix appended when its file name has no extension of its own.
QString WithDefaultSuffix(const QString &path, const QString &suffix);

class clsCommonDialog {
public:
    QString ShowOpen(QWidget *owner, const QString &title, const QString &initialDir,
                     const QString &filter, int flags);
    QString ShowSave(QWidget *owner, const QString &title, const QString &initialName,
                     const QString &initialDir, const QString &filter, int flags);
    // The filter (from 1) chosen in the last dialog of this object that returned a path.
    int FilterIndex() const { return filterIndex_; }
    // For the save dialogs of this object: the ending a chosen name is given under each filter, in
    // the filter's order, where it does not end in it already, whatever extension it has; empty
    // for none. Under such a filter the overwrite question is asked for the name so made, and the
    // dialog asks none of its own.
    void SetFilterEndings(const QStringList &endings) { filterEndings_ = endings; }

private:
    QString run(QWidget *owner, const FileDialogRequest &request);
    // The path chosen under filter index (from 1) with the filter's ending, or empty when the
    // user does not want the file it names replaced.
    QString withFilterEnding(QWidget *owner, const FileDialogRequest &request, const QString &path,
                             int index) const;
    QString filterEnding(int index) const;
    int filterIndex_ = 0;
    QStringList filterEndings_;
};

// Replaces the real dialogs for as long as the object lives (tests only).
class ScopedFileDialogResponder {
public:
    explicit ScopedFileDialogResponder(FileDialogResponder responder);
    ~ScopedFileDialogResponder();
    ScopedFileDialogResponder(const ScopedFileDialogResponder &) = delete;
    ScopedFileDialogResponder &operator=(const ScopedFileDialogResponder &) = delete;

private:
    FileDialogResponder previous_;
};
