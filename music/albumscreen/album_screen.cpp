/*
 * Runs the album information window. A record scroll bar pages through the database held by
 * model_; the title, artist and track table write into the model's edit copy; and the command
 * buttons and the extras menu run model operations or injected services. Each command first ends
 * the table's cell edit so a half-typed cell reaches the edit copy, then calls the model. It then
 * redraws with showRecord when the record or count changed, or with refreshEditCopy when only the
 * copy changed. Closing either way commits; OK outside selection mode also asks which lines to
 * return. Buttons are found again by caption, so captions serve as keys.
 */
#include "music/albumscreen/album_screen.h"

#include "base/user_interface.h"
#include "music/albumscreen/album_dialogs.h"
#include "music/albumscreen/album_track_table.h"
#include "music/dialogs/album_export_dialog.h"
#include "music/dialogs/album_import_dialog.h"
#include "music/dialogs/cd_reading_dialogs.h"
#include "music/dialogs/music_folder_progress.h"
#include "music/music_info.h"
#include "music/tags/music_import.h"
#include "widgets/dialog_buttons.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// The export dialog's choices while the program runs.
AlbumCsvExportChoices& exportChoices() {
    static AlbumCsvExportChoices choices;
    return choices;
}

}  // namespace

// model_ reads services_.databaseFile from the moved-in copy, so services_ must be initialised
// before model_.
TfrmAlbumData::TfrmAlbumData(AlbumScreenServices services, AlbumScreenMemory& memory, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), model_(services_.databaseFile, memory) {
    setObjectName(QStringLiteral("AlbumsInfo"));
    setWindowTitle(QStringLiteral("アルバム情報"));
    // A default CD-TEXT reader is installed here, so importCdText can call readCdText unchecked;
    // every other service is checked where it is used.
    if (!services_.readCdText)
        services_.readCdText = [](TMusicInfo& music, QWidget* parent) { return readCdTextWithProgress(music, parent); };
    // The layout is built before restorePlacement sees the window, and showRecord fills the fields
    // last.
    build();
    if (services_.restorePlacement) services_.restorePlacement(*this);
    showRecord();
}

// Saving in the destructor records the placement however the window was closed.
TfrmAlbumData::~TfrmAlbumData() {
    if (services_.savePlacement) services_.savePlacement(*this);
}

void TfrmAlbumData::build() {
    title_ = new QLineEdit;
    artist_ = new QLineEdit;
    table_ = new AlbumTrackTable(model_);
    records_ = new QScrollBar(Qt::Horizontal);
    recordLabel_ = new QLabel;
    // The label is wide enough for five digits on each side, so it does not resize while paging.
    recordLabel_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("88888/88888")));
    recordLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("タイトル:")), 0, 0);
    fields->addWidget(title_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("アーティスト:")), 1, 0);
    fields->addWidget(artist_, 1, 1);
    auto* paging = new QHBoxLayout;
    paging->addWidget(records_, 1);
    paging->addWidget(recordLabel_);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(table_, 1);
    left->addLayout(paging);

    auto* commands = new QVBoxLayout;
    // autoDefault is off so that Return in an edit box does not press a command. The captions
    // given here are the ones button() and updateCommands look up.
    const auto command = [this, commands](const QString& caption, auto run) {
        auto* button = new QPushButton(caption);
        button->setAutoDefault(false);
        commands->addWidget(button);
        connect(button, &QPushButton::clicked, this, run);
        return button;
    };
    command(QStringLiteral("アルバム追加"), &TfrmAlbumData::addAlbum);
    command(QStringLiteral("アルバム削除"), &TfrmAlbumData::deleteAlbum);
    command(QStringLiteral("検索"), &TfrmAlbumData::search);
    commands->addSpacing(8);
    command(QStringLiteral("トラック挿入"), &TfrmAlbumData::insertTrack);
    command(QStringLiteral("トラック削除"), &TfrmAlbumData::deleteTrack);
    command(QStringLiteral("上へ移動"), [this] { moveTrack(-1); });
    command(QStringLiteral("下へ移動"), [this] { moveTrack(+1); });
    command(QStringLiteral("文字置換え"), &TfrmAlbumData::replaceCharacters);
    commands->addSpacing(8);
    command(QStringLiteral("CD TEXT"), &TfrmAlbumData::importCdText);
    command(QStringLiteral("CDDB取得"), &TfrmAlbumData::lookUpAlbum);
    command(QStringLiteral("フォルダ"), &TfrmAlbumData::importFolder);
    command(QStringLiteral("CDDB登録"), &TfrmAlbumData::submitAlbum);
    command(QStringLiteral("ジャケット画像"), &TfrmAlbumData::showCoverArt);
    extras_ = new QPushButton(QStringLiteral("拡張機能▼"));
    extras_->setAutoDefault(false);
    commands->addWidget(extras_);
    // The caption carries its own arrow.
    extras_->setStyleSheet(QStringLiteral("QPushButton::menu-indicator { image: none; width: 0px; }"));
    auto* menu = new QMenu(extras_);
    menu->addAction(QStringLiteral("MP3プレイリストからのインポート(&P)..."), this, &TfrmAlbumData::importPlaylist);
    menu->addAction(QStringLiteral("CSVファイルからのインポート(&I)..."), this, &TfrmAlbumData::importCsv);
    menu->addSeparator();
    menu->addAction(QStringLiteral("CSVファイルへのエクスポート(&X)..."), this, &TfrmAlbumData::exportCsv);
    extras_->setMenu(menu);
    commands->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(makeDialogButtons(*this));
    resize(640, 480);

    // textEdited fires only for user typing, so the setText calls in refreshEditCopy do not write
    // back into the edit copy.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.editCopy().setTitle(text); });
    connect(artist_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.editCopy().setArtist(text); });
    // The cell edit ends before changeRecord, so a pending edit goes to the record being left.
    connect(records_, &QScrollBar::valueChanged, this, [this](int value) {
        table_->endEdit();
        model_.changeRecord(value);
        showRecord();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateCommands(); });
    connect(&table_->cells(), &AlbumTrackCells::tracksGrew, this, [this] { updateCommands(); });
}

// This is a linear search over every child button; updateCommands dereferences the result
// directly, so its captions must match build's exactly.
QPushButton* TfrmAlbumData::button(const QString& caption) const {
    for (QPushButton* candidate : findChildren<QPushButton*>())
        if (candidate->text() == caption) return candidate;
    return nullptr;
}

QAction* TfrmAlbumData::extraAction(const QString& caption) const {
    for (QAction* action : extras_->menu()->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

void TfrmAlbumData::commit() {
    table_->endEdit();
    model_.commit();
}

void TfrmAlbumData::showRecord() {
    {
        // The blocker stops setMaximum and setValue from emitting valueChanged, which would call
        // changeRecord again. When count drops from 5 to 3, a value of 4 is first moved to 2, then
        // the maximum becomes 2.
        const QSignalBlocker blocker(records_);
        if (records_->maximum() != model_.count() - 1) {
            if (records_->value() > model_.count() - 1) records_->setValue(model_.count() - 1);
            records_->setMaximum(model_.count() - 1);
        }
        records_->setValue(model_.current());
    }
    recordLabel_->setText(model_.recordLabel());
    refreshEditCopy();
}

void TfrmAlbumData::refreshEditCopy() {
    title_->setText(model_.editCopy().title());
    artist_->setText(model_.editCopy().artist());
    table_->layOut();
    updateCommands();
}

// Track commands depend on the selected row; the cover art needs both the service and a release
// id.
void TfrmAlbumData::updateCommands() {
    const int row = table_->selectedRow();
    button(QStringLiteral("トラック挿入"))->setEnabled(model_.canInsertOrDelete(row));
    button(QStringLiteral("トラック削除"))->setEnabled(model_.canInsertOrDelete(row));
    button(QStringLiteral("上へ移動"))->setEnabled(model_.canMoveUp(row));
    button(QStringLiteral("下へ移動"))->setEnabled(model_.canMoveDown(row));
    button(QStringLiteral("文字置換え"))->setEnabled(model_.editCopy().trackCount() > 0);
    button(QStringLiteral("ジャケット画像"))->setEnabled(services_.showCoverArt && !model_.releaseId().isEmpty());
}

// Commit happens first, so a cancel of the selection dialog keeps the window open with the edits
// already stored. In selection mode, OK closes without choosing lines and leaves resultLines_
// unchanged.
void TfrmAlbumData::accept() {
    commit();
    if (!selectionMode_) {
        TfrmSelectAlbumInfo selection(model_.editCopy(), model_.memory(), this);
        if (selection.exec() != QDialog::Accepted) return;
        resultLines_ = selection.lines();
    }
    QDialog::accept();
}

// Cancel also commits, so edits are kept either way.
void TfrmAlbumData::reject() {
    commit();
    QDialog::reject();
}

void TfrmAlbumData::addAlbum() {
    table_->endEdit();
    TfrmAddAlbum dialog(model_.memory(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The add dialog wrote the position and copy choice into the memory model_ was built with;
    // addAlbum takes no other input.
    model_.addAlbum();
    showRecord();
}

void TfrmAlbumData::deleteAlbum() {
    table_->endEdit();
    TfrmDeleteAlbum dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    model_.deleteAlbums(dialog.allAlbums());
    showRecord();
}

void TfrmAlbumData::search() {
    table_->endEdit();
    // An empty list stands in when no history service exists; addHistory may stay empty, and
    // runSearch checks it.
    TfrmSearchAlbum dialog(model_.memory(), services_.searchHistory ? services_.searchHistory() : QStringList(),
                           [this](const QString& key, QProgressBar& progress) { return searchFrom(key, progress); }, this);
    dialog.addHistory = services_.addSearchHistory;
    dialog.exec();
}

bool TfrmAlbumData::searchFrom(const QString& key, QProgressBar& progress) {
    // The search starts at the record after the current one. For example, with current 3 of 10
    // records, the range is 4–9; when no record follows, the bar's range is left untouched.
    const int first = model_.current() + 1;
    if (model_.count() - 1 >= first) progress.setRange(first, model_.count() - 1);
    const std::optional<AlbumSearchHit> hit = model_.search(key, [&progress](int record) { progress.setValue(record); });
    if (!hit) return false;
    model_.changeRecord(hit->record);
    showRecord();
    switch (hit->place) {
    case AlbumSearchHit::Place::Title: title_->setFocus(); break;
    case AlbumSearchHit::Place::Artist: artist_->setFocus(); break;
    case AlbumSearchHit::Place::Track:
        table_->setFocus();
        // Table rows sit one below track indices: track 0 is row 1.
        table_->selectRow(hit->track + 1);
        break;
    }
    return true;
}

void TfrmAlbumData::insertTrack() {
    table_->endEdit();
    model_.insertTrack(table_->selectedRow());
    table_->layOut();
    // The track count may have changed, so the buttons are recomputed from the new row layout.
    updateCommands();
}

void TfrmAlbumData::deleteTrack() {
    table_->endEdit();
    model_.deleteTrack(table_->selectedRow());
    table_->layOut();
    updateCommands();
}

void TfrmAlbumData::moveTrack(int step) {
    table_->endEdit();
    const int row = table_->selectedRow();
    // The check is repeated here, so a call with no movable row does nothing; the selection then
    // follows the track, e.g. row 4 moved up selects row 3.
    if (step < 0 ? !model_.canMoveUp(row) : !model_.canMoveDown(row)) return;
    model_.moveTrack(row, step);
    table_->selectRow(row + step);
    table_->layOut();
}

void TfrmAlbumData::replaceCharacters() {
    table_->endEdit();
    if (!services_.replaceLines) return;
    // The model's lines go out to the replacement service; nullopt means the user cancelled, and
    // nothing changes.
    const std::optional<QStringList> lines = services_.replaceLines(model_.replaceLines(), this);
    if (!lines) return;
    model_.applyReplacedLines(*lines);
    refreshEditCopy();
}

void TfrmAlbumData::importCdText() {
    table_->endEdit();
    TMusicInfo music;
    if (!services_.readCdText(music, this)) return;
    // Only the edit copy grows; the record count is unchanged, so refreshEditCopy is enough.
    model_.append(music);
    refreshEditCopy();
}

void TfrmAlbumData::lookUpAlbum() {
    table_->endEdit();
    if (!services_.lookUpAlbum) return;
    // The callback may run after this returns. replaceWith also takes the release id, and
    // refreshEditCopy then re-enables or disables the cover-art button.
    services_.lookUpAlbum(this, [this](const FoundAlbum& found) {
        model_.replaceWith(*found.album, found.releaseId);
        refreshEditCopy();
    });
}

void TfrmAlbumData::importFolder() {
    table_->endEdit();
    TMusicInfo music;
    if (!importChosenMusicFolder(music, this)) return;
    model_.append(music);
    refreshEditCopy();
}

void TfrmAlbumData::submitAlbum() {
    table_->endEdit();
    // Submission needs a title, an artist and every track title, as the message says.
    if (!model_.canSubmit()) {
        userInterface().showMessage(QStringLiteral("タイトル・アーティスト・各トラックタイトルは、必ず設定してください"));
        return;
    }
    if (services_.submitAlbum) services_.submitAlbum(model_.editCopy(), this);
}

void TfrmAlbumData::showCoverArt() {
    table_->endEdit();
    const QString release = model_.releaseId();
    if (services_.showCoverArt && !release.isEmpty()) services_.showCoverArt(release, model_.editCopy().title(), this);
}

void TfrmAlbumData::importPlaylist() {
    table_->endEdit();
    FileQuestion question;
    question.kind = FileQuestion::Kind::Open;
    question.title = QStringLiteral("プレイリストファイルの選択");
    question.filter = QStringLiteral("プレイリスト(*.m3u)|*.m3u|すべてのファイル(*.*)|*.*");
    question.defaultExtension = QStringLiteral("m3u");
    // The last chosen playlist is offered again while the window lives; an empty name is treated
    // like a cancel.
    question.fileName = playlistFile_;
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    if (!answer || answer->fileName.isEmpty()) return;
    playlistFile_ = answer->fileName;
    TMusicInfo music;
    if (!QFileInfo(playlistFile_).isFile() || !PlaylistToMusicInfo(playlistFile_, music)) {
        userInterface().showMessage(playlistFailureMessage());
        return;
    }
    model_.append(music);
    refreshEditCopy();
}

void TfrmAlbumData::importCsv() {
    // The commit writes the edits to the file before the dialog works on the database; after an
    // import the count changes, so the model reopens at the first record and showRecord resets the
    // scroll bar.
    commit();
    TfrmAlbumImportCSV dialog(model_.albums(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    model_.reopenAtFirst();
    showRecord();
}

void TfrmAlbumData::exportCsv() {
    // The export starts from the current record and reuses the choices kept by exportChoices.
    commit();
    TfrmAlbumExportCSV dialog(model_.albums(), model_.current(), exportChoices(), this);
    dialog.exec();
}

}  // namespace poremi
