#pragma once
// One SCSI command to a drive and its answer. The drive's own transport sends it through the
// operating system; tests replay answers recorded before.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace poremi {

struct ScsiAnswer {
    bool ok = false;     // the command reached the drive and ended with status GOOD
    QByteArray data;     // what the drive sent back (at most the length asked for)
    QByteArray sense;    // the drive's sense data when it reported a problem
    QString error;       // why the command failed, in the user's words
};

class ScsiTransport {
public:
    virtual ~ScsiTransport() = default;
    // Sends the command block and reads at most dataLength bytes back (none when 0). Waits at
    // most kTimeoutMs.
    virtual ScsiAnswer execute(QByteArrayView commandBlock, int dataLength) = 0;

    static constexpr int kTimeoutMs = 10000;
};

// The sense data's key, additional code and qualifier in words ("ディスクがありません" …).
QString senseText(QByteArrayView sense);

}  // namespace poremi
