#pragma once
// The merge data table: raw rows, one per record, parsed on demand, with an optional header
// row. Text only: the merge database decodes and encodes the file's bytes.

#include "base/error.h"
#include "merge/csv_fields.h"

#include <QtCore/QStringList>
#include <functional>

namespace poremi {

class ECSVDataBase : public Exception {
public:
    using Exception::Exception;
};

// The fields of one record. Reading beyond the fields gives an empty text; writing beyond them
// first adds empty fields up to the index.
class TCSVStringList {
public:
    int count() const { return int(fields_.size()); }
    QString at(int i) const { return i >= 0 && i < count() ? fields_[i] : QString(); }
    // Negative indexes are ignored.
    void set(int i, const QString& value);
    const QStringList& fields() const { return fields_; }
    void setFields(const QStringList& fields);
    // Splits the record; the change is reported once, when done.
    void setLine(QStringView line, CsvDialect dialect = {});
    QString line(CsvDialect dialect = {}) const { return joinCsvFields(fields_, dialect); }
    void clear() { setFields({}); }

    // Called after every change.
    std::function<void()> changed;

private:
    void notify() {
        if (changed) changed();
    }

    QStringList fields_;
};

class TCSVDataBase {
public:
    // Orders two texts: negative, 0 or positive.
    using Compare = std::function<int(const QString&, const QString&)>;

    virtual ~TCSVDataBase() = default;

    virtual const QStringList& rows() const = 0;
    virtual void assignRows(const QStringList& rows) = 0;
    // Parses row i into the shared current record and returns it; row i becomes current.
    // Every call overwrites what the last one returned.
    virtual TCSVStringList& record(int i) = 0;
    virtual void setRecord(int i, const QStringList& fields) = 0;
    // The header line (in header mode) and every row, each followed by CR LF.
    virtual QString saveToText() = 0;
    // Every line becomes a row; in header mode with more than one line, the first is the header.
    virtual void loadFromText(QStringView text) = 0;
    virtual void sort(int column) = 0;
    // The first row whose field column equals value, or −1.
    virtual int find(int column, const QString& value) const = 0;
};

class TCSVData : public TCSVDataBase {
public:
    explicit TCSVData(CsvDialect dialect = {});
    TCSVData(const TCSVData&) = delete;
    TCSVData& operator=(const TCSVData&) = delete;

    CsvDialect dialect() const { return dialect_; }
    void setDialect(CsvDialect dialect) { dialect_ = dialect; }

    const QStringList& rows() const override { return rows_; }
    void assignRows(const QStringList& rows) override;
    TCSVStringList& record(int i) override;
    void setRecord(int i, const QStringList& fields) override;
    QString saveToText() override;
    void loadFromText(QStringView text) override;
    void sort(int column) override;
    int find(int column, const QString& value) const override;

    // The fields of row i, without touching the current record.
    QStringList fieldsOf(int i) const;

    bool headerMode() const { return headerMode_; }
    // Switching on moves the first row into the header, switching off puts the header back as
    // the first row. Returns whether a row moved.
    bool setHeaderMode(bool on);
    // Whether the header holds a row of the file: a file of one line keeps it as a record.
    bool hasHeaderRow() const { return hasHeaderRow_; }
    const TCSVStringList& header() const { return header_; }
    TCSVStringList& header() { return header_; }
    // The most fields of any row, and of the header in header mode.
    int maxFieldCount() const;

    bool isModified() const { return modified_; }
    void setCompare(Compare compare) { compare_ = std::move(compare); }
    void clear();

private:
    void checkRow(int i) const;
    int compare(const QString& a, const QString& b) const;

    CsvDialect dialect_;
    QStringList rows_;
    TCSVStringList current_;
    int currentRow_ = -1;
    TCSVStringList header_;
    bool headerMode_ = false;
    bool hasHeaderRow_ = false;
    bool modified_ = false;
    Compare compare_;
};

}  // namespace poremi
