/*
 * Holds text as a list of lines. text() joins the lines with CRLF, and setText() splits on CR, LF
 * or CRLF. The lines persist as the custom property "Strings", written as a list of strings.
 */
#include "document/stream/string_list.h"

#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"
#include "document/stream/value_reader.h"
#include "document/stream/value_writer.h"

namespace poremi {

const ClassInfo& TStringList::staticClassInfo() {
    static const ClassInfo info = describeClass<TStringList, TPersistent>("TStringList");
    return info;
}

QString TStringList::text() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        // Every line, the last included, gets CRLF, so {"a","b"} gives "a\r\nb\r\n". An empty list
        // gives an empty string.
        text += QStringLiteral("\r\n");
    }
    return text;
}

void TStringList::setText(const QString& text) {
    lines_.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines_.append(text.mid(start, i - start));
        // CRLF counts as one break, so "a\r\n\nb" gives "a", "", "b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Trailing text without a break becomes the last line. Text that ends with a break adds no
    // empty line, so setText(text()) gives back the same lines.
    if (start < text.size()) lines_.append(text.mid(start));
}

void TStringList::defineProperties(TFiler& filer) {
    filer.defineProperty(
        QStringLiteral("Strings"),
        [this](ValueReader& reader) {
            reader.readListBegin();
            QStringList lines;
            while (!reader.endOfList()) lines.append(reader.readString());
            reader.readListEnd();
            // The lines are replaced only after the list end is read, so a failure midway leaves
            // the old lines.
            lines_ = std::move(lines);
        },
        [this](ValueWriter& writer) {
            writer.writeListBegin();
            for (const QString& line : lines_) writer.writeString(line);
            writer.writeListEnd();
        },
        !lines_.isEmpty());
}

void TStringList::assign(const TPersistent& source) {
    // Only TStringList sources are accepted, and only the lines are copied.
    const auto* other = dynamic_cast<const TStringList*>(&source);
    if (!other) stream_error::invalidCast();
    lines_ = other->lines_;
}

}  // namespace poremi
