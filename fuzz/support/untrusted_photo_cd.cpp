/*
 * Writes the bytes to a temporary .pcd file and opens it with TPCDAccess. It loads each resolution
 * from 1 to 5 that the file's mask offers. Then, at resolution 1, it loads both reduced formats in
 * all eight transforms, counting the pictures that are not null.
 */
#include "fuzz/support/untrusted_photo_cd.h"

#include "imagelib/photocd/pcd_access.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace poremi::test {

int readUntrustedPhotoCd(const QByteArray& bytes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("untrusted.pcd"));
    QFile file(path);
    // A file that could not be written gives -1, just as one that does not open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return -1;
    file.close();
    TPCDAccess access;
    if (!access.open(path, 24)) return -1;
    int loaded = 0;
    try {
        for (int resolution = 1; resolution <= 5; ++resolution) {
            // Bit n of the mask offers resolution n; e.g. a mask of 0b110 offers resolutions 1 and
            // 2.
            if (!(access.resolutionMask() & (1u << resolution))) continue;
            try {
                access.setResolution(resolution);
            } catch (const EPCDError&) {
                continue;  // 4Base and 16Base are not decoded
            }
            if (!access.load().isNull()) ++loaded;
        }
        // Any Exception from here on ends the pass with the count so far.
        access.setResolution(1);
        for (int format : {pcdFormatGrey256, pcdFormatPalette256}) {
            access.setFormat(format);
            for (int transform = 0; transform < 8; ++transform) {
                access.setTransform(transform);
                if (!access.load().isNull()) ++loaded;
            }
        }
    } catch (const Exception&) {
    }
    return loaded;
}

}  // namespace poremi::test
