#pragma once
// The input panel of the text-input step: one row per wizard text that is an input item with a
// caption, in the label's stacking order from the frontmost: the caption in navy and a field,
// one line for a text of fewer than two lines, else a box of all its lines. Fields write their
// text into their objects when they lose the focus after a change and on Enter.

#include <QtWidgets/QWidget>

#include <vector>

class QLabel;

namespace poremi {

class TDrawObject;
class TLOText;
class TMusicInfo;

class TfrmQelWizardTextInput final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstRowTop = 8;
    static constexpr int kFieldLeft = 88;

    explicit TfrmQelWizardTextInput(QWidget* parent = nullptr);
    ~TfrmQelWizardTextInput() override;

    // Rows for the objects, given from the frontmost to the backmost; the objects must outlive
    // the rows (until the next build or clear).
    void build(const std::vector<TDrawObject*>& frontToBack);
    int fieldCount() const { return int(rows_.size()); }
    // The field of row i (a QLineEdit or a QPlainTextEdit) and its caption label.
    QWidget* field(int row) const;
    QLabel* captionLabel(int row) const;
    // The message shown when no row was made.
    QLabel* emptyMessage() const { return empty_; }

    // Every one-line field takes what its caption binds to, empty when nothing, and is
    // written back; multi-line fields stay as they are.
    void fillFromMusicInfo(const TMusicInfo& music);
    // Writes every field into its object.
    void applyAll();
    // After the question, empties every one-line field and writes it back; false when the
    // user did not agree.
    bool clearAll();
    // "一括編集": the captions with the first lines of the fields. On OK a changed value
    // becomes the first line of its object (a one-line text is the value, " " when empty;
    // further lines stay) and the fields show the objects again. False when cancelled.
    bool bulkEdit();

signals:
    // A field was written into its object.
    void objectsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* caption = nullptr;
        QWidget* field = nullptr;
        TLOText* object = nullptr;
        QString captionText;
        bool multiLine = false;
    };
    void clearRows();
    void layoutFields();
    void writeRow(const Row& row);
    void writeIfChanged(const Row& row);
    void setOneLineText(const Row& row, const QString& text);
    void showObjectText(const Row& row);

    std::vector<Row> rows_;
    QLabel* empty_;
    int fieldLeft_ = kFieldLeft;
};

}  // namespace poremi
