#pragma once
// The fields of a merge data record and the records of a merge data file.
//
// Splitting: control characters (codes 0–31) end a field and are skipped; a field that starts
// with a double quote runs to the next single double quote, a doubled one standing for one, and
// may hold separators and line breaks; any other field runs to the first control character or
// separator, blanks included. Two separators in a row give an empty field; a separator at the
// end of the record adds none; an empty record has no fields.
//
// Joining: a field holding a character of code 0–32, a double quote or the separator is put in
// double quotes with inner ones doubled; an empty last field is written as "", so that every
// field reads back.

#include <QtCore/QStringList>
#include <QtCore/QStringView>

namespace poremi {

// A comma, or a tab for ".tsv" files.
struct CsvDialect {
    QChar separator = QLatin1Char(',');

    static CsvDialect forFileName(const QString& fileName);
};

QStringList splitCsvFields(QStringView record, CsvDialect dialect = {});
QString joinCsvFields(const QStringList& fields, CsvDialect dialect = {});

// The records of a file's text: they end at CR, LF or CR LF outside a quoted field, so a field
// with a line break reads back whole. A line break at the end adds no empty record.
QStringList csvRecords(QStringView text, CsvDialect dialect = {});

}  // namespace poremi
