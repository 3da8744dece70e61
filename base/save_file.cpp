/*
 * Opens unbuffered so that each short write shows at once and cancels the pending commit.
 */
#include "base/save_file.h"

namespace poremi {

bool SaveFile::open(OpenMode mode) { return QSaveFile::open(mode | QIODevice::Unbuffered); }

qint64 SaveFile::writeData(const char* data, qint64 length) {
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length) cancelWriting();
    return written;
}

}  // namespace poremi
