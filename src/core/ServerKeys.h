// The server keys the device pinned on first use, one per server origin ("https://host:port"):
// keys "ServerKey <origin>" of the device's own section "Appliance", each the base64 SHA-256
// hash of the server certificate's public key. They belong to the device, not to the server:
// a downloaded configuration neither brings nor drops any.
#pragma once

#include "IniDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ServerKeys {

using TPins = QHash<QString, QByteArray>;

TPins FromDocument(const IniDocument &ini);
// The pins of the configuration file; none when it cannot be read.
TPins Read();
// Pins key for origin in the configuration file, replacing a previous pin. False and *error when
// the file could not be written.
bool Store(const QString &origin, const QByteArray &key, QString *error = nullptr);
// For a configuration that replaces the file: drops every pin next brings and copies those of
// current.
void Carry(const IniDocument &current, IniDocument &next);

} // namespace ServerKeys
