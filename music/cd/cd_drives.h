#pragma once
// The CD drives of the machine (/dev/sr0, /dev/sr1, …) and reading the disc of each.

#include "music/cd/cd_disc.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

namespace poremi {

class ScsiTransport;

struct CdDrive {
    QString path;  // "/dev/sr0"
    QString name;  // vendor and product identification, trailing blanks removed
};

// Opens a drive for commands (SG_IO for the machine's drives, recorded answers in tests).
using ScsiTransportFactory = std::function<std::unique_ptr<ScsiTransport>(const QString& path)>;
ScsiTransportFactory deviceTransportFactory();

// The sr devices below root's dev folder in number order, named from
// sys/class/block/srN/device/vendor and model (the device's name when those are missing).
// A drive is listed whether or not the user may open it.
QList<CdDrive> listCdDrives(const QString& root = QStringLiteral("/"));

// "(1) VENDOR PRODUCT", one line per drive.
QStringList cdDriveLines(const QList<CdDrive>& drives);

struct DriveDisc {
    CdDrive drive;
    CdDisc disc;
    QString error;  // why nothing could be read
};

// Told before each drive with the drives done and their total; answering false cancels.
using DriveReadProgress = std::function<bool(int done, int total)>;

// Reads the disc of every drive in order; empty when progress cancels.
QList<DriveDisc> readEveryDrive(const QList<CdDrive>& drives, const ScsiTransportFactory& open,
                                const DriveReadProgress& progress = {});

// The drive choice: one line per disc, answered with the chosen line's index or none when
// cancelled.
using CdDiscChooser = std::function<std::optional<int>(const QStringList& lines)>;

// "1:Album", "2:Other", … for the discs.
QStringList cdDiscChoiceLines(const QList<const CdDisc*>& discs);

// The music information of the discs that carry CD-TEXT: none shows the message
// "CD TEXTは読み出せませんでした" and gives false; one is taken; several are offered to choose
// (false when cancelled). info is filled only on true.
bool ReadCdTextMusicInfo(const QList<DriveDisc>& read, const CdDiscChooser& choose, TMusicInfo& info);

// What every reader says when no disc gave CD-TEXT.
QString noCdTextMessage();

}  // namespace poremi
