/*
 * Shows a modal list of a template file's templates and returns the index of the one picked. Each
 * entry keeps its template's index in its user data, so hiding rows while filtering never changes
 * which template an entry stands for. Each edit of the filter box runs narrow, which hides the
 * entries that don't match and moves the current row to the first visible one when needed. choose
 * runs the dialog and reads chosenTemplate, which gives -1 on cancel or when the current row is
 * hidden.
 */
#include "paper/dialogs/glabels_choice_dialog.h"

#include "paper/glabels/glabels_template.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

GLabelsChoiceDialog::GLabelsChoiceDialog(const GLabelsTemplateFile& file, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GLabelsChoiceDialog"));
    setWindowTitle(QStringLiteral("gLabelsの用紙定義の選択"));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("edtFilter"));
    filter_->setPlaceholderText(QStringLiteral("型番・メーカー・説明で絞り込み"));
    filter_->setClearButtonEnabled(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstTemplates"));
    for (int i = 0; i < file.count(); ++i) {
        const QString description = file.description(i);
        // The entry is the name alone when the description is empty, else "name — description";
        // narrow searches this text, so both parts can be matched.
        auto* item = new QListWidgetItem(description.isEmpty() ? file.name(i) : file.name(i) + QStringLiteral(" — ") + description,
                                         list_);
        item->setData(Qt::UserRole, i);
    }
    // With an empty file there is no row 0, so no entry becomes current and chosenTemplate gives
    // -1.
    list_->setCurrentRow(0);
    connect(filter_, &QLineEdit::textChanged, this, &GLabelsChoiceDialog::narrow);
    // A double click accepts the dialog; the result is then read from the current entry.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    layout->addWidget(makeDialogButtons(*this));
    resize(520, 440);
}

int GLabelsChoiceDialog::choose(const GLabelsTemplateFile& file, QWidget* parent) {
    GLabelsChoiceDialog dialog(file, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenTemplate() : -1;
}

void GLabelsChoiceDialog::narrow(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        // An empty text is contained in every string, so clearing the filter shows every entry
        // again.
        const bool shown = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first) first = item;
    }
    // A current entry that is still visible stays current; otherwise the first visible entry takes
    // its place, or none when nothing matches.
    if (!list_->currentItem() || list_->currentItem()->isHidden()) list_->setCurrentItem(first);
}

int GLabelsChoiceDialog::chosenTemplate() const {
    const QListWidgetItem* item = list_->currentItem();
    return item && !item->isHidden() ? item->data(Qt::UserRole).toInt() : -1;
}

}  // namespace poremi
