#pragma once
// The main window's controls and menus are built from tables (layout.cpp, menus.cpp). Each row
// names, with MEMBER or MEMBER_AT, the member of frmMain that receives the built object; the
// member's name is the object's name, so the two can never disagree. The members are private: the
// tables are the static functions of windowrows::LayoutTable and windowrows::MenuTable, which
// frmMain names as its friends.
#include "app/frmMain.h"

#include <QObject>
#include <QString>
#include <type_traits>

namespace windowrows {

// Stores an object in its member; false when the object is not of the member's type.
using Store = bool (*)(frmMain &window, QObject *object, int index);

template <auto Member> bool storeMember(frmMain &window, QObject *object, int)
{
    using Pointer = std::remove_reference_t<decltype(window.*Member)>;
    window.*Member = qobject_cast<Pointer>(object);
    return window.*Member != nullptr;
}

template <auto Array> bool storeElement(frmMain &window, QObject *object, int index)
{
    auto &element = (window.*Array).at(std::size_t(index));
    element = qobject_cast<std::remove_reference_t<decltype(element)>>(object);
    return element != nullptr;
}

// A member of the window, or element `index` of an array member ("lblWidth" 2: lblWidth[2],
// named "lblWidth2").
struct Member {
    Store store = nullptr;
    const char *name = "";
    int index = -1;

    QString objectName(int offset = 0) const
    {
        return index < 0 ? QLatin1String(name) : QLatin1String(name) + QString::number(index + offset);
    }
    // offset counts on from index for the elements of one row that fills several.
    void storeIn(frmMain &window, QObject *object, int offset = 0) const
    {
        object->setObjectName(objectName(offset));
        if (!store(window, object, index < 0 ? -1 : index + offset))
            qFatal("window table: %s is built as the wrong kind for its member", name);
    }
};

} // namespace windowrows

#define MEMBER(m) ::windowrows::Member{&::windowrows::storeMember<&frmMain::m>, #m}
#define MEMBER_AT(m, i) ::windowrows::Member{&::windowrows::storeElement<&frmMain::m>, #m, i}
