// The primary screen as the device-type decision needs it: its physical diagonal, its shorter
// side in logical pixels and whether a touch screen is attached.
#pragma once

#include "DeviceType.h"

class QScreen;

// The description of a screen, with the touch screens the system reports; an absent screen
// gives an empty description (a desktop).
TScreenDescription DescribeScreen(const QScreen *screen);
TScreenDescription DescribePrimaryScreen();
