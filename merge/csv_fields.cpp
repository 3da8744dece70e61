#include "merge/csv_fields.h"

namespace poremi {
namespace {

bool isLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Reads one record from pos. With stopAtLineBreak a line break outside a quoted field ends it
// (pos is left after the break); otherwise line breaks are control characters like any other.
// Returns where the record's text ends; fields, when given, receive its fields.
qsizetype readRecord(QStringView text, qsizetype& pos, CsvDialect dialect, bool stopAtLineBreak,
                     QStringList* fields) {
    const qsizetype n = text.size();
    const QChar separator = dialect.separator;
    qsizetype end = n;
    // Skips control characters; false when a line break ended the record.
    const auto skipControls = [&]() {
        while (pos < n && text[pos].unicode() < 32 && text[pos] != separator) {
            if (stopAtLineBreak && isLineBreak(text[pos])) {
                end = pos;
                if (text[pos] == QLatin1Char('\r') && pos + 1 < n && text[pos + 1] == QLatin1Char('\n')) ++pos;
                ++pos;
                return false;
            }
            ++pos;
        }
        return true;
    };
    if (!skipControls()) return end;
    while (pos < n) {
        QString field;
        if (text[pos] == QLatin1Char('"')) {
            ++pos;
            while (pos < n) {
                if (text[pos] == QLatin1Char('"')) {
                    if (pos + 1 < n && text[pos + 1] == QLatin1Char('"')) {
                        if (fields) field += QLatin1Char('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                if (fields) field += text[pos];
                ++pos;
            }
        } else {
            const qsizetype start = pos;
            while (pos < n && text[pos].unicode() >= 32 && text[pos] != separator) ++pos;
            if (fields) field = text.mid(start, pos - start).toString();
        }
        if (fields) fields->append(field);
        if (!skipControls()) return end;
        if (pos < n && text[pos] == separator) {
            ++pos;
            if (!skipControls()) return end;
        }
    }
    return n;
}

bool needsQuotes(const QString& field, QChar separator) {
    for (const QChar c : field)
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == separator) return true;
    return false;
}

}  // namespace

CsvDialect CsvDialect::forFileName(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive)) return {QLatin1Char('\t')};
    return {};
}

QStringList splitCsvFields(QStringView record, CsvDialect dialect) {
    QStringList fields;
    qsizetype pos = 0;
    readRecord(record, pos, dialect, false, &fields);
    return fields;
}

QString joinCsvFields(const QStringList& fields, CsvDialect dialect) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line += dialect.separator;
        const QString& field = fields[i];
        // An empty last field written bare would read back as no field at all.
        const bool emptyLast = field.isEmpty() && i == fields.size() - 1;
        if (!emptyLast && !needsQuotes(field, dialect.separator)) {
            line += field;
            continue;
        }
        line += QLatin1Char('"');
        line += QString(field).replace(QLatin1Char('"'), QLatin1String("\"\""));
        line += QLatin1Char('"');
    }
    return line;
}

QStringList csvRecords(QStringView text, CsvDialect dialect) {
    QStringList records;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = pos;
        const qsizetype end = readRecord(text, pos, dialect, true, nullptr);
        records.append(text.mid(start, end - start).toString());
    }
    return records;
}

}  // namespace poremi
