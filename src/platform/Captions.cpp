#include "platform/Captions.h"

CaptionState& CaptionState::current()
{
    static CaptionState state;
    return state;
}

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
