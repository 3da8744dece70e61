/*
 * Turns SCSI sense data into a message in the user's words, with the key, ASC and ASCQ it came
 * from.
 */
#include "music/cd/scsi_transport.h"

#include "base/format.h"

namespace poremi {

QString senseText(QByteArrayView sense) {
    if (sense.size() < 4) return QStringLiteral("ドライブがエラーを返しました");
    const auto byte = [&](qsizetype i) { return i < sense.size() ? static_cast<unsigned char>(sense[i]) : 0; };
    // Response codes 0x72 and above are read as descriptor format, with key, ASC and ASCQ in bytes
    // 1 to 3. Fixed format keeps them in bytes 2, 12 and 13, and a byte past the end reads as 0.
    const bool descriptorFormat = (byte(0) & 0x7F) >= 0x72;
    const int key = (descriptorFormat ? byte(1) : byte(2)) & 0x0F;
    const int asc = descriptorFormat ? byte(2) : byte(12);
    const int ascq = descriptorFormat ? byte(3) : byte(13);
    QString words;
    // A missing disc (ASC 3A) is named whatever the sense key.
    if (asc == 0x3A)
        words = QStringLiteral("ディスクがありません");
    else if (key == 0x02)
        words = QStringLiteral("ドライブの準備ができていません");
    else if (key == 0x03)
        words = QStringLiteral("ディスクを読み取れません");
    else if (key == 0x05)
        words = QStringLiteral("ドライブがこのコマンドに対応していません");
    else
        words = QStringLiteral("ドライブがエラーを返しました");
    return format(QStringLiteral("%s（センスキー %X、ASC %.2X、ASCQ %.2X）"), {words, key, asc, ascq});
}

}  // namespace poremi
