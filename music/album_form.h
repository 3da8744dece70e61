#pragma once
// The plain-text form in which the command line prints an album: "key: value" header lines,
// one tab-separated line per track (number, title, artist, time, album), then further
// "key: value" lines. Tabs and line breaks inside values are written as blanks, so every
// record stays on its line and every track line has exactly five fields.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace poremi {

class TAlbumInfo;

// A value on one line of the form: tabs and line breaks become blanks.
QString albumFormField(QString value);

QString albumFormText(const TAlbumInfo& album, const QList<QPair<QString, QString>>& extraLines = {});

}  // namespace poremi
