#pragma once
// Window captions shared by the manager and every component window.

#include <QString>

// The application-wide values the captions are made of. Owner: start-up
// sets the owner name, the manager keeps project and title current (the
// drawing editor the title while it runs); every window only reads them.
// Code that needs a caption state of its own for a while (a test, a tool)
// sets it through ScopedCaptionState, which puts the previous one back.
struct CaptionState {
    QString ownerName;   // the installation's owner (practice) name
    QString title;       // current drawing title
    QString project;     // current project name

    static CaptionState& current();
};

// Puts `state` in force for its lifetime (empty by default) and the state
// that was in force back when it ends.
class ScopedCaptionState {
public:
    explicit ScopedCaptionState(CaptionState state = {});
    ~ScopedCaptionState();
    ScopedCaptionState(const ScopedCaptionState&) = delete;
    ScopedCaptionState& operator=(const ScopedCaptionState&) = delete;

private:
    CaptionState previous_;
};

// "Hortiplan[ - owner][ - component][  -  project][  -  title]"
QString ComposeCaption(const QString& component);
// "Hortiplan[ - owner][ - component]"
QString ComposeShortCaption(const QString& component);
