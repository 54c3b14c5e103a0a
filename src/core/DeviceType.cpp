/*
 * Decides whether the program runs on a phone, a tablet or a desktop. DeviceTypeOfScreen
 * classifies a screen description. RegisterPrimaryScreen stores the result in an atomic, so
 * GetDeviceType can read it from any thread. On every call GetDeviceType checks the environment
 * variable first, then the stored screen type, and falls back to a desktop.
 */
#include "DeviceType.h"

#include <QDebug>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {
constexpr double PhoneDiagonalInches = 7;
constexpr int PhoneShorterSide = 600;
// The type of the registered screen, or -1 before the user interface has described one.
std::atomic<int> screenDeviceType{-1};
} // namespace

TDeviceType DeviceTypeOfScreen(const TScreenDescription &screen)
{
    // A size of 0 means unknown and never counts as small. A 6.1-inch diagonal gives a phone; a
    // diagonal of 0 with a shorter side of 800 and touch gives a tablet.
    const bool smallDiagonal =
        screen.DiagonalInches > 0 && screen.DiagonalInches < PhoneDiagonalInches;
    const bool narrow = screen.ShorterSide > 0 && screen.ShorterSide < PhoneShorterSide;
    if (smallDiagonal || narrow)
        return dtPhone;
    return screen.TouchScreen ? dtTablet : dtDesktop;
}

bool DeviceTypeFromName(const QString &name, TDeviceType *type)
{
    static const std::pair<QString, TDeviceType> names[] = {
        {u"phone"_s, dtPhone}, {u"tablet"_s, dtTablet}, {u"desktop"_s, dtDesktop}};
    // The name is trimmed and compared without case, so " Tablet " matches. On false, *type is
    // left as it was.
    for (const auto &[text, value] : names)
        if (name.trimmed().compare(text, Qt::CaseInsensitive) == 0) {
            *type = value;
            return true;
        }
    return false;
}

void RegisterPrimaryScreen(const TScreenDescription &screen)
{
    screenDeviceType = DeviceTypeOfScreen(screen);
}

TDeviceType GetDeviceType()
{
    const QString forced = qEnvironmentVariable("OXLET_DEVICE_TYPE");
    TDeviceType type = dtDesktop;
    if (!forced.isEmpty()) {
        if (DeviceTypeFromName(forced, &type))
            return type;
        // Said once: the variable is read on every call.
        static std::atomic<bool> warned{false};
        // The exchange lets only the first failing call warn, even when threads race.
        if (!warned.exchange(true))
            qWarning().noquote() << u"OXLET_DEVICE_TYPE=%1 names no device type (phone, tablet, "
                                    u"desktop); the screen decides."_s.arg(forced);
    }
    // The stored -1 means no screen has been registered yet, which gives a desktop.
    const int registered = screenDeviceType;
    return registered < 0 ? dtDesktop : static_cast<TDeviceType>(registered);
}
