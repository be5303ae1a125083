/*
 * Shows each message of a settings result in turn whatever its ok flag says, since a step can
 * succeed and still have something to report.
 */
#include "settings/ui/ShowSettingsMessages.h"

#include "platform/Ui.h"

bool ShowSettingsMessages(const SettingsResult& result, QWidget* parent)
{
    for (const QString& message : result.messages)
        Ui::current().message(message, MsgIcon::Error, MsgButtons::Ok, parent);
    return result.ok;
}
