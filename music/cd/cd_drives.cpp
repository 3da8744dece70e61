/*
 * Finds the machine's sr devices, labels them from sysfs, reads each drive's disc through a
 * transport made by a factory, and picks the disc whose CD-TEXT becomes music information. The
 * output of listCdDrives feeds readEveryDrive, whose DriveDisc list feeds ReadCdTextMusicInfo.
 * cdDriveLines and cdDiscChoiceLines build the numbered lines shown for a choice. Cancelling
 * through the progress callback or the chooser gives an empty list or false.
 */
#include "music/cd/cd_drives.h"

#include "base/format.h"
#include "base/user_interface.h"
#include "music/cd/sg_io_transport.h"
#include "music/music_info.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <algorithm>

namespace poremi {
namespace {

// Reads at most 256 bytes and trims them, then pads or cuts the text to exactly width columns,
// because the true flag truncates. A file that cannot be opened gives an empty string.
QString sysfsText(const QString& file, int width) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(in.read(256)).trimmed().leftJustified(width, QLatin1Char(' '), true);
}

}  // namespace

ScsiTransportFactory deviceTransportFactory() {
    return [](const QString& path) { return std::make_unique<SgIoTransport>(path); };
}

QList<CdDrive> listCdDrives(const QString& root) {
    // Only names that are exactly "sr" plus digits are kept, so "sr0p1" and "scd0" are skipped.
    static const QRegularExpression srName(QStringLiteral("^sr(\\d+)$"));
    const QDir dev(QDir(root).filePath(QStringLiteral("dev")));
    QList<std::pair<int, QString>> found;
    for (const QString& name : dev.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = srName.match(name);
        if (match.hasMatch()) found.append({match.captured(1).toInt(), name});
    }
    // Pairs sort by their number first, so sr2 comes before sr10, which a sort by name would
    // reverse.
    std::sort(found.begin(), found.end());
    QList<CdDrive> drives;
    for (const auto& [number, name] : found) {
        const QString device = QDir(root).filePath(QStringLiteral("sys/class/block/%1/device/").arg(name));
        const QString vendor = sysfsText(device + QStringLiteral("vendor"), 8);
        const QString model = sysfsText(device + QStringLiteral("model"), 16);
        QString label = (vendor + model).trimmed();
        // The trimmed vendor and model are checked, so files that hold only blanks also fall back
        // to the device name, such as "sr0".
        if (vendor.trimmed().isEmpty() && model.trimmed().isEmpty()) label = name;
        drives.append(CdDrive{dev.filePath(name), label});
    }
    return drives;
}

QStringList cdDriveLines(const QList<CdDrive>& drives) {
    QStringList lines;
    for (qsizetype i = 0; i < drives.size(); ++i) lines.append(format(QStringLiteral("(%d) %s"), {int(i + 1), drives[i].name}));
    return lines;
}

QList<DriveDisc> readEveryDrive(const QList<CdDrive>& drives, const ScsiTransportFactory& open, const DriveReadProgress& progress) {
    QList<DriveDisc> read;
    for (qsizetype i = 0; i < drives.size(); ++i) {
        // Progress is asked before each drive with the count already done. A false answer discards
        // every disc read so far.
        if (progress && !progress(int(i), int(drives.size()))) return {};
        DriveDisc entry{drives[i], {}, {}};
        // Each drive gets its own transport, which is destroyed at the end of its iteration,
        // before the next drive is opened.
        const std::unique_ptr<ScsiTransport> transport = open(drives[i].path);
        // A read that fails still appends the entry, with an empty disc and the reason, so the
        // list keeps one entry per drive.
        entry.disc = readCdDisc(*transport, &entry.error);
        read.append(entry);
    }
    // A final call reports done equal to total, and it can still cancel the whole result.
    if (progress && !progress(int(drives.size()), int(drives.size()))) return {};
    return read;
}

QStringList cdDiscChoiceLines(const QList<const CdDisc*>& discs) {
    QStringList lines;
    for (qsizetype i = 0; i < discs.size(); ++i) lines.append(format(QStringLiteral("%d:%s"), {int(i + 1), discs[i]->displayName()}));
    return lines;
}

QString noCdTextMessage() { return QStringLiteral("CD TEXTは読み出せませんでした"); }

bool ReadCdTextMusicInfo(const QList<DriveDisc>& read, const CdDiscChooser& choose, TMusicInfo& info) {
    QList<const CdDisc*> kept;
    for (const DriveDisc& entry : read)
        if (entry.disc.hasText()) kept.append(&entry.disc);
    if (kept.isEmpty()) {
        userInterface().showMessage(noCdTextMessage());
        return false;
    }
    qsizetype chosen = 0;
    if (kept.size() > 1) {
        const std::optional<int> answer = choose(cdDiscChoiceLines(kept));
        // An answer outside the kept discs is treated like a cancel.
        if (!answer || *answer < 0 || *answer >= kept.size()) return false;
        chosen = *answer;
    }
    // The disc is converted into a fresh object, and info is replaced as a whole rather than added
    // to.
    TMusicInfo filled;
    CdDiscToMusicInfo(*kept[chosen], filled);
    info = filled;
    return true;
}

}  // namespace poremi
