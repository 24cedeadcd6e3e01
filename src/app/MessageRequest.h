#pragma once
// What a message box says and offers, as plain values: built by Messages, shown by MsgBox, and
// recorded by the tests' responders. No widgets here, so the texts can serve without a window.
#include <QString>

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MsgRequest {
    QString text; // lines joined with "\r\n"
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Information;
    QString title;
};
