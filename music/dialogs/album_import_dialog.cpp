/*
 * Lets the user pick a CSV file, map each of the five album items onto a numbered field of its
 * lines, and append the parsed albums on OK. Once a file is chosen it is read whole into lines_.
 * Every user action then ends in refresh, which rebuilds both lists, the line scroll bar and the
 * button states from lines_, mapping_ and the current selections. The file question opens by
 * itself once the dialog is first on screen, and accept runs the import inside a TfrmCsvProgress
 * window.
 */
#include "music/dialogs/album_import_dialog.h"

#include "base/error.h"
#include "base/format.h"
#include "base/user_interface.h"
#include "music/album_info.h"
#include "music/albums.h"
#include "music/dialogs/csv_file_question.h"
#include "music/dialogs/csv_progress.h"
#include "widgets/dialog_buttons.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Fields are numbered from one for the user: field 0 is shown as 項目1.
QString fieldName(int field) { return format(QStringLiteral("項目%d"), {field + 1}); }

// An index that no longer exists selects the first entry.
void selectRow(QListWidget& list, int row) {
    // An empty list keeps no selection; otherwise a row of -1 (nothing was selected before clear)
    // or a row past the end falls back to 0.
    if (list.count() == 0) return;
    list.setCurrentRow(row >= 0 && row < list.count() ? row : 0);
}

}  // namespace

TfrmAlbumImportCSV::TfrmAlbumImportCSV(TAlbums& albums, QWidget* parent) : QDialog(parent), albums_(albums) {
    setWindowTitle(QStringLiteral("CSVファイルからのインポート"));
    build();
    // With no lines yet this leaves the field list empty and OK disabled.
    refresh();
}

void TfrmAlbumImportCSV::build() {
    fileName_ = new QLineEdit;
    fileName_->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("参照(&R)..."));
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("入力元(&F):"));
    fileLabel->setBuddy(fileName_);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);

    fields_ = new QListWidget;
    fields_->setObjectName(QStringLiteral("fields"));
    items_ = new QListWidget;
    items_->setObjectName(QStringLiteral("items"));
    map_ = new QPushButton(QStringLiteral("→"));
    map_->setObjectName(QStringLiteral("map"));
    unmap_ = new QPushButton(QStringLiteral("←"));
    unmap_->setObjectName(QStringLiteral("unmap"));
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(map_);
    moves->addWidget(unmap_);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("CSVファイルの項目")), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("アルバムの項目")), 0, 2);
    lists->addWidget(fields_, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(items_, 1, 2);

    line_ = new QScrollBar(Qt::Horizontal);
    line_->setObjectName(QStringLiteral("line"));
    lineLabel_ = new QLabel;
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(line_, 1);
    lineRow->addWidget(lineLabel_);

    // The OK button is kept so that refresh can enable it only when there is something to import.
    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(lists, 1);
    layout->addLayout(lineRow);
    layout->addWidget(buttons);
    resize(600, 420);

    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(map_, &QPushButton::clicked, this, [this] { mapSelected(); });
    connect(unmap_, &QPushButton::clicked, this, [this] { unmapSelected(); });
    // Every selection or line change rebuilds the lists; refresh blocks these signals while it
    // does so, so it never calls itself.
    connect(fields_, &QListWidget::currentRowChanged, this, [this] { refresh(); });
    connect(items_, &QListWidget::currentRowChanged, this, [this] { refresh(); });
    connect(line_, &QScrollBar::valueChanged, this, [this] { refresh(); });
}

void TfrmAlbumImportCSV::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // browse also sets browsed_, so a file chosen before the first showing suppresses the
    // automatic question, and later showings never repeat it.
    if (browsed_) return;
    browsed_ = true;
    // Deferred to the event loop so the dialog is painted before the file window opens over it.
    QTimer::singleShot(0, this, &TfrmAlbumImportCSV::browse);
}

void TfrmAlbumImportCSV::browse() {
    browsed_ = true;
    // The current name, empty at first, is offered as the starting file.
    const FileQuestion question = albumCsvFileQuestion(FileQuestion::Kind::Open, QStringLiteral("入力元CSVファイルの選択"), fileName_->text());
    // A cancelled question leaves the previous file and lines as they are.
    if (const std::optional<FileAnswer> answer = userInterface().askFileName(question)) readFile(answer->fileName);
}

void TfrmAlbumImportCSV::readFile(const QString& fileName) {
    fileName_->setText(fileName);
    try {
        lines_ = readAlbumCsvLines(fileName);
    } catch (const Exception& error) {
        // A file that cannot be read leaves no lines, so the preview is empty and OK stays
        // disabled, while its name stays shown.
        lines_.clear();
        userInterface().showMessage(error.message());
    }
    // The preview restarts at the first line; refresh is called explicitly because a value already
    // at 0 emits no change.
    line_->setValue(0);
    refresh();
}

void TfrmAlbumImportCSV::mapSelected() {
    const int item = items_->currentRow();
    const int field = fields_->currentRow();
    // Nothing happens without a selection on both sides, or when the field already belongs to some
    // item; an item that already holds a field has it replaced.
    if (item < 0 || field < 0 || mapping_.itemOfField(field) >= 0) return;
    mapping_.fields[std::size_t(item)] = field;
    refresh();
}

void TfrmAlbumImportCSV::unmapSelected() {
    const int item = items_->currentRow();
    if (item < 0) return;
    // -1 marks an item without a field.
    mapping_.fields[std::size_t(item)] = -1;
    refresh();
}

void TfrmAlbumImportCSV::refresh() {
    // Blocked so that clear(), setRange() and setCurrentRow() below do not fire the signals
    // connected to refresh.
    const QSignalBlocker blockFields(fields_);
    const QSignalBlocker blockItems(items_);
    const QSignalBlocker blockLine(line_);
    const bool hasLines = !lines_.isEmpty();
    // The range clamps the value to the last line: for 3 lines it is 0..2 and the label reads 1/3
    // at value 0; with no lines it is 0..0 and the label is hidden.
    line_->setRange(0, std::max(0, int(lines_.size()) - 1));
    line_->setEnabled(hasLines);
    lineLabel_->setVisible(hasLines);
    lineLabel_->setText(format(QStringLiteral("%d/%d"), {line_->value() + 1, int(lines_.size())}));

    // The selection is read before clear() drops it, then restored by index onto the rebuilt
    // entries.
    const int fieldRow = fields_->currentRow();
    fields_->clear();
    if (hasLines) {
        // Only the line at the scroll bar's position is split, so a shorter line simply lists
        // fewer fields.
        const QStringList fields = splitAlbumCsvLine(lines_[line_->value()]);
        for (int i = 0; i < fields.size(); ++i) {
            auto* entry = new QListWidgetItem(format(QStringLiteral("%s：%s"), {fieldName(i), fields[i]}), fields_);
            QFont font = entry->font();
            // Bold marks a field that some item already uses.
            font.setBold(mapping_.itemOfField(i) >= 0);
            entry->setFont(font);
        }
    }
    selectRow(*fields_, fieldRow);

    const int itemRow = items_->currentRow();
    items_->clear();
    static const QStringList itemFormats{QStringLiteral("No.：%s"), QStringLiteral("タイトル：%s"),
                                         QStringLiteral("時間：%s"), QStringLiteral("アーティスト：%s"),
                                         QStringLiteral("アルバム：%s")};
    for (int i = 0; i < kAlbumCsvItemCount; ++i) {
        const int field = mapping_.fields[std::size_t(i)];
        // An unmapped item shows its label with nothing after the colon.
        items_->addItem(format(itemFormats[i], {field >= 0 ? fieldName(field) : QString()}));
    }
    selectRow(*items_, itemRow);

    const int field = fields_->currentRow();
    // Map needs a selected item and a selected field that no item holds yet; unmap needs a
    // selected item that has a field.
    map_->setEnabled(field >= 0 && items_->currentRow() >= 0 && mapping_.itemOfField(field) < 0);
    unmap_->setEnabled(items_->currentRow() >= 0 && mapping_.fields[std::size_t(items_->currentRow())] >= 0);
    // OK needs at least one mapped item and a file with lines.
    ok_->setEnabled(mapping_.anyMapped() && hasLines);
}

void TfrmAlbumImportCSV::accept() {
    TfrmCsvProgress progress(
        TfrmCsvProgress::Mode::Import,
        [this](TfrmCsvProgress& p) {
            AlbumCsvImport import(mapping_);
            // The bar runs over line indexes; setRange raises the maximum to the minimum when
            // there are no lines.
            p.setRange(0, int(lines_.size()) - 1);
            try {
                // Each line is passed with its number counted from 1.
                for (qsizetype i = 0; i < lines_.size(); ++i) {
                    p.setPosition(int(i));
                    import.readLine(lines_[i], int(i) + 1);
                }
                import.finish();
            } catch (...) {
                // The albums finished before the failing line stay in the database.
                albums_.append(import.albums());
                // albumsAdded_ counts the partial albums too, and the rethrow lets the progress
                // window report the failure.
                albumsAdded_ = int(import.albums().size());
                throw;
            }
            albums_.append(import.albums());
            albumsAdded_ = int(import.albums().size());
            // Success is set only after every line and finish() went through; the note adds the
            // count to the final message.
            p.setNote(format(QStringLiteral("%d件のアルバムを追加しました"), {albumsAdded_}));
            p.setSucceeded(true);
        },
        this);
    progress.exec();
    // Closes as accepted after the progress window whether or not the import succeeded;
    // albumsAdded tells the caller what was added.
    QDialog::accept();
}

}  // namespace poremi
