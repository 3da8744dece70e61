#pragma once
// Bytes of a drive's answers as the unsigned numbers they are.

#include <QtCore/QByteArrayView>

namespace poremi {

inline int byteAt(QByteArrayView bytes, qsizetype i) { return static_cast<unsigned char>(bytes[i]); }

}  // namespace poremi
