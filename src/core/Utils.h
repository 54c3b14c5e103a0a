// Small stateless helpers used across the program.
#pragma once

#include "DateTimeFloat.h"
#include "DeviceType.h"
#include "Types.h"

#include <QString>

// "5.9.5.0" from the build; "?" when the build carries no version.
QString GetAppVersion();

// Hands the heap's freed pages back to the system (glibc keeps them otherwise): after a large
// read whose working memory is gone, so that the program's resident size is what it holds.
void ReleaseFreedHeap();

QString FormatElapsedPart(int value, int width, const QString &unit);
// The two largest units of a duration (days as a date-time difference).
QString FormatElapsedTime(TDateTime duration, bool zero);
// All four units of a duration.
QString FormatElapsedTimeFull(TDateTime duration, bool zero);

QString PadLeft(const QString &text, int width, QChar fill);
QString BoolToDigit(bool value);
QString EnumDisplayName(const QString &name, const QString &search, const QString &replacement,
                        int count);

// "Win64" on 64-bit Windows, "Linux64" on 64-bit Linux.
QString GetPlatformName();
bool IsHTTPURL(const QString &text);
// Deletes every file of the folder matching a wildcard mask ("*.nubo"); failures are skipped.
void DeleteFilesByMask(const QString &folder, const QString &mask);

QString GetDeviceName();
QString GetDeviceModel();
QString GetDeviceManufacturer();
QString GetMACAddress();
