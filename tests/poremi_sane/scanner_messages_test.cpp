// The pipe between the program and its scanner helper: what one side writes the other reads back
// whole, and what a broken or lying helper sends is refused without a large allocation.

#include "platform/sane/scanner_messages.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Four bytes of a 32-bit value, most significant first, for building lengths, counts and picture
// fields by hand below.
QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

TEST(ScannerMessages, RequestsAndRepliesComeBackWhole) {
    for (const ScannerRequest& sent : {ScannerRequest::open(QStringLiteral("test:0")),
                                       ScannerRequest::setOption(QStringLiteral("mode"), QStringLiteral("カラー")),
                                       ScannerRequest::setOption(QStringLiteral("preview"), true),
                                       ScannerRequest::setOption(QStringLiteral("tl-x"), 12.5),
                                       ScannerRequest::scan(true)}) {
        // Each request goes through encode and decode. Every field must come back equal, including
        // the Japanese text and the boolean and double values.
        const std::optional<ScannerRequest> read = decodeRequest(encodeRequest(sent));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, sent.kind);
        EXPECT_EQ(read->name, sent.name);
        EXPECT_EQ(read->value, sent.value);
        EXPECT_EQ(read->preview, sent.preview);
    }

    ScannerOption option;
    option.index = 7;
    option.name = QStringLiteral("resolution");
    option.title = QStringLiteral("解像度");
    option.kind = ScannerOption::Kind::Fixed;
    option.unit = ScannerOption::Unit::Dpi;
    option.active = option.settable = option.hasRange = true;
    option.minimum = 1;
    option.maximum = 1200;
    option.step = 0.5;
    option.numbers = {75, 150};
    option.texts = {QStringLiteral("Gray"), QStringLiteral("Color")};
    option.value = 300.0;
    // The second, default-constructed option checks that an unset value comes back invalid rather
    // than as zero or an empty string.
    const std::optional<ScannerReply> options = decodeReply(encodeReply(ScannerReply::optionsChanged({option, {}})));
    ASSERT_TRUE(options && options->options.size() == 2);
    const ScannerOption& back = options->options.first();
    EXPECT_EQ(std::tie(back.index, back.name, back.title, back.kind, back.unit, back.active, back.settable, back.hasRange),
              std::tie(option.index, option.name, option.title, option.kind, option.unit, option.active, option.settable, option.hasRange));
    EXPECT_EQ(std::tie(back.minimum, back.maximum, back.step, back.numbers, back.texts, back.value),
              std::tie(option.minimum, option.maximum, option.step, option.numbers, option.texts, option.value));
    EXPECT_FALSE(options->options.last().value.isValid());

    const std::optional<ScannerReply> devices = decodeReply(encodeReply(ScannerReply::devicesListed(
        {{QStringLiteral("test:0"), QStringLiteral("Noname"), QStringLiteral("frontend-tester"), QStringLiteral("virtual device")}})));
    ASSERT_TRUE(devices && devices->devices.size() == 1);
    // The caption joins vendor and model and puts the device name in parentheses.
    EXPECT_EQ(devices->devices.first().caption(), QStringLiteral("Noname frontend-tester (test:0)"));

    // Odd widths, whose rows QImage pads, in both kinds of picture; a cancelled scan's null image.
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB888}) {
        QImage image(7, 3, format);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) image.setPixelColor(x, y, QColor(x * 30, y * 80, 200));
        const std::optional<ScannerReply> scanned = decodeReply(encodeReply(ScannerReply::scanned(image, true)));
        ASSERT_TRUE(scanned);
        EXPECT_EQ(scanned->image, image);
        EXPECT_TRUE(scanned->preview);
    }
    // A null image must survive the round trip as null, which is how a cancelled scan is told
    // apart from a picture.
    const std::optional<ScannerReply> cancelled = decodeReply(encodeReply(ScannerReply::scanned(QImage(), false)));
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->image.isNull());
    EXPECT_EQ(decodeReply(encodeReply(ScannerReply::failed(QStringLiteral("SANE ERROR : Invalid argument"))))->message,
              QStringLiteral("SANE ERROR : Invalid argument"));
}

TEST(ScannerMessages, BrokenOrLyingMessagesAreRefused) {
    // The start of a hand-made Scanned reply: the kind byte, then one zero byte.
    const QByteArray scannedHeader = QByteArray(1, char(ScannerReply::Kind::Scanned)) + QByteArray(1, '\0');
    // Writes format, width and height as big-endian fields before the pixel bytes. This can state
    // sizes and formats the encoder would never produce.
    const auto picture = [&](qint32 format, qint32 width, qint32 height, const QByteArray& bytes) {
        return scannedHeader + bigEndian(quint32(format)) + bigEndian(quint32(width)) + bigEndian(quint32(height)) + bytes;
    };
    // One default option, encoded properly, which the cases below cut short or corrupt.
    const QByteArray options = encodeReply(ScannerReply::optionsChanged({ScannerOption{}}));
    QByteArray unknownOptionKind = options;
    unknownOptionKind[17] = '\x20';  // after the kind, the count, the index and two empty texts
    // Each payload must decode to nothing. 30000 × 30000 is 900 million pixels sent with no bytes,
    // so refusal has to come from the header alone. 100 × 100 needs 10000 grey bytes and gets
    // 9999. The lengths near four billion must fail before any list of that size is made.
    const struct {
        const char* what;
        QByteArray payload;
    } cases[] = {
        {"empty", {}},
        {"unknown kind", QByteArray(1, '\x09')},
        {"trailing bytes", encodeReply(ScannerReply::finished()) + "x"},
        {"cut short", options.left(options.size() - 3)},
        {"four billion devices", QByteArray(1, char(ScannerReply::Kind::Devices)) + bigEndian(0xffffffffu)},
        {"four billion options", QByteArray(1, char(ScannerReply::Kind::Options)) + bigEndian(0xffffffffu)},
        {"an unknown option kind", unknownOptionKind},
        {"a picture of more pixels than a scanner may send", picture(QImage::Format_RGB888, 30000, 30000, {})},
        {"a picture of fewer bytes than pixels", picture(QImage::Format_Grayscale8, 100, 100, QByteArray(9999, '\0'))},
        {"a picture in another format", picture(QImage::Format_ARGB32, 1, 1, QByteArray(4, '\0'))},
        {"a picture of negative width", picture(QImage::Format_Grayscale8, -5, 2, QByteArray(10, '\0'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refusal is an empty optional, not an exception or a crash.
        EXPECT_FALSE(decodeReply(c.payload));
    }
    // A request with an unknown kind byte, then a valid open request one byte short.
    EXPECT_FALSE(decodeRequest(QByteArray(1, '\x06')));
    EXPECT_FALSE(decodeRequest(encodeRequest(ScannerRequest::open(QStringLiteral("test:0"))).chopped(1)));

    // Framing: messages split anywhere come out whole and in order; a length past any real
    // message breaks the stream instead of being waited for.
    const QByteArray stream = framed("one") + framed({}) + framed("three");
    // Feeding one byte at a time and draining next() after each byte tests that no split point
    // loses or merges a message. The empty middle message must still come out.
    ScannerMessageReader reader;
    QList<QByteArray> messages;
    for (char byte : stream) {
        reader.append(QByteArray(1, byte));
        while (const std::optional<QByteArray> message = reader.next()) messages.append(*message);
    }
    EXPECT_EQ(messages, (QList<QByteArray>{"one", "", "three"}));
    ScannerMessageReader lying;
    // About four billion bytes promised. The reader flags the stream broken at once instead of
    // waiting for them to arrive.
    lying.append(bigEndian(0xfffffff0u));
    EXPECT_FALSE(lying.next());
    EXPECT_TRUE(lying.broken());
}

}  // namespace
}  // namespace poremi
