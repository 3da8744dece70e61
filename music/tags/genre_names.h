#pragma once
// Genre texts of audio-file tags: the ID3v1 genre numbers by name, and the genre frame's
// numbers in parentheses replaced by those names.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

// 0–79 the published ID3v1 names, 80–125 the Winamp extensions followed by "(WINAMP)",
// any other number "Unknown(n)".
QString id3v1GenreName(int number);

// The genre frame's values as one text: a value that is a number, and every "(n)" inside a
// value, becomes the genre's name; "((" stands for a literal "("; "(RX)" and "(CR)" are
// "Remix" and "Cover". Several values are joined by " / ".
QString genreText(const QStringList& values);

}  // namespace poremi
