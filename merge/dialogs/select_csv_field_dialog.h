#pragma once
// "差込み文字の追加" / "差込み文字の設定": one line "[name]value" per field of the merge data,
// the values those of a reference record that the scroll bar picks among the viewed records.

#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class QScrollBar;

namespace poremi {

class TCsvDB;

class TfrmSelectCsvField : public QDialog {
    Q_OBJECT
public:
    // Without loaded data the fields are 項目1, 項目2, … without values.
    TfrmSelectCsvField(TCsvDB& db, bool adding, QWidget* parent = nullptr);

    int field() const;
    void setField(int field);
    // The chosen field's value in the reference record: the object's value at design time.
    QString value() const;
    // The reference record's view position, from 0.
    int record() const;
    void setRecord(int position);

private:
    void fill();

    TCsvDB& db_;
    QListWidget* fields_;
    QScrollBar* records_;
    QLabel* position_;
    QStringList values_;
};

}  // namespace poremi
