#pragma once
// The two-column grid of the input-list dialogs: a header row, rows painted in the colours of
// their selection, a drag from one row onto another, Shift ranges and, where editable, an edit
// box over the second cell of the current row (Enter or a double click opens it; Enter or
// leaving it stores, Esc drops it).

#include "music/bulkedit/row_selection.h"

#include <QtWidgets/QAbstractScrollArea>

class QLineEdit;

namespace poremi {

class InputListGrid final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit InputListGrid(QWidget* parent = nullptr);

    void setHeaders(const QString& first, const QString& second);
    // The texts of the rows; the selection is kept, moved into the rows when they are fewer.
    void setRows(const QStringList& firstColumn, const QStringList& secondColumn);
    int rowCount() const { return int(first_.size()); }
    void setFirstColumnWidth(int pixels);
    void setFirstColumnCentred(bool centred);
    // A drag starts only on the second column (the first column just selects).
    void setDragFromSecondColumnOnly(bool only) { dragFromSecondOnly_ = only; }
    void setEditable(bool editable) { editable_ = editable; }

    const RowSelection& selection() const { return selection_; }
    // Selection changes by the dialogs (a moved entry), shown at once.
    void setSelection(const RowSelection& selection);
    int rowHeight() const;
    // Rows from 1; the header is row 0. In viewport coordinates.
    QRect cellRect(int row, int column) const;
    int rowAt(QPoint viewportPoint) const;

    QLineEdit* editor() const { return editor_; }
    bool isEditing() const;
    void openEditor();
    // Stores the edit box's text (valueEdited) and closes it; nothing when it is not open.
    void commitEditor();

signals:
    void selectionChanged();
    void rowDropped(int fromRow, int ontoRow);
    void valueEdited(int row, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintCell(QPainter& painter, int row, int column, const QString& text, const QColor& color) const;
    void updateScrollRange();
    void scrollToCurrent();
    void changed();
    void closeEditor();
    int firstColumnWidth() const;

    QStringList first_;
    QStringList second_;
    QString firstHeader_;
    QString secondHeader_;
    RowSelection selection_;
    QLineEdit* editor_;
    int firstWidth_ = 80;
    bool firstCentred_ = false;
    bool dragFromSecondOnly_ = false;
    bool editable_ = false;
    int editingRow_ = 0;  // the row of the open edit box, 0 when none
};

}  // namespace poremi
