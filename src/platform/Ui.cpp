/*
 * Holds the one global Ui, with a ConsoleUi standing in while none is installed, and counts nested
 * BusyCursor objects so that only the outermost switches the hourglass.
 */
#include "platform/Ui.h"

#include <cstdio>

namespace {
ConsoleUi& fallback()
{
    static ConsoleUi ui;
    return ui;
}
Ui* installed = nullptr;
} // namespace

Ui& Ui::current() { return installed ? *installed : fallback(); }

// Takes no ownership: ui must outlive its installation. Null brings the fallback back.
Ui* Ui::install(Ui* ui) { return std::exchange(installed, ui); }

int BusyCursor::depth_ = 0;

BusyCursor::BusyCursor()
{
    if (depth_++ == 0)
        Ui::current().setBusy(true);
}

BusyCursor::~BusyCursor()
{
    if (--depth_ == 0)
        Ui::current().setBusy(false);
}

MsgResult ConsoleUi::message(const QString& text, MsgIcon, MsgButtons buttons, QWidget*)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    }
    return MsgResult::Ok;
}
