/*
 * Builds window captions from one process-wide state by appending each part that is not empty, the
 * long form extending the short one.
 */
#include "platform/Captions.h"

#include <utility>

CaptionState& CaptionState::current()
{
    static CaptionState state;
    return state;
}

// std::exchange hands back the old state as it installs the new one, so nested scopes restore
// correctly only when they end in reverse order.
ScopedCaptionState::ScopedCaptionState(CaptionState state)
    : previous_(std::exchange(CaptionState::current(), std::move(state)))
{
}

ScopedCaptionState::~ScopedCaptionState() { CaptionState::current() = std::move(previous_); }

QString ComposeShortCaption(const QString& component)
{
    const CaptionState& s = CaptionState::current();
    QString c = QStringLiteral("Hortiplan");
    if (!s.ownerName.isEmpty())
        c += " - " + s.ownerName;
    if (!component.isEmpty())
        c += " - " + component;
    return c;
}

QString ComposeCaption(const QString& component)
{
    const CaptionState& s = CaptionState::current();
    QString c = ComposeShortCaption(component);
    if (!s.project.isEmpty())
        c += "  -  " + s.project;
    if (!s.title.isEmpty())
        c += "  -  " + s.title;
    return c;
}
