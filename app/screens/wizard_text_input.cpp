/*
 * Builds and keeps the rows of the text-input panel. build() makes a caption and a field for each
 * eligible text object and stacks them in a column. layoutFields then aligns every field after the
 * widest caption and stretches it to the panel's width, and does so again on each resize. Edits
 * reach the objects through writeRow, which line edits trigger through editingFinished and boxes
 * through a focus-out event filter; writeRow then emits objectsChanged. Rows hold raw pointers to
 * the objects, so clearRows detaches and deletes the widgets before the rows are rebuilt or the
 * panel goes.
 */
#include "app/screens/wizard_text_input.h"

#include "base/user_interface.h"
#include "document/model/draw_object.h"
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"
#include "objects/text_object.h"
#include "objects/wizard_text.h"
#include "templates/caption_binding.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <cstdlib>

namespace poremi {
namespace {

constexpr int kCaptionLeft = 8;
constexpr int kRightGap = 8;
// Captions start 8 pixels in, fields end 8 pixels before the right edge, and fields start 12
// pixels after the widest caption.
constexpr int kCaptionGap = 12;

// Example: "a\nb" gives two lines, and an empty box gives one empty line.
QStringList linesOf(const QPlainTextEdit& edit) { return edit.toPlainText().split(QLatin1Char('\n')); }

}  // namespace

TfrmQelWizardTextInput::TfrmQelWizardTextInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmQelWizardTextInput"));
    empty_ = new QLabel(QStringLiteral("このテンプレートに入力文字項目はありません"), this);
    empty_->setObjectName(QStringLiteral("NoInputItems"));
    empty_->move(kCaptionLeft, kFirstRowTop);
    empty_->adjustSize();
    empty_->hide();
}

// The objects may be gone before the fields; no focus change may write into them.
TfrmQelWizardTextInput::~TfrmQelWizardTextInput() { clearRows(); }

// at() throws on a row out of range instead of reading past the rows.
QWidget* TfrmQelWizardTextInput::field(int row) const { return rows_.at(std::size_t(row)).field; }

QLabel* TfrmQelWizardTextInput::captionLabel(int row) const { return rows_.at(std::size_t(row)).caption; }

void TfrmQelWizardTextInput::clearRows() {
    for (Row& row : rows_) {
        // The field may be the focus widget whose focus-out would write into a freed object.
        row.field->removeEventFilter(this);
        // Disconnecting also drops the editingFinished handler, so neither path can reach the
        // object.
        row.field->disconnect(this);
        delete row.field;
        delete row.caption;
    }
    rows_.clear();
}

void TfrmQelWizardTextInput::build(const std::vector<TDrawObject*>& frontToBack) {
    clearRows();
    int top = kFirstRowTop;
    // A first width for the fields, at least 40; layoutFields replaces it once the caption column
    // is known.
    const int width = std::max(this->width() - 96, 40);
    for (TDrawObject* object : frontToBack) {
        const auto* input = dynamic_cast<const IDOWizardInput*>(object);
        auto* text = dynamic_cast<TLOText*>(object);
        // Skipped unless the object is both a wizard input and a text, its input is enabled and it
        // has a caption.
        if (!input || !text || !input->wizInputEnable() || input->wizInputCaption().isEmpty()) continue;
        Row row;
        row.object = text;
        row.captionText = input->wizInputCaption();
        row.caption = new QLabel(row.captionText, this);
        QPalette navy = row.caption->palette();
        navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
        row.caption->setPalette(navy);
        row.caption->adjustSize();
        row.caption->move(kCaptionLeft, top + 2);
        if (text->text().size() < 2) {
            auto* edit = new QLineEdit(wizardFieldText(text->text()), this);
            edit->setGeometry(kFieldLeft, top, width, edit->sizeHint().height());
            // The index is taken before push_back, so it is this row's position. The row is looked
            // up at each call because the vector may move its elements as it grows.
            connect(edit, &QLineEdit::editingFinished, this, [this, index = rows_.size()] { writeIfChanged(rows_.at(index)); });
            row.field = edit;
            top += edit->height() * 3 / 2;
        } else {
            auto* box = new QPlainTextEdit(this);
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
            box->setPlainText(text->text().join(QLatin1Char('\n')));
            // Reset so that a box counts as changed only after the user types.
            box->document()->setModified(false);
            const int fontHeight = std::abs(box->fontMetrics().height());
            // Example: a font height of 16 and three lines give 16 * 3 + 8 = 56, and the next row
            // starts 56 + 12 lower.
            const int height = fontHeight * int(text->text().size()) + fontHeight / 2;
            box->setGeometry(kFieldLeft, top, width, height);
            // A QPlainTextEdit has no editingFinished, so its focus-out is watched through
            // eventFilter instead.
            box->installEventFilter(this);
            row.field = box;
            row.multiLine = true;
            top += height + fontHeight * 3 / 4;
        }
        row.caption->show();
        row.field->show();
        rows_.push_back(row);
    }
    int widest = 0;
    for (const Row& row : rows_) widest = std::max(widest, row.caption->width());
    // Example: a widest caption of 70 pixels puts every field at 82.
    fieldLeft_ = widest + kCaptionGap;
    layoutFields();
    empty_->setVisible(rows_.empty());
    // Leaves the same margin below the last row as above the first.
    setMinimumHeight(top + kFirstRowTop);
}

void TfrmQelWizardTextInput::layoutFields() {
    for (const Row& row : rows_) {
        QRect geometry = row.field->geometry();
        geometry.moveLeft(fieldLeft_);
        geometry.setWidth(std::max(width() - fieldLeft_ - kRightGap, 20));
        row.field->setGeometry(geometry);
    }
}

void TfrmQelWizardTextInput::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFields();
}

bool TfrmQelWizardTextInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (const Row& row : rows_)
            if (row.field == watched) writeIfChanged(row);
    }
    // The event is passed on, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void TfrmQelWizardTextInput::writeIfChanged(const Row& row) {
    if (row.multiLine ? static_cast<QPlainTextEdit*>(row.field)->document()->isModified()
                      : static_cast<QLineEdit*>(row.field)->isModified())
        writeRow(row);
}

void TfrmQelWizardTextInput::writeRow(const Row& row) {
    if (row.multiLine) {
        auto* box = static_cast<QPlainTextEdit*>(row.field);
        row.object->setText(linesOf(*box));
        box->document()->setModified(false);
    } else {
        auto* edit = static_cast<QLineEdit*>(row.field);
        // A one-line field is stored through wizardStoredLines, while a box is split into its
        // lines as typed.
        row.object->setText(wizardStoredLines(edit->text()));
        // Clearing the modified flag stops a later focus-out or Enter from writing the same text
        // again.
        edit->setModified(false);
    }
    emit objectsChanged();
}

void TfrmQelWizardTextInput::setOneLineText(const Row& row, const QString& text) {
    static_cast<QLineEdit*>(row.field)->setText(text);
    // Written back even when the text did not change.
    writeRow(row);
}

void TfrmQelWizardTextInput::fillFromMusicInfo(const TMusicInfo& music) {
    for (const Row& row : rows_) {
        // A caption bound to nothing gives an empty field.
        if (!row.multiLine) setOneLineText(row, boundCaptionValue(row.captionText, music).value_or(QString()));
    }
}

void TfrmQelWizardTextInput::applyAll() {
    for (const Row& row : rows_) writeRow(row);
}

bool TfrmQelWizardTextInput::bulkEdit() {
    // Pending edits are written first, so the dialog shows each object's current first line.
    for (const Row& row : rows_) writeIfChanged(row);
    QStringList captions;
    QStringList firstLines;
    for (const Row& row : rows_) {
        captions.append(row.captionText);
        firstLines.append(wizardFieldText(row.object->text()));
    }
    TfrmEditInputList dialog(this);
    dialog.load(captions, firstLines);
    if (dialog.exec() != QDialog::Accepted) return false;
    bool changed = false;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const QString& value = dialog.values().at(qsizetype(k));
        // Values are matched to rows by position; an unchanged value leaves its object alone.
        if (value == firstLines.at(qsizetype(k))) continue;
        const Row& row = rows_[k];
        QStringList lines = row.object->text();
        // Only the first line was shown: the others of a longer text are kept.
        if (row.multiLine)
            lines.first() = value;
        else
            lines = wizardStoredLines(value);
        row.object->setText(lines);
        // The field is refreshed from the object and marked unmodified, so no later focus-out
        // writes the old field text back.
        showObjectText(row);
        changed = true;
    }
    if (changed) emit objectsChanged();
    return true;
}

void TfrmQelWizardTextInput::showObjectText(const Row& row) {
    if (row.multiLine) {
        auto* box = static_cast<QPlainTextEdit*>(row.field);
        box->setPlainText(row.object->text().join(QLatin1Char('\n')));
        box->document()->setModified(false);
    } else {
        auto* edit = static_cast<QLineEdit*>(row.field);
        edit->setText(wizardFieldText(row.object->text()));
        edit->setModified(false);
    }
}

bool TfrmQelWizardTextInput::clearAll() {
    const int answer = userInterface().messageBox(userInterface().applicationName(), QStringLiteral("すべての項目を削除しても良いですか？"),
                                                  {MessageButton::Yes, MessageButton::Cancel}, 1, 1);
    if (answer != mrYes) return false;
    for (const Row& row : rows_) {
        if (!row.multiLine) setOneLineText(row, QString());
    }
    return true;
}

}  // namespace poremi
