/*
 * Reads the bytes as the template index under /templates. It asks for the genres of three fixed
 * sections and of each bracketed header found in the decoded text. It also asks for the folder of
 * every genre index from -1 to one past the last.
 */
#include "fuzz/support/untrusted_template_index.h"

#include "base/text_file_encoding.h"
#include "templates/template_group.h"

#include <QtCore/QRegularExpression>

namespace poremi::test {

int readUntrustedTemplateIndex(const QByteArray& bytes) {
    TTemplateGroup group;
    group.read(bytes, QStringLiteral("/templates"));
    int genres = 0;
    // The sections the bytes seem to name, and some they do not.
    QStringList sections{QStringLiteral("CD"), QString(), QStringLiteral("*")};
    // Captures a bracketed header's text at a line start after optional spaces; e.g. "  [ CD ]"
    // gives " CD ", which is trimmed to "CD".
    static const QRegularExpression header(QStringLiteral("^\\s*\\[([^\\]\\n]*)\\]"), QRegularExpression::MultilineOption);
    const QString text = decodeTextFile(bytes).text;
    for (auto match = header.globalMatch(text); match.hasNext();) sections << match.next().captured(1).trimmed();
    for (const QString& section : sections) {
        const QStringList names = group.genres(section);
        genres += int(names.size());
        // Indexes -1 and names.size() ask for folders just outside the genre list.
        for (int i = -1; i <= int(names.size()); ++i) group.folder(section, i);
    }
    return genres;
}

}  // namespace poremi::test
