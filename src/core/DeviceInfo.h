// The texts that identify an installation to the server and to support: the dotted device name
// and the device information block written into the log.
#pragma once

#include <QString>

class TAuditObj;

struct OSVersionInfo
{
    int Platform = 5;     // 0 Windows, 1 macOS, 2 iOS, 3 Android, 4 WinRT, 5 Linux
    int Architecture = 1; // 0 Intel 32-bit, 1 Intel 64-bit, 2 ARM 32-bit, 3 ARM 64-bit
    int Major = 0;
    int Minor = 0;
    int Build = 0;
};

// The running system as the run-time reports it (on Linux the kernel's major.minor.patch).
OSVersionInfo CurrentOSVersion();

QString PlatformName(int code);
QString ArchitectureName(int code);
QString BitnessText();
QString PlatformDescription();
QString UserPart(const QString &text);
QString DeviceName(TAuditObj &audit);
void AddDeviceInfo(TAuditObj &audit);
