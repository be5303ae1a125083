#pragma once
// Shared look of the settings dialogs.

class QWidget;

namespace settingsui {

// Title bar only (no close, minimise or help icons), at the given size,
// centred on the screen. Call it once the dialog's layout is set.
void placeFixedDialog(QWidget& dialog, int width, int height);

} // namespace settingsui
