#pragma once
// A fresh, empty data home for one test: $HORTIPLAN_HOME points into a
// temporary directory for the test's lifetime.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestHome {
public:
    TestHome();
    ~TestHome();
    QString path() const;  // ends with '/'
    QString file(const QString& relative) const { return path() + relative; }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
