/*
 * Feeds untrusted bytes into the CD readers and picks the reader from the first byte modulo 5.
 * Every disc that comes out goes through useAll, which turns it into an album, prints its form and
 * computes both disc ids. Cue sheets and cdrdao TOC files go through readRipped, which splits the
 * input at its first NUL into the sheet and the contents that FuzzedCueFiles serves. The drive
 * case splits the rest in half into the CD-TEXT and TOC answers that FuzzedDrive serves.
 */
#include "fuzz/support/untrusted_cd.h"

#include "base/error.h"
#include "music/album_form.h"
#include "music/album_info.h"
#include "music/cd/cd_disc.h"
#include "music/cd/cdrdao_toc.h"
#include "music/cd/cue_sheet.h"
#include "music/cd/disc_ids.h"
#include "music/cd/scsi_transport.h"

#include <QtCore/QHash>

namespace poremi::test {
namespace {

// Everything a disc gives, as the command line prints it.
int useAll(const CdDisc& disc) {
    TAlbumInfo album;
    CdDiscToAlbum(disc, album);
    // A form text without the title line gives -1, which a caller can tell apart from any track
    // count.
    if (!albumFormText(album).startsWith(QStringLiteral("title: "))) return -1;
    cddbDiscId(disc.toc);
    musicBrainzDiscId(disc.toc);
    (void)disc.displayName();
    return album.trackCount();
}

// Files of a fuzzed cue sheet: sizes from their names, the CD-TEXT file from the input.
class FuzzedCueFiles final : public CueFiles {
public:
    explicit FuzzedCueFiles(QByteArray cdText) : cdText_(std::move(cdText)) {}
    // The size comes from the name's hash, so each name has a fixed but varied length. It is 2352
    // times the frame count that audioFrames gives for the same name; e.g. a remainder of 10 gives
    // 23520 bytes and 10 frames.
    std::optional<qint64> size(const QString& name) override { return qint64(qHash(name) % 400000) * 2352; }
    std::optional<qint64> audioFrames(const QString& name) override { return qint64(qHash(name) % 400000); }
    // Every file asked for gets the same bytes: those after the input's first NUL.
    std::optional<QByteArray> contents(const QString&) override { return cdText_; }

private:
    QByteArray cdText_;
};

// A drive that answers every command with the same bytes of its kind.
class FuzzedDrive final : public ScsiTransport {
public:
    FuzzedDrive(QByteArray cdText, QByteArray toc) : cdText_(std::move(cdText)), toc_(std::move(toc)) {}
    ScsiAnswer execute(QByteArrayView block, int length) override {
        // Anything but a READ TOC command (0x43) of at least three bytes succeeds with no data.
        if (block.size() < 3 || block[0] != 0x43) return ScsiAnswer{true, {}, {}, {}};
        // Format 5 in byte 2 asks for CD-TEXT; every other format gets the TOC bytes, cut to the
        // length asked for.
        return ScsiAnswer{true, (block[2] == 5 ? cdText_ : toc_).left(length), {}, {}};
    }

private:
    QByteArray cdText_;
    QByteArray toc_;
};

int readRipped(const QByteArray& bytes, bool cdrdao) {
    // Without a NUL, the whole input is the sheet and the file contents are empty.
    const qsizetype nul = bytes.indexOf('\0');
    FuzzedCueFiles files(nul < 0 ? QByteArray() : bytes.mid(nul + 1));
    const QByteArray sheet = nul < 0 ? bytes : bytes.left(nul);
    try {
        return useAll(cdrdao ? parseCdrdaoToc(sheet, files) : parseCueSheet(sheet, files));
    } catch (const Exception&) {
        return 0;
    }
}

}  // namespace

int readUntrustedCd(const QByteArray& bytes) {
    if (bytes.isEmpty()) return 0;
    const QByteArray rest = bytes.mid(1);
    // Remainder 3 is the only one that falls to the default case; e.g. first byte 7 gives 2, a cue
    // sheet, and 8 gives 3, the whole drive.
    switch (static_cast<unsigned char>(bytes[0]) % 5) {
    case 0: {
        CdDisc disc;
        disc.text = parseCdTextPacks(rest);
        return useAll(disc);
    }
    case 1: {
        CdDisc disc;
        // A TOC answer that does not parse leaves the disc's default TOC, which is still used.
        if (const std::optional<CdToc> toc = parseTocAnswer(rest)) disc.toc = *toc;
        return useAll(disc);
    }
    case 2:
        return readRipped(rest, false);
    case 4:
        return readRipped(rest, true);
    default: {
        const qsizetype half = rest.size() / 2;
        FuzzedDrive drive(rest.left(half), rest.mid(half));
        return useAll(readCdDisc(drive));
    }
    }
}

}  // namespace poremi::test
