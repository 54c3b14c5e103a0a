// Which kind of device the program runs on: it decides which audit window opens. The user
// interface describes the primary screen at start; the core decides from that description, and
// the environment variable OXLET_DEVICE_TYPE (phone, tablet or desktop) overrides it for kiosks,
// demos and tests.
#pragma once

#include "Types.h"

#include <QString>

struct TScreenDescription
{
    // The physical diagonal; 0 when the screen does not report its size.
    double DiagonalInches = 0;
    // The shorter side in logical pixels; 0 when unknown.
    int ShorterSide = 0;
    bool TouchScreen = false;
};

// A phone when the diagonal is under 7 inches or the shorter side under 600 logical pixels, a
// tablet when a touch screen is present, a desktop otherwise.
TDeviceType DeviceTypeOfScreen(const TScreenDescription &screen);
// "phone", "tablet" or "desktop" in any case; false for anything else.
bool DeviceTypeFromName(const QString &name, TDeviceType *type);
// Remembers the primary screen for GetDeviceType; any thread may ask afterwards.
void RegisterPrimaryScreen(const TScreenDescription &screen);
// OXLET_DEVICE_TYPE when it names a type, else the registered screen's type, else a desktop.
TDeviceType GetDeviceType();
