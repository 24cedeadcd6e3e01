// Open and save dialogs over QFileDialog, with "|"-separated filters as the callers write them.
#include "app/clsCommonDialog.h"

#include "app/MessageBox.h"
#include "app/Messages.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
// A dialog request goes through run, which asks either the responder held here or a QFileDialog.
// The "|"-separated filter is split into two parallel lists, Qt name filters and raw pattern
// lists, so one index serves both. A save then settles its name by one of two routes: a filter
// with an ending set by SetFilterEndings adds that ending, and any other adds a default suffix
// taken from its first pattern. Filter indexes count from 1 in the class's interface and from 0 in
// the lists.
FileDialogResponder &currentResponder()
{
    static FileDialogResponder responder;
    return responder;
}

// Takes the odd-numbered parts. A last description without patterns adds nothing here or in
// NameFiltersFromPipes, so the two lists stay the same length.
QStringList patternLists(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts[i];
    return patterns;
}
// Which of nameFilters the dialog reports as chosen. With the filter details hidden, Qt reports
// the text it shows: the filter without its trailing pattern list.
qsizetype indexOfFilter(const QStringList &nameFilters, const QString &selected)
{
    // "Maps (*.raw)" matches both in full and as "Maps". Where two filters share a description,
    // the first one wins.
    for (qsizetype i = 0; i < nameFilters.size(); ++i) {
        const QString &f = nameFilters[i];
        if (f == selected || f.left(f.lastIndexOf(QLatin1String(" ("))).simplified() == selected)
            return i;
    }
    return -1;
}
} // namespace

// "Maps|*.raw;*.bin" becomes "Maps (*.raw *.bin)".
QStringList NameFiltersFromPipes(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the last parentheses; the description keeps its own text.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

// Only the first pattern counts, and it must start with "*.": "*.raw;*.bin" gives "raw". A suffix
// that still holds a wildcard is no use as an extension and gives none.
QString DefaultSuffixForPatterns(const QString &patterns)
{
    const QString first = patterns.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString suffix = first.mid(2);
    if (suffix.isEmpty() || suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')))
        return QString();
    return suffix;
}

// Any dot in the file name counts as an extension, so "level.1" stays as it is; dots in folder
// names are not looked at.
QString WithDefaultSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString clsCommonDialog::ShowOpen(QWidget *owner, const QString &title, const QString &initialDir,
                                  const QString &filter, int flags)
{
    FileDialogRequest request{FileDialogRequest::Kind::Open, title, QString(), initialDir, filter,
                              flags};
    return run(owner, request);
}

QString clsCommonDialog::ShowSave(QWidget *owner, const QString &title, const QString &initialName,
                                  const QString &initialDir, const QString &filter, int flags)
{
    FileDialogRequest request{FileDialogRequest::Kind::Save, title, initialName, initialDir,
                              filter, flags};
    return run(owner, request);
}

// An index out of range gives no ending. The 0 that run makes from an unrecognised filter relies
// on this.
QString clsCommonDialog::filterEnding(int index) const
{
    return index >= 1 && index <= filterEndings_.size() ? filterEndings_[index - 1] : QString();
}

QString clsCommonDialog::withFilterEnding(QWidget *owner, const FileDialogRequest &request,
                                          const QString &path, int index) const
{
    const QString ending = filterEnding(index);
    if (ending.isEmpty())
        return path;
    // With the ending ".raw", "A.RAW" is kept and "a.txt" becomes "a.txt.raw".
    const QString named = path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
    if ((request.flags & DialogFlags::OverwritePrompt) && QFileInfo::exists(named)
        && MsgBox(owner, Messages::ReplaceExistingFile(QFileInfo(named).fileName(), request.title))
               != MsgAnswer::Yes)
        return QString();
    return named;
}

QString clsCommonDialog::run(QWidget *owner, const FileDialogRequest &request)
{
    const bool saving = request.kind == FileDialogRequest::Kind::Save;
    // An empty path counts as cancelled and leaves filterIndex_ alone. A scripted save still gets
    // its filter's ending, and with it the overwrite question, but no default suffix.
    if (currentResponder()) {
        const FileDialogAnswer answer = currentResponder()(request);
        if (answer.path.isEmpty())
            return QString();
        filterIndex_ = answer.filterIndex;
        return saving ? withFilterEnding(owner, request, answer.path, answer.filterIndex) : answer.path;
    }

    const QStringList nameFilters = NameFiltersFromPipes(request.filter);
    const QStringList patterns = patternLists(request.filter);

    QFileDialog dialog(owner, request.title, request.initialDir);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters);
    // Under a filter with an ending of its own the dialog would ask about the name before the
    // ending is added: the question is asked afterwards, for the file that is written. Declared
    // here, as the filter's handler calls it while the dialog runs.
    const auto askOwnQuestion = [&](qsizetype filter) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         !(request.flags & DialogFlags::OverwritePrompt)
                             || !filterEnding(int(filter) + 1).isEmpty());
    };
    if (saving) {
        // A save goes to a new file as well as to an existing one, whatever the flags say.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The handler below runs only when a filter is picked, so the state for the first filter
        // is set by hand, here and for the default suffix.
        askOwnQuestion(0);
        if (!request.initialName.isEmpty())
            dialog.selectFile(request.initialName);
        if (!patterns.isEmpty())
            dialog.setDefaultSuffix(DefaultSuffixForPatterns(patterns.first()));
        // The handler captures locals by reference, which holds because the dialog lives and runs
        // inside this function.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&](const QString &selected) {
                             const qsizetype i = indexOfFilter(nameFilters, selected);
                             dialog.setDefaultSuffix(i >= 0 ? DefaultSuffixForPatterns(patterns[i])
                                                            : QString());
                             askOwnQuestion(i);
                         });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode((request.flags & DialogFlags::FileMustExist) ? QFileDialog::ExistingFile
                                                                         : QFileDialog::AnyFile);
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().first();
    const qsizetype chosen = indexOfFilter(nameFilters, dialog.selectedNameFilter());
    // An unrecognised filter is reported as the first one, but chosen stays negative, so the
    // suffix step below is skipped rather than indexing patterns with -1.
    filterIndex_ = chosen >= 0 ? int(chosen) + 1 : 1;
    if (!saving)
        return path;
    if (!filterEnding(filterIndex_).isEmpty())
        return withFilterEnding(owner, request, path, filterIndex_);

    if (chosen >= 0) {
        // A platform dialog may hand back a typed name without the filter's extension.
        const QString withSuffix = WithDefaultSuffix(path, DefaultSuffixForPatterns(patterns[chosen]));
        if (withSuffix != path) {
            // Whatever the dialog asked was about the name without the suffix, so the changed name
            // needs a question of its own. Refusing returns an empty path, as cancelling does,
            // though filterIndex_ has already been updated.
            path = withSuffix;
            if ((request.flags & DialogFlags::OverwritePrompt) && QFileInfo::exists(path)
                && MsgBox(owner, Messages::ReplaceExistingFile(QFileInfo(path).fileName(), request.title))
                       != MsgAnswer::Yes)
                return QString();
        }
    }
    return path;
}

// The current responder is saved in the initialiser, before the body replaces it. Nested objects
// must end in reverse order for the right one to come back.
ScopedFileDialogResponder::ScopedFileDialogResponder(FileDialogResponder responder)
    : previous_(std::move(currentResponder()))
{
    currentResponder() = std::move(responder);
}

ScopedFileDialogResponder::~ScopedFileDialogResponder()
{
    currentResponder() = std::move(previous_);
}
