// MusicBrainz and the Cover Art Archive against servers inside the test (127.0.0.1 only), with
// answers shaped like the service's documented JSON: releases, media, credits, the politeness
// the service asks for, and every way a cover can be wrong.

#include "music/album_info.h"
#include "music/musicbrainz/musicbrainz_lookup.h"
#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::FakeRequest;
using test::FakeResponse;

// One release on two media. The second medium holds a track with its own credit and a track whose
// title and length exist only in its recording.
const char* const kTwoMedia = R"({
  "releases": [{
    "id": "rel-1", "title": "二枚組", "date": "2001-02-03", "country": "JP",
    "artist-credit": [{"name": "歌手A", "joinphrase": " feat. ", "artist": {"name": "Singer A"}}, {"name": "歌手B", "joinphrase": ""}],
    "media": [
      {"position": 1, "format": "CD", "track-count": 1, "discs": [{"id": "disc-one"}],
       "tracks": [{"position": 1, "title": "一", "length": 245499}]},
      {"position": 2, "format": "CD", "track-count": 2, "discs": [{"id": "disc-two"}],
       "tracks": [{"position": 1, "title": "二", "length": 232500, "artist-credit": [{"name": "客演"}]},
                  {"position": 2, "recording": {"title": "三", "length": 61000}}]}
    ]}]})";

TEST(MusicBrainzReleases, CreditsJoinAndTheMediumOfTheDiscMakesTheAlbum) {
    const auto releases = parseMusicBrainzReleases(kTwoMedia);
    ASSERT_TRUE(releases && releases->size() == 1);
    const MusicBrainzRelease& release = releases->first();
    // Credits are joined from their credited names and join phrases, so the artist's own name,
    // Singer A, isn't used.
    EXPECT_EQ(release.artist, QStringLiteral("歌手A feat. 歌手B"));
    EXPECT_EQ(release.caption(), QStringLiteral("歌手A feat. 歌手B / 二枚組 (2001-02-03, JP, CD)"));
    // disc-two is found by its disc id even though the track count passed is 9, which no medium
    // has.
    const MusicBrainzMedium* medium = release.mediumOf(QStringLiteral("disc-two"), 9);
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(medium->position, 2);
    // For an id that no medium has, the medium with the given track count of 1 is chosen.
    EXPECT_EQ(release.mediumOf(QStringLiteral("unknown"), 1)->position, 1) << "by the track count";
    TAlbumInfo album;
    fillAlbum(release, *medium, album);
    ASSERT_EQ(album.trackCount(), 2);
    EXPECT_EQ(album.tracks()[0].artist(), QStringLiteral("客演"));
    // 232,500 ms is 232.5 s, which rounds to the even 232 and shows as 3:52.
    EXPECT_EQ(album.tracks()[0].time(), QStringLiteral("3:52")) << "232.5 s rounds to the even second";
    EXPECT_EQ(album.tracks()[1].title(), QStringLiteral("三")) << "the recording's title";
    EXPECT_EQ(album.tracks()[1].artist(), release.artist);
    EXPECT_EQ(album.tracks()[1].time(), QStringLiteral("1:01"));
    // Empty text, a top-level array, a releases field that isn't an array, cut-off JSON and HTML
    // all give no result.
    for (const char* broken : {"", "[]", "{\"releases\": 3}", "{\"releases\": [", "<html></html>"})
        EXPECT_FALSE(parseMusicBrainzReleases(broken)) << broken;
    EXPECT_TRUE(parseMusicBrainzReleases("{\"releases\": [1, \"x\", {}]}")) << "odd entries are passed over";
}

class MusicBrainzTest : public ::testing::Test {
protected:
    // Each request the server takes records the milliseconds since the clock started, so tests can
    // check the spacing between requests. Members are built in the order they are declared, so
    // handler exists before server, and server is destroyed first.
    MusicBrainzTest() : network(poremiUserAgent(QStringLiteral("0.1"))), server([this](const FakeRequest& request) {
                            times.append(clock.elapsed());
                            return handler(request);
                        }) {
        // The direct proxy choice keeps requests to the local server from going through any
        // configured proxy.
        network.setProxy(ProxyChoice::direct());
        clock.start();
    }
    // Runs one lookup to its end; choice picks the release when several are offered. The loop runs
    // only while the lookup is still Running, because a lookup that ended inside start has already
    // sent finished, and the loop would then wait forever.
    MusicBrainzLookup::Outcome lookUp(MusicBrainzLookup& lookup, const MusicBrainzDisc& disc, int choice = 0) {
        QEventLoop loop;
        QObject::connect(&lookup, &MusicBrainzLookup::finished, &loop, &QEventLoop::quit);
        QObject::connect(&lookup, &MusicBrainzLookup::releasesFound, &lookup, [&lookup, choice, this](const QList<MusicBrainzRelease>& releases) {
            offered = releases;
            lookup.choose(choice);
        });
        lookup.start(disc);
        if (lookup.outcome() == MusicBrainzLookup::Outcome::Running) loop.exec();
        return lookup.outcome();
    }

    NetworkAccess network;
    QElapsedTimer clock;
    QList<qint64> times;
    std::function<FakeResponse(const FakeRequest&)> handler;
    test::FakeHttpServer server;
    QList<MusicBrainzRelease> offered;
    // The disc id, the table of contents string used by the fallback request, and a track count of
    // 2.
    MusicBrainzDisc disc{QStringLiteral("disc-two"), QStringLiteral("1 2 40000 150 20000"), 2};
};

TEST_F(MusicBrainzTest, AnUnknownIdFallsBackToTheTableOfContentsPolitely) {
    // The disc id lookup answers 404. The table of contents lookup answers with an extra release,
    // rel-0 with two empty tracks, placed first, so two releases are offered.
    handler = [](const FakeRequest& request) {
        if (request.target.startsWith("/ws/2/discid/disc-two")) return test::answer(404, "{\"error\": \"Not Found\"}");
        QByteArray both = QByteArray(kTwoMedia);
        both.replace("\"releases\": [{", "\"releases\": [{\"id\": \"rel-0\", \"title\": \"別盤\", \"media\": [{\"tracks\": [{}, {}]}]}, {");
        return test::answer(200, both);
    };
    MusicBrainzLookup lookup(network, server.url(QString()));
    // Choice 1 picks the second release offered, rel-1.
    ASSERT_EQ(lookUp(lookup, disc, 1), MusicBrainzLookup::Outcome::Found) << lookup.reason().toStdString();
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].target, "/ws/2/discid/disc-two?inc=artist-credits+recordings&fmt=json");
    // The table of contents goes into the toc query with its spaces turned into '+'.
    EXPECT_EQ(server.requests()[1].target, "/ws/2/discid/-?toc=1+2+40000+150+20000&inc=artist-credits+recordings&fmt=json");
    EXPECT_GE(times[1] - times[0], PoliteRequests::kSpacingMs) << "one request a second";
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(lookup.releaseId(), QStringLiteral("rel-1"));
    EXPECT_EQ(lookup.album().title(), QStringLiteral("二枚組"));
    EXPECT_EQ(lookup.album().trackCount(), 2);
}

TEST_F(MusicBrainzTest, ABusyServerIsWaitedOutOnceThenReported) {
    int calls = 0;
    bool busyTwice = false;
    handler = [&](const FakeRequest&) {
        ++calls;
        // The first call, and every call once busyTwice is set, answers 503 with a Retry-After of
        // one second.
        if (calls == 1 || busyTwice) return test::answer(503, "", {{"Retry-After", "1"}});
        return test::answer(200, kTwoMedia);
    };
    MusicBrainzLookup lookup(network, server.url(QString()));
    ASSERT_EQ(lookUp(lookup, disc), MusicBrainzLookup::Outcome::Found);
    // The single busy answer is waited out and the retry succeeds, which makes two calls.
    EXPECT_EQ(calls, 2);
    busyTwice = true;
    MusicBrainzLookup busy(network, server.url(QString()));
    EXPECT_EQ(lookUp(busy, disc), MusicBrainzLookup::Outcome::Failed);
    EXPECT_EQ(busy.reason(), QStringLiteral("サーバーが混み合っています"));
    // Two more calls: the first busy answer is retried once, and the second busy answer is
    // reported as a failure.
    EXPECT_EQ(calls, 4);
}

TEST_F(MusicBrainzTest, UnknownDiscsAndBrokenAnswersEndWithoutAnAlbum) {
    handler = [](const FakeRequest& request) {
        // A 200 answer that isn't JSON counts as a failure, while a 404 means the disc is unknown.
        if (request.target.contains("broken")) return test::answer(200, "<html>maintenance</html>");
        return test::answer(404, "{\"error\": \"Not Found\"}");
    };
    MusicBrainzLookup unknown(network, server.url(QString()));
    EXPECT_EQ(lookUp(unknown, {QStringLiteral("none"), QString(), 2}), MusicBrainzLookup::Outcome::NotFound);
    MusicBrainzLookup broken(network, server.url(QString()));
    EXPECT_EQ(lookUp(broken, {QStringLiteral("broken"), QString(), 2}), MusicBrainzLookup::Outcome::Failed);
    EXPECT_EQ(broken.reason(), QStringLiteral("MusicBrainzの応答が正しくありません"));
    // A failed lookup leaves the album without tracks.
    EXPECT_EQ(broken.album().trackCount(), 0);
}

// Encodes a 20 × 10 red picture in the given format, so a decoded cover must come back at that
// size.
QByteArray pictureBytes(const char* format) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

TEST_F(MusicBrainzTest, CoversArePicturesOrClearMessages) {
    handler = [](const FakeRequest& request) {
        // Value 2 of the split is the second path segment, the release id, as in the
        // "/release/<id>/front-500" shape of the loop redirect below.
        const QByteArray id = request.target.split('/').value(2);
        if (id == "png") return test::answer(200, pictureBytes("PNG"));
        // jpeg is reached through one redirect to /jpeg-file, which the fetch must follow.
        if (id == "jpeg") return test::answer(302, "", {{"Location", "/jpeg-file"}});
        if (request.target == "/jpeg-file") return test::answer(200, pictureBytes("JPEG"));
        if (id == "html") return test::answer(200, "<html>not a picture</html>");
        // 30 << 20 bytes is 30 MiB, which is expected to be refused as too large.
        if (id == "huge") return test::answer(200, QByteArray(30 << 20, 'x'));
        // Each redirect adds an x to the id, so the target changes every time but never stops
        // redirecting.
        if (id.startsWith("loop")) return test::answer(302, "", {{"Location", "/release/" + id + "x/front-500"}});
        return test::answer(404, "");
    };
    const struct {
        const char* id;
        const char* reason;
    } cases[] = {{"png", ""}, {"jpeg", ""}, {"html", "カバー画像ではありません"}, {"huge", "応答が大きすぎます"},
                 {"loop", "転送先が多すぎるか安全ではありません"}, {"none", "カバー画像がありません"}};
    for (const auto& c : cases) {
        CoverArtFetch fetch(network, server.url(QString()));
        QEventLoop loop;
        QObject::connect(&fetch, &CoverArtFetch::finished, &loop, &QEventLoop::quit);
        fetch.start(QString::fromLatin1(c.id));
        loop.exec();
        EXPECT_EQ(fetch.reason(), QString::fromUtf8(c.reason)) << c.id;
        // An empty reason means success, and only then is a picture expected.
        EXPECT_EQ(fetch.picture().isNull(), *c.reason != 0) << c.id;
        if (!fetch.picture().isNull()) {
            EXPECT_EQ(fetch.picture().size(), QSize(20, 10)) << c.id;
        }
    }
}

}  // namespace
}  // namespace poremi
