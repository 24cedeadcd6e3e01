#pragma once
// The main window keeps its controls, menu entries and inner objects to itself; the tests and the
// benchmarks find them by their object names, which are the names of the window's members (an
// element of an array member is named with its index: cmdShiftTM[3] is "cmdShiftTM3").
//
//     Control<PictureBox>(w(), "picTileMap")->image()
//     Control<QAction>(window, QStringLiteral("mnuChangePal%1").arg(palette))->trigger()
//
// A lookup that finds nothing fails loudly, naming the object, the type and the line that looked:
// it tells missingControlHook, which stops the program unless it is pointed elsewhere. The window
// tests point it at a gtest failure (tests/window_main.cpp); the benchmarks keep the stop.
// Qt Core only, so that the benchmarks can use it without gtest.
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstring>
#include <iterator>
#include <source_location>

namespace testsupport {

// Told of every lookup that found nothing: the name and type looked for, and where.
using MissingControlHook = void (*)(const QString &name, const char *type,
                                    const std::source_location &where);

[[noreturn]] inline void StopOnMissingControl(const QString &name, const char *type,
                                              const std::source_location &where)
{
    qFatal("%s:%u: the window has no %s named %s", where.file_name(), unsigned(where.line()), type,
           qPrintable(name));
}

inline MissingControlHook missingControlHook = &StopOnMissingControl;

// The lookup itself: the child of window (at any depth) of type T named name, or nullptr. Below
// the window's own children Qt searches them one by one in the order they were made, each with
// all its children: the client area, made first, comes before About, so the window's picIcon,
// lblORVEL and lblVersion are found before About's.
template <typename T> T *FindControl(const QObject &window, const QString &name)
{
    return window.findChild<T *>(name);
}

// The child of type T named name; when there is none, missingControlHook is told and the result
// is nullptr.
template <typename T>
T *Control(const QObject &window, const QString &name,
           std::source_location where = std::source_location::current())
{
    T *found = FindControl<T>(window, name);
    if (!found)
        missingControlHook(name, T::staticMetaObject.className(), where);
    return found;
}

template <typename T>
T *Control(const QObject &window, QLatin1String name,
           std::source_location where = std::source_location::current())
{
    return Control<T>(window, QString(name), where);
}

template <typename T>
T *Control(const QObject &window, const char *name,
           std::source_location where = std::source_location::current())
{
    return Control<T>(window, QString::fromLatin1(name), where);
}

// The pulse timers of the selection markers, tmrTileSet and tmrMaps, have no object name: a named
// timer is listed in the window dump (tests/app/WindowDumpTest.cpp), and these two never were.
// They are the only timers the window makes without a name, tmrTileSet first (app/layout.cpp).
inline QTimer *PulseTimer(const QObject &window, const char *member,
                          std::source_location where = std::source_location::current())
{
    static const char *const made[] = {"tmrTileSet", "tmrMaps"};
    QList<QTimer *> unnamed;
    for (QTimer *timer : window.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->objectName().isEmpty())
            unnamed << timer;
    if (unnamed.size() == qsizetype(std::size(made)))
        for (qsizetype i = 0; i < unnamed.size(); ++i)
            if (std::strcmp(made[i], member) == 0)
                return unnamed[i];
    missingControlHook(QString::fromLatin1(member), "unnamed pulse QTimer", where);
    return nullptr;
}

} // namespace testsupport
