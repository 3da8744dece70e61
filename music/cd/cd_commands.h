#pragma once
// The commands sent to a CD drive, each with its command block: INQUIRY, TEST UNIT READY and
// READ TOC/PMA/ATIP (format 5, the CD-TEXT packs; format 0 with MSF addresses, the tracks).

#include "music/cd/scsi_transport.h"

#include <QtCore/QByteArray>
#include <optional>

namespace poremi {

// The 24 characters of vendor and product identification; none when the device does not
// answer or is neither a CD-ROM (type 5) nor a write-once (type 4) device.
std::optional<QByteArray> inquireCdDrive(ScsiTransport& transport, QString* error = nullptr);

// TEST UNIT READY: true when a disc is in and the drive can read it.
bool driveReady(ScsiTransport& transport, QString* error = nullptr);

// The CD-TEXT packs (the answer after its 4-byte header): the header is read first, then the
// whole answer at the length it gives. None when either command fails.
std::optional<QByteArray> readCdTextPacks(ScsiTransport& transport, QString* error = nullptr);

// READ TOC format 0 in MSF from track 0 (1024 bytes at most), or the lead-out alone (track 0xAA,
// 12 bytes).
ScsiAnswer readTocTracks(ScsiTransport& transport);
ScsiAnswer readTocLeadOut(ScsiTransport& transport);

}  // namespace poremi
