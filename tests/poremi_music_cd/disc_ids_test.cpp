// Disc ids from tables of contents: libdiscid's published vectors, and a ripped disc's cue
// sheet against cdrdao's toc2cddb reading the same disc.

#include "music/cd/cd_toc.h"
#include "music/cd/cue_sheet.h"
#include "music/cd/disc_ids.h"
#include "tool_runner.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

CdToc tocOf(const QList<int>& starts, int leadOut) {
    CdToc toc;
    for (qsizetype i = 0; i < starts.size(); ++i) toc.tracks.append(CdTocTrack{int(i) + 1, starts[i], false});
    toc.leadOut = leadOut;
    return toc;
}

TEST(DiscIds, PublishedTwentyTwoTrackDisc) {
    const CdToc toc = tocOf({150, 9700, 25887, 39297, 53795, 63735, 77517, 94877, 107270, 123552, 135522, 148422, 161197,
                             174790, 192022, 205545, 218010, 228700, 239590, 255470, 266932, 288750},
                            303602);
    EXPECT_EQ(musicBrainzDiscId(toc), QStringLiteral("xUp1F2NkfP8s8jaeFn_Av3jNEI4-"));
    EXPECT_EQ(cddbDiscId(toc), QStringLiteral("370fce16"));
}

// The published disc whose data track was left out: with its data track in a second session
// the MusicBrainz id stays the same.
TEST(DiscIds, EnhancedCdLeavesTheDataTrackOut) {
    const QList<int> audio = {150, 17510, 33275, 45910, 57805, 78310, 94650, 109580, 132010, 149160, 165115, 177710, 203325,
                              215555, 235590};
    EXPECT_EQ(musicBrainzDiscId(tocOf(audio, 258725)), QStringLiteral("TqvKjMu7dMliSfmVEBtrL7sBSno-"));
    EXPECT_EQ(cddbDiscId(tocOf(audio, 258725)), QStringLiteral("b60d770f"));
    CdToc enhanced = tocOf(audio, 300000);
    enhanced.tracks.append(CdTocTrack{16, 258725 + CdToc::kSessionGap, true});
    EXPECT_EQ(musicBrainzDiscId(enhanced), QStringLiteral("TqvKjMu7dMliSfmVEBtrL7sBSno-"));
    // The lookup by table of contents sees the same audio part: 15 tracks, the audio lead-out.
    EXPECT_EQ(musicBrainzToc(enhanced),
              QStringLiteral("1 15 258725 150 17510 33275 45910 57805 78310 94650 109580 132010 149160 165115 177710 203325 "
                             "215555 235590"));
    EXPECT_NE(cddbDiscId(enhanced), QStringLiteral("b60d770f"));  // CDDB counts every track
}

TEST(DiscIds, EmptyTocHasNoIds) {
    EXPECT_TRUE(cddbDiscId(CdToc()).isEmpty());
    EXPECT_TRUE(musicBrainzDiscId(CdToc()).isEmpty());
    EXPECT_TRUE(musicBrainzToc(CdToc()).isEmpty());
}

struct Toc2cddb {
    QList<int> offsets;
    QString discId;
};

// toc2cddb finds the audio files from the folder it runs in.
Toc2cddb runToc2cddb(const QString& folder, const QString& tocFile) {
    bool ok = false;
    const QString out = QString::fromLatin1(test::runTool(QStringLiteral("toc2cddb"), {tocFile}, &ok, folder));
    Toc2cddb result;
    static const QRegularExpression offset(QStringLiteral("^#\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    for (auto match = offset.globalMatch(out); match.hasNext();) result.offsets.append(match.next().captured(1).toInt());
    static const QRegularExpression id(QStringLiteral("^DISCID=(\\w+)$"), QRegularExpression::MultilineOption);
    result.discId = id.match(out).captured(1);
    return result;
}

// One BINARY image with an index 00 gap and a PREGAP, described both as a cue sheet and as
// cdrdao's table of contents.
TEST(DiscIds, CueSheetGivesTheOffsetsAndIdOfToc2cddb) {
    QTemporaryDir folder;
    QFile image(folder.filePath(QStringLiteral("disc.bin")));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly) && image.resize(qint64(41234) * 2352));
    image.close();
    const QByteArray cue =
        "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 03:58:10\n"
        "    INDEX 01 04:00:00\n  TRACK 03 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 07:30:20\n";
    QFile toc(folder.filePath(QStringLiteral("disc.toc")));
    ASSERT_TRUE(toc.open(QIODevice::WriteOnly));
    toc.write("CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 03:58:10\nTRACK AUDIO\nFILE \"disc.bin\" 03:58:10 03:32:10\nSTART 00:01:65\n"
              "TRACK AUDIO\nPREGAP 00:02:00\nFILE \"disc.bin\" 07:30:20\n");
    toc.close();
    const Toc2cddb expected = runToc2cddb(folder.path(), toc.fileName());
    FolderCueFiles files(folder.path());
    const CdDisc disc = parseCueSheet(cue, files);
    QList<int> starts;
    for (const CdTocTrack& track : disc.toc.tracks) starts.append(track.start);
    EXPECT_EQ(starts, expected.offsets);
    EXPECT_EQ(cddbDiscId(disc.toc), expected.discId);
    EXPECT_EQ(disc.toc.leadOut, 150 + 41234 + 150);
}

}  // namespace
}  // namespace poremi
