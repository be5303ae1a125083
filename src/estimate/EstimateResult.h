#pragma once
// What an estimate operation that can fail reports instead of speaking to
// the user: whether it did what it was asked, and the program's message when
// it did not. A window shows the message through the Ui seam; the
// command-line tool prints it.

#include <QString>

struct EstimateResult {
    bool ok = true;
    QString message;  // empty when nothing went wrong

    static EstimateResult failure(const QString& message) { return {false, message}; }

    explicit operator bool() const { return ok; }
};
