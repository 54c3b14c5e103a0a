// What the benchmark programs share: a private home folder per configuration size with the
// generated configuration installed, a full audit session, and the process's resident memory.
#pragma once

#include "ConfigurationGenerator.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>

class TAuditObj;

namespace Bench {

// Points HOME at a private folder for this size (made on first use and kept until the program
// ends) whose data folder holds the generated configuration; the configuration is written afresh
// when it was changed since. False and *error when it cannot be written.
bool UseHome(const ConfigurationSize &size, QString *error, const QString &serverAddress = {});
// The configuration file's bytes as installed by UseHome for that size.
QByteArray InstalledConfiguration(const ConfigurationSize &size);
// Writes the bytes as the configuration file of the current home.
bool WriteConfiguration(const QByteArray &bytes, QString *error);
// The text encoded as the server sends it: UTF-16 LE with a byte-order mark.
QByteArray Utf16File(const QString &text);

// A full session as the audit window records it: 160 observations on ten pages, each with a
// moment, a hand action and a long note, scratch pads on the group heads, a comment, and the
// transaction register filled up to its 1,000 entries. The name carries the number, so that
// sessions of one run do not share files.
void RecordFullSession(TAuditObj &audit, int number);

// Writes `count` saved sessions of a hospital network into the current home's data folder, through
// the audit object's setters and writer: a unit among the first five facilities' first four, an
// auditor among twenty, a day in the two years before March 2026, 20 to 160 observations with
// notes and timed hand actions; a quarter set aside after upload (.bak). False and *error when a
// file could not be written.
bool WriteSavedSessions(int count, QString *error);

// Resident set size and its peak since the last reset, in KiB, from /proc/self/status; -1 when
// the value cannot be read.
qint64 ResidentKiB();
qint64 PeakResidentKiB();
// Makes the peak start again from the current resident size (Linux 4.0 and later).
bool ResetPeakResident();

// Registers fn once per size as "<name>/<size>", in the order of AllSizes().
void RegisterPerSize(const char *name,
                     const std::function<void(benchmark::State &, const ConfigurationSize &)> &fn,
                     const std::function<void(benchmark::internal::Benchmark *)> &tune = {});

// Runs the registered benchmarks with a Qt core application (the data folder and the program's
// version need one); the body of every benchmark program's main.
int RunBenchmarks(int argc, char **argv);

} // namespace Bench
