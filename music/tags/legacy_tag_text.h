#pragma once
// Bytes of tag fields that carry no encoding of their own (ID3v1 fields, ID3v2 frames marked
// Latin-1, RIFF INFO texts). Japanese taggers wrote CP932 there, newer ones UTF-8.

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace poremi {

enum class LegacyTagEncoding {
    Japanese,  // valid UTF-8 is UTF-8, anything else CP932
    Latin1,    // Western files whose accented letters would otherwise read as Japanese
};

// The bytes up to the first NUL, decoded, trailing blanks removed.
QString decodeLegacyTagText(QByteArrayView bytes, LegacyTagEncoding encoding);

// Makes TagLib decode such fields this way from now on (TagLib's handlers are process-wide).
void useLegacyTagEncoding(LegacyTagEncoding encoding);
LegacyTagEncoding legacyTagEncoding();

}  // namespace poremi
