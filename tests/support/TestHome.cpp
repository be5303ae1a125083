/*
 * Swaps HORTIPLAN_HOME for the temporary directory and later restores it, unsetting it again if it
 * was not set before.
 */
#include "TestHome.h"

TestHome::TestHome()
{
    hadPrevious_ = qEnvironmentVariableIsSet("HORTIPLAN_HOME");
    previous_ = qgetenv("HORTIPLAN_HOME");
    qputenv("HORTIPLAN_HOME", dir_.path().toUtf8());
}

TestHome::~TestHome()
{
    if (hadPrevious_)
        qputenv("HORTIPLAN_HOME", previous_);
    else
        qunsetenv("HORTIPLAN_HOME");
}

QString TestHome::path() const { return dir_.path() + '/'; }
