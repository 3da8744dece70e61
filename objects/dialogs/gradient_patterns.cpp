/*
 * Keeps the fixed table of gradient colour lists as comma-separated texts and turns each text into
 * a list of TColor on first use. parseColorLiterals splits a text, trims each entry and keeps only
 * '$'-prefixed hexadecimal values that fit in 24 bits. gradientPatterns parses the whole table
 * once into a function-local static, and callers index the result by position.
 */
#include "objects/dialogs/gradient_patterns.h"

#include <QtCore/QStringList>

namespace poremi {
namespace {

// 50 lists of two colours, 17 of three, 2 of four, 11 of five, 2 of six and 2 of seven.
const char* const kPatternTexts[] = {
    "$000000FF,$0000FFFF,$005DD82C",
    "$000000FF,$00FFFFFF",
    "$000080FF,$00FFFFFF",
    "$0000FFFF,$00FFFFFF",
    "$0000FF80,$00FFFFFF",
    "$0000FF00,$00FFFFFF",
    "$0080FF00,$00FFFFFF",
    "$00FFFF00,$00FFFFFF",
    "$00FF8000,$00FFFFFF",
    "$00FF0000,$00FFFFFF",
    "$00FF0080,$00FFFFFF",
    "$00FF00FF,$00FFFFFF",
    "$008000FF,$00FFFFFF",
    "$000B0B73,$00A6A6FF",
    "$000B3F73,$00A6D2FF",
    "$000B7373,$00A6FFFF",
    "$000B733F,$00A6FFD2",
    "$000B730B,$00A6FFA6",
    "$003F730B,$00D2FFA6",
    "$0073730B,$00FFFFA6",
    "$00733F0B,$00FFD2A6",
    "$00730B0B,$00FFA6A6",
    "$00730B3F,$00FFA6D2",
    "$00730B73,$00FFA6FF",
    "$003F0B73,$00D2A6FF",
    "$000000FF,$0000FFFF",
    "$000080FF,$0000FF80",
    "$0000FFFF,$0000FF00",
    "$0000FF80,$0080FF00",
    "$0000FF00,$00FFFF00",
    "$0080FF00,$00FF8000",
    "$00FFFF00,$00FF0000",
    "$00FF8000,$00FF0080",
    "$00FF0000,$00FF00FF",
    "$00FF0080,$008000FF",
    "$00FF00FF,$000000FF",
    "$008000FF,$00007FFF",
    "$002E2EE6,$00000000",
    "$002E8AE6,$00000000",
    "$002EE6E6,$00000000",
    "$002EE68A,$00000000",
    "$002EE62E,$00000000",
    "$008AE62E,$00000000",
    "$00E6E62E,$00000000",
    "$00E68A2E,$00000000",
    "$00FFFFFF,$00000000",
    "$00000000,$00FFFFFF",
    "$00C0C0C0,$00404040",
    "$0000D7FF,$0013458B",
    "$00EBCE87,$00701919",
    "$00C1B6FF,$00800080",
    "$00000080,$006666FF,$00000080",
    "$00004080,$0066B2FF,$00004080",
    "$00008080,$0066FFFF,$00008080",
    "$00008000,$0066FF66,$00008000",
    "$00808000,$00FFFF66,$00808000",
    "$00804000,$00FFB266,$00804000",
    "$00800000,$00FF6666,$00800000",
    "$00800080,$00FF66FF,$00800080",
    "$00FFFFFF,$00FF8000,$00FFFFFF",
    "$00800000,$00FFFFFF,$00800000",
    "$000000FF,$00FFFFFF,$00FF0000",
    "$00008000,$0000FFFF,$000080FF",
    "$00C080FF,$00FFFFFF,$00FFC080",
    "$00400040,$008000FF,$0080FFFF",
    "$0060A0C0,$00DCF8FF,$00306080",
    "$000000FF,$0000FFFF,$0000FF00,$00FF0000",
    "$00000000,$00808080,$00FFFFFF,$00808080",
    "$002626FF,$001F72CC,$0026F6FF,$001FCC80,$0026FF38",
    "$00269CFF,$001FCCC8,$0026FF91,$001FCC21,$008BFF26",
    "$0026FFEB,$001FCC69,$0031FF26,$007BCC1F,$00FFFD26",
    "$0026FF75,$0033CC1F,$00A8FF26,$00CCBF1F,$00FF8626",
    "$004EFF26,$0091CC1F,$00FFE026,$00CC601F,$00FF263C",
    "$00C4FF26,$00CCA81F,$00FF6A26,$00CC1F3C,$00FF26B3",
    "$00FFC426,$00CC491F,$00FF2659,$00CC1F9A,$00D526FF",
    "$00FF4E26,$00CC1F52,$00FF26CF,$009F1FCC,$005F26FF",
    "$00FF2675,$00CC1FB1,$00B926FF,$00411FCC,$002664FF",
    "$00FF26EB,$00891FCC,$004326FF,$001F5BCC,$0026DAFF",
    "$009C26FF,$002A1FCC,$002680FF,$001FBACC,$0026FFAE",
    "$000000FF,$000080FF,$0000FFFF,$0000FF00,$00FF0000,$00FF0080",
    "$00FFFFFF,$00C0C0C0,$00808080,$00404040,$00808080,$00C0C0C0",
    "$000000FF,$000080FF,$0000FFFF,$0000FF00,$00FFFF00,$00FF0000,$00FF0080",
    "$00400000,$00804000,$00C08000,$00FFC080,$00C08000,$00804000,$00400000",
    "$00000000,$00DCDCDC,$00000000",
};

}  // namespace

// Example: " $000000FF, x, $1000000" gives one colour, 0xFF. "x" lacks the '$', and 0x1000000
// exceeds 24 bits, so both are dropped.
QList<TColor> parseColorLiterals(const QString& text) {
    QList<TColor> colors;
    // An empty text splits into one empty part, which is skipped, so the result is an empty list.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString literal = part.trimmed();
        // Entries without the leading '$' are skipped rather than reported.
        if (!literal.startsWith(QLatin1Char('$'))) continue;
        bool ok = false;
        // Base-16 parse of everything after the '$'; ok is false for non-hex digits or a value
        // beyond uint.
        const uint value = literal.mid(1).toUInt(&ok, 16);
        // The top byte must be zero, so only values up to 0xFFFFFF become colours.
        if (ok && value <= 0xFFFFFF) colors.append(TColor(value));
    }
    return colors;
}

const QList<QList<TColor>>& gradientPatterns() {
    // A function-local static is initialised once, thread-safely, and the returned reference stays
    // valid for the rest of the program.
    static const QList<QList<TColor>> patterns = [] {
        QList<QList<TColor>> lists;
        // The texts are plain ASCII, so a Latin-1 conversion reads them exactly.
        for (const char* text : kPatternTexts) lists.append(parseColorLiterals(QString::fromLatin1(text)));
        return lists;
    }();
    return patterns;
}

}  // namespace poremi
