// The configuration file the server publishes on its download page.
//
// The download's body is the file as the client stores it: UTF-16 little-endian with a byte-order
// mark, every line ended by CR LF, sent with the content type "text/plain; charset=UTF-16LE" so
// that a client decoding the body by the charset the answer names reads it right. A refusal or an
// error is short ASCII text sent as "text/plain; charset=UTF-8".
#pragma once

#include <QByteArray>
#include <QString>

namespace RefServer {

inline constexpr char ConfigurationContentType[] = "text/plain; charset=UTF-16LE";
inline constexpr char TextContentType[] = "text/plain; charset=UTF-8";

// Reads a configuration to publish: UTF-16 LE (with its byte-order mark, as the client stores it)
// or UTF-8 (as the sample in the repository is kept). False and *error when the file cannot be
// read or is neither.
bool ReadConfigurationText(const QString &path, QString *text, QString *error);

// The body of a download: byte-order mark, then the text in UTF-16 LE with its line ends made CR
// LF.
QByteArray ConfigurationBody(const QString &text);

} // namespace RefServer
