// A session file as JSON for people who support the program: every field as stored, the
// transaction register, the fault the reader found and the compliance of what loaded.
#pragma once

#include "SessionFile.h"

#include <QJsonObject>
#include <QString>

QJsonObject SessionJson(const TSessionFile &session, const QString &path, qint64 size);
