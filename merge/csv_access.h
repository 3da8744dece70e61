#pragma once
// The record view over a merge table: which rows take part, in which order. View position p
// shows row rowOf(p).

#include "base/error.h"
#include "merge/array_data.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <functional>

namespace poremi {

class TCSVData;
class TCSVStringList;

class ECSVAccess : public Exception {
public:
    using Exception::Exception;
};

class TCSVAccess {
public:
    using Filter = std::function<bool(const QStringList& fields)>;
    using RecordCompare = std::function<int(const QStringList& a, const QStringList& b)>;

    explicit TCSVAccess(TCSVData& data) : data_(data) {}

    int count() const { return view_.count(); }
    // Throw "Out Of Index" for a position outside the view.
    int rowOf(int position) const;
    // Through the table's shared current record.
    TCSVStringList& recordAt(int position);
    // Appends a row; returns its position.
    int add(int row);
    void clear() { view_.clear(); }
    // Every row (for which the filter holds), in row order.
    void rebuild();
    // By the record compare function; rows stay where they are.
    void sortView();

    QList<int> rows() const;
    void setRows(const QList<int>& rows);

    void setFilter(Filter filter) { filter_ = std::move(filter); }
    void setCompare(RecordCompare compare) { compare_ = std::move(compare); }

private:
    TCSVData& data_;
    mutable TIntArray view_;
    Filter filter_;
    RecordCompare compare_;
};

}  // namespace poremi
