#pragma once
// What a settings operation reports instead of speaking to the user: whether
// it did what it was asked, and the program's messages for the user (in the
// order they arose). A window shows the messages through the Ui seam
// (ShowSettingsMessages); the command-line tool prints them.

#include <QString>
#include <QStringList>

struct SettingsResult {
    bool ok = true;
    QStringList messages;  // empty when nothing went wrong

    static SettingsResult failure(const QString& message) { return {false, {message}}; }

    explicit operator bool() const { return ok; }

    // Takes in the outcome of a further step: its messages, and its failure.
    SettingsResult& operator+=(const SettingsResult& step)
    {
        ok = ok && step.ok;
        messages += step.messages;
        return *this;
    }
};
