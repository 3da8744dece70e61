#pragma once
// The merge database: the one merge table of the application with its record view, filled
// from the file the document names. The application owns one and hands it to whoever prints
// or shows records.

#include "base/text_file_encoding.h"
#include "merge/csv_access.h"
#include "merge/csv_data.h"

#include <QtCore/QStringList>

namespace poremi {

class TCsvDB {
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

    TCsvDB();
    TCsvDB(const TCsvDB&) = delete;
    TCsvDB& operator=(const TCsvDB&) = delete;

    // Reads the file (UTF-8 or CP932; tab-separated when it ends in ".tsv") with the header
    // mode given, views every record and names the fields. Throws the user's message when the
    // file cannot be read; the database is then cleared.
    void load(const QString& fileName, bool headerMode = false);
    // The same from bytes already read.
    void loadBytes(const QByteArray& bytes, CsvDialect dialect, bool headerMode = false);
    void clear();

    bool loaded() const { return loaded_; }
    const QString& fileName() const { return fileName_; }
    TextFileEncoding encoding() const { return encoding_; }

    int recordCount() const { return access_.count(); }
    int rowOf(int position) const { return access_.rowOf(position); }
    // A copy of the fields of view position p: later reads do not change it.
    QStringList recordAt(int position) { return access_.recordAt(position).fields(); }
    int addToView(int row) { return access_.add(row); }
    void clearView() { access_.clear(); }
    QList<int> viewRows() const { return access_.rows(); }
    void setViewRows(const QList<int>& rows) { access_.setRows(rows); }

    int fieldCount() const { return data_.maxFieldCount(); }
    // The header's fields in header mode, else "項目1", "項目2", … as named at loading.
    QStringList fieldNames() const;

    bool headerMode() const { return data_.headerMode(); }
    // Moves the first row into the header or back, keeping the records of the view and their
    // order.
    void setHeaderMode(bool on);

    // Orders the view by a field, compared as searching compares, then as written ignoring
    // case, then code by code.
    void sortView(int column, bool descending);

    TCSVData& data() { return data_; }
    const TCSVData& data() const { return data_; }

private:
    TCSVData data_;
    TCSVAccess access_;
    bool loaded_ = false;
    QString fileName_;
    TextFileEncoding encoding_ = TextFileEncoding::Cp932;
    QStringList defaultNames_;
};

}  // namespace poremi
