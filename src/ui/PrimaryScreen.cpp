/*
 * Builds a screen description from Qt's screen data: the diagonal from the physical size in
 * millimetres, the shorter logical side, and whether any touch-screen input device is registered
 * system-wide.
 */
#include "PrimaryScreen.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
constexpr double MillimetresPerInch = 25.4;
}

TScreenDescription DescribeScreen(const QScreen *screen)
{
    TScreenDescription description;
    if (!screen)
        return description;
    const QSizeF millimetres = screen->physicalSize();
    // A zero or negative physical size leaves the diagonal at its default; for example 300 x 200
    // mm gives a hypotenuse of 360.6 mm, that is 14.2 inches.
    if (millimetres.width() > 0 && millimetres.height() > 0)
        description.DiagonalInches =
            std::hypot(millimetres.width(), millimetres.height()) / MillimetresPerInch;
    const QSize logical = screen->size();
    description.ShorterSide = std::min(logical.width(), logical.height());
    const auto devices = QInputDevice::devices();
    description.TouchScreen = std::any_of(devices.begin(), devices.end(), [](const auto *device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
    return description;
}

TScreenDescription DescribePrimaryScreen()
{
    return DescribeScreen(QGuiApplication::primaryScreen());
}
