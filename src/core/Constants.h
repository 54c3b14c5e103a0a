// The constant table of the program and the fixed values that belong with it.
#pragma once

#include <QString>
#include <QtGlobal>

// Index 0..22; anything above 22 is an empty string. Index 7 is the data folder and is created
// (with its parents) when missing.
QString GetVariable(quint8 index);

// The data folder: the documents folder followed by the product's short name.
QString DataFolder();

// Full path of a file directly inside the data folder.
QString DataFilePath(const QString &fileName);

// True when a file name stays directly inside the data folder: not empty, no folder separator,
// not "." or "..". Session names come from session files and name the files derived from them.
bool IsDataFileName(const QString &fileName);

// Full path of the configuration file (data folder + "oxlet.ini").
QString ConfigurationFilePath();

QString HelpPageAddress();
QString DefaultUploadAddress();
QString DefaultDomain();

// Lines of the postal address are joined with a single line feed.
inline constexpr char16_t AddressLineSeparator = u'\n';
// The last-sync time turns red after this many days.
inline constexpr int LastSyncWarningDays = 2;
