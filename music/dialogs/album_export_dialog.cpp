/*
 * Sets up a CSV export of albums: which columns appear and in what order, optional header and
 * album-title lines, all albums or only the current one, the encoding and the target file. Every
 * edit is written at once into the caller's choices_ through remember, so those choices stay
 * changed even after Cancel. refresh then rebuilds the one-album preview and the button states.
 * accept writes the chosen albums with an AlbumCsvWriter inside a progress dialog.
 */
#include "music/dialogs/album_export_dialog.h"

#include "base/error.h"
#include "base/format.h"
#include "base/user_interface.h"
#include "music/albums.h"
#include "music/dialogs/csv_file_question.h"
#include "music/dialogs/csv_progress.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <memory>

namespace poremi {
namespace {

// Each row stores its AlbumCsvItem number, so rows can be reordered and still be mapped back to
// their item.
constexpr int kItemRole = Qt::UserRole;

}  // namespace

// Clamps the record into range: with 5 albums, 7 becomes 4 and −1 becomes 0; with no albums it is
// 0.
TfrmAlbumExportCSV::TfrmAlbumExportCSV(const TAlbums& albums, int currentRecord, AlbumCsvExportChoices& choices,
                                       QWidget* parent)
    : QDialog(parent), albums_(albums), currentRecord_(std::clamp(currentRecord, 0, std::max(0, albums.count() - 1))),
      choices_(choices) {
    setWindowTitle(QStringLiteral("CSVファイルへのエクスポート"));
    // refresh reads every widget, so build must run first.
    build();
    refresh();
}

void TfrmAlbumExportCSV::build() {
    columns_ = new QListWidget;
    columns_->setObjectName(QStringLiteral("columns"));
    // The list always opens in item order; choices_ keeps only each item's check state, not the
    // order.
    for (int i = 0; i < kAlbumCsvItemCount; ++i) {
        auto* item = new QListWidgetItem(albumCsvItemName(AlbumCsvItem(i)), columns_);
        item->setData(kItemRole, i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(choices_.included[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
    // Selecting row 0 gives the ▲/▼ buttons a current row from the start.
    columns_->setCurrentRow(0);
    up_ = new QPushButton(QStringLiteral("▲"));
    up_->setObjectName(QStringLiteral("up"));
    down_ = new QPushButton(QStringLiteral("▼"));
    down_->setObjectName(QStringLiteral("down"));
    auto* moves = new QVBoxLayout;
    moves->addWidget(up_);
    moves->addWidget(down_);
    moves->addStretch();
    auto* columnBox = new QGroupBox(QStringLiteral("出力する項目と順序"));
    auto* columnLayout = new QHBoxLayout(columnBox);
    columnLayout->addWidget(columns_);
    columnLayout->addLayout(moves);

    headerLine_ = new QCheckBox(QStringLiteral("1レコード目に項目名を付ける(&I)"));
    headerLine_->setChecked(choices_.headerLine);
    albumLine_ = new QCheckBox(QStringLiteral("アルバムタイトルを出力する(&T)"));
    albumLine_->setChecked(choices_.albumLine);
    allAlbums_ = new QCheckBox(QStringLiteral("すべてのアルバムを出力する(&A)"));
    allAlbums_->setChecked(choices_.allAlbums);
    encoding_ = new QComboBox;
    encoding_->addItems({QStringLiteral("シフトJIS"), QStringLiteral("UTF-8")});
    encoding_->setCurrentIndex(choices_.encoding == AlbumCsvEncoding::Utf8 ? 1 : 0);
    auto* encodingRow = new QHBoxLayout;
    auto* encodingLabel = new QLabel(QStringLiteral("文字コード(&C):"));
    encodingLabel->setBuddy(encoding_);
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(encoding_);
    encodingRow->addStretch();
    auto* options = new QVBoxLayout;
    options->addWidget(headerLine_);
    options->addWidget(albumLine_);
    options->addWidget(allAlbums_);
    options->addLayout(encodingRow);
    options->addStretch();

    fileName_ = new QLineEdit(choices_.fileName);
    auto* browse = new QPushButton(QStringLiteral("参照(&R)..."));
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("出力先(&F):"));
    fileLabel->setBuddy(fileName_);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);

    preview_ = new QPlainTextEdit;
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    record_ = new QScrollBar(Qt::Horizontal);
    record_->setObjectName(QStringLiteral("record"));
    // With no albums the range is 0..0.
    record_->setRange(0, std::max(0, albums_.count() - 1));
    record_->setValue(currentRecord_);
    recordLabel_ = new QLabel;
    auto* recordRow = new QHBoxLayout;
    recordRow->addWidget(record_, 1);
    recordRow->addWidget(recordLabel_);
    auto* previewBox = new QGroupBox(QStringLiteral("プレビュー"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);
    previewLayout->addLayout(recordRow);

    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);

    auto* top = new QHBoxLayout;
    top->addWidget(columnBox);
    top->addLayout(options);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fileRow);
    layout->addWidget(previewBox, 1);
    layout->addWidget(buttons);
    resize(640, 520);

    // Check-state changes arrive here and are copied into choices_.
    connect(columns_, &QListWidget::itemChanged, this, [this] { remember(); });
    connect(columns_, &QListWidget::currentRowChanged, this, [this] { refresh(); });
    connect(up_, &QPushButton::clicked, this, [this] { moveColumn(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveColumn(+1); });
    for (QCheckBox* box : {headerLine_, albumLine_})
        connect(box, &QCheckBox::toggled, this, [this] { remember(); });
    // Unchecking resets the bar to the current album, so it starts there if all albums is turned
    // on again. setValue also triggers a refresh.
    connect(allAlbums_, &QCheckBox::toggled, this, [this](bool all) {
        if (!all) record_->setValue(currentRecord_);
        remember();
    });
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] { remember(); });
    connect(fileName_, &QLineEdit::textChanged, this, [this] { remember(); });
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(record_, &QScrollBar::valueChanged, this, [this] { refresh(); });
}

// Rows are read in the order shown, and unchecked rows are included with a false flag. Clearing
// first ensures that only these rows form the columns.
AlbumCsvLayout TfrmAlbumExportCSV::layout() const {
    AlbumCsvLayout layout;
    layout.columns.clear();
    for (int row = 0; row < columns_->count(); ++row) {
        const QListWidgetItem* item = columns_->item(row);
        layout.columns.append({AlbumCsvItem(item->data(kItemRole).toInt()), item->checkState() == Qt::Checked});
    }
    layout.headerLine = headerLine_->isChecked();
    layout.albumLine = albumLine_->isChecked();
    return layout;
}

void TfrmAlbumExportCSV::moveColumn(int step) {
    const int row = columns_->currentRow();
    const int target = row + step;
    // Blocks moves past either end, e.g. ▲ on row 0 gives a target of −1, and also does nothing
    // when no row is selected.
    if (row < 0 || target < 0 || target >= columns_->count()) return;
    // The item travels with its check state.
    QListWidgetItem* item = columns_->takeItem(row);
    columns_->insertItem(target, item);
    columns_->setCurrentRow(target);
    // Order is not part of choices_, so remember is not called; only the preview is rebuilt with
    // the new column order.
    refresh();
}

void TfrmAlbumExportCSV::browse() {
    // The dialog starts from the typed name. A cancelled dialog leaves the text unchanged. A new
    // name reaches choices_ through textChanged.
    const FileQuestion question = albumCsvFileQuestion(FileQuestion::Kind::Save, QStringLiteral("CSV出力先ファイルの選択"), fileName_->text());
    if (const std::optional<FileAnswer> answer = userInterface().askFileName(question))
        fileName_->setText(answer->fileName);
}

void TfrmAlbumExportCSV::remember() {
    for (int row = 0; row < columns_->count(); ++row) {
        const QListWidgetItem* item = columns_->item(row);
        // included is indexed by item number, so the row order does not matter here.
        choices_.included[std::size_t(item->data(kItemRole).toInt())] = item->checkState() == Qt::Checked;
    }
    choices_.headerLine = headerLine_->isChecked();
    choices_.albumLine = albumLine_->isChecked();
    choices_.allAlbums = allAlbums_->isChecked();
    // Row 1 means UTF-8; any other row means Shift JIS (CP932).
    choices_.encoding = encoding_->currentIndex() == 1 ? AlbumCsvEncoding::Utf8 : AlbumCsvEncoding::Cp932;
    choices_.fileName = fileName_->text();
    refresh();
}

// The scroll bar picks the previewed album only when all albums are exported.
int TfrmAlbumExportCSV::previewRecord() const { return allAlbums_->isChecked() ? record_->value() : currentRecord_; }

QString TfrmAlbumExportCSV::previewText() const { return preview_->toPlainText(); }

void TfrmAlbumExportCSV::refresh() {
    const int row = columns_->currentRow();
    up_->setEnabled(row > 0);
    // ▲ needs a row above and ▼ a row below; with no current row (−1), both are disabled.
    down_->setEnabled(row >= 0 && row < columns_->count() - 1);
    // Scrolling makes sense only with all albums selected and more than one album.
    record_->setEnabled(allAlbums_->isChecked() && albums_.count() > 1);
    const int record = previewRecord();
    // Shown 1-based, e.g. record 2 of 5 albums reads "3/5".
    recordLabel_->setText(format(QStringLiteral("%d/%d"), {record + 1, albums_.count()}));
    const AlbumCsvLayout current = layout();
    // The preview is the CSV block of a single album with the current layout, or empty when there
    // are no albums.
    preview_->setPlainText(albums_.count() > 0 ? albumCsvBlock(albums_.album(record), current).lines.join(QLatin1Char('\n'))
                                               : QString());
    // OK needs a file name, at least one checked column and at least one album.
    ok_->setEnabled(!fileName_->text().isEmpty() && current.anyColumnIncluded() && albums_.count() > 0);
}

void TfrmAlbumExportCSV::accept() {
    // With no albums the dialog closes without writing anything.
    if (albums_.count() == 0) return QDialog::accept();
    QList<const TAlbumInfo*> targets;
    if (allAlbums_->isChecked()) {
        for (int i = 0; i < albums_.count(); ++i) targets.append(&albums_.album(i));
    } else {
        targets.append(&albums_.album(currentRecord_));
    }
    std::unique_ptr<AlbumCsvWriter> writer;
    try {
        // The writer takes the layout as it is at OK time. If its construction throws, the message
        // is shown and the dialog still closes.
        writer = std::make_unique<AlbumCsvWriter>(fileName_->text(), layout(), choices_.encoding);
    } catch (const Exception& error) {
        userInterface().showMessage(error.message());
        QDialog::accept();
        return;
    }
    TfrmCsvProgress progress(
        TfrmCsvProgress::Mode::Export,
        [&](TfrmCsvProgress& p) {
            // One album gives the range 0..0; the position advances once per album written.
            p.setRange(0, int(targets.size()) - 1);
            for (qsizetype i = 0; i < targets.size(); ++i) {
                p.setPosition(int(i));
                writer->write(*targets[i]);
            }
            // commit runs only after every album has been written, and its notes are shown in the
            // progress dialog joined with CRLF.
            p.setNote(albumCsvExportNotes(writer->commit()).join(QStringLiteral("\r\n")));
            p.setSucceeded(true);
        },
        this);
    // exec returns before accept does, so the references to targets and writer captured by the
    // lambda stay valid while it runs.
    progress.exec();
    // The dialog closes once the progress dialog is closed.
    QDialog::accept();
}

}  // namespace poremi
