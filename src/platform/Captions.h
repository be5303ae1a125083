#pragma once
// Window captions shared by the manager and every component window.

#include <QString>

// The application-wide values the captions are made of. The manager and the
// drawing editor keep them current; every window reads them.
struct CaptionState {
    QString ownerName;   // the installation's owner (practice) name
    QString title;       // current drawing title
    QString project;     // current project name

    static CaptionState& current();
};

// "Hortiplan[ - owner][ - component][  -  project][  -  title]"
QString ComposeCaption(const QString& component);
// "Hortiplan[ - owner][ - component]"
QString ComposeShortCaption(const QString& component);
