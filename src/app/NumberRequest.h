#pragma once
// What a question for a whole number asks and takes, as plain values: built by Messages, shown by
// AskNumber, and recorded by the tests' responders.
#include <QString>

struct NumberRequest {
    QString title;
    QString label;
    int value = 0; // offered
    int minimum = 0;
    int maximum = 0;
};
