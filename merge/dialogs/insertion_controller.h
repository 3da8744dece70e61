#pragma once
// "CSVデータの一覧": the records of the merge data as a card (the fields of the current record,
// one a line) or as a table (a row per record after its position), with moving between
// records, the header mode, jumping to a record, finding and sorting, and the records that
// printing takes (a range, and a field holding each record's 部数). OK keeps the view, the
// header mode and the printed records; Cancel puts back those the dialog opened with.

#include "merge/merge_selection.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QTableWidget;

namespace poremi {

class CsvRecordModel;
class TCsvDB;

// What the list dialog and its jump and find dialogs offer again, kept by the caller while the
// program runs.
struct InsertionListChoices {
    int position = 0;
    int display = 0;  // TfrmInsertionController::Display
    int jumpNumber = 1;
    QString findText;
    bool findAllFields = false;
    bool findForward = true;
    MergeSelection printed;
    QString printedFile;  // the merge file whose records those are

    // The printed records chosen for the file; all of them once each for another file.
    MergeSelection printedOf(const QString& mergeFile) const { return mergeFile == printedFile ? printed : MergeSelection{}; }
};

class TfrmInsertionController : public QDialog {
    Q_OBJECT
public:
    enum Display { Card = 0, Table = 1 };

    // Starts at the remembered position and display; keeps them in choices as they change.
    TfrmInsertionController(TCsvDB& db, InsertionListChoices& choices, QWidget* parent = nullptr);
    ~TfrmInsertionController() override;

    Display display() const;
    void setDisplay(Display display);
    // The current record's view position, from 0 (0 without records).
    int current() const { return current_; }
    void setCurrent(int position);
    // The field the find and sort dialogs start from: the table's current column, or the
    // card's current line.
    int currentColumn() const;
    void setCurrentColumn(int column);

    // "1件目を項目名にする".
    void setHeaderMode(bool on);
    // The next record from the current one towards the last (forward) or the first whose
    // field (every field when column is −1) contains the text, compared as searching compares;
    // it becomes current. False when none does.
    bool find(const QString& text, int column, bool forward);
    void sortBy(int column, bool descending);

    // The records printing takes, as chosen so far.
    MergeSelection printedRecords() const;
    void setPrintedRecords(const MergeSelection& selection);

    void reject() override;
    void done(int result) override;

private:
    void jump();
    void askFind();
    void askSort();
    void refresh();
    // The range's limits and the field names after the records or fields changed.
    void refreshPrintedChoice();

    TCsvDB& db_;
    InsertionListChoices& choices_;
    QList<int> openedView_;
    bool openedHeaderMode_;
    int current_ = 0;
    QRadioButton* cardChoice_;
    QRadioButton* tableChoice_;
    QStackedWidget* pages_;
    QTableWidget* card_;
    QTableView* table_;
    CsvRecordModel* model_;
    QLabel* status_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QCheckBox* header_;
    QSpinBox* firstPrinted_;
    QSpinBox* lastPrinted_;
    QComboBox* copiesField_;
};

}  // namespace poremi
